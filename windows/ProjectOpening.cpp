#include "ProjectOpening.h"

#include "ProgramState.h"

void openProjectAs(ProgramState &state, const OpenProjectFunction &open, const QString &folder,
                   const QString &name)
{
    if (open)
        open(folder, name);
    else
        state.openProject(folder, name);
}
