#include "ProjectOpening.h"

#include "frmProject.h"

void openProjectAs(const ProgramStringRefs &strings, const OpenProjectFunction &open,
                   TProject *settings, const QString &folder, const QString &name)
{
    if (strings.projectFolder)
        *strings.projectFolder = folder;
    if (strings.projectName)
        *strings.projectName = name;
    if (open)
        open(folder, name);
    else if (settings)
        settings->LoadProject();
}
