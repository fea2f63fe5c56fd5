// The menu commands that show the secondary windows: the new project wizard, the project
// manager, the update window and the help window.
#include "DirectorySubmitter.h"

#include "check_for_updates.h"
#include "helpForm.h"
#include "new_Project.h"
#include "project_Manager.h"

void TDirectorySubmitter::ToolButton8Click()
{
    if (newProject)
        newProject->showModalWizard();
}

void TDirectorySubmitter::OpenProject()
{
    if (projectManager)
        projectManager->showModalManager();
}

void TDirectorySubmitter::CheckforUpdates1Click()
{
    if (CheckUpdate)
        CheckUpdate->showModalCheck();
}

void TDirectorySubmitter::Help1Click()
{
    if (Help)
        Help->show();
}
