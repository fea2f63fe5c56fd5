#pragma once
// The program's other windows as the main window uses them: the menus show them, a project
// opening goes through the project window, the queue reports to the progress window and the
// tools window hears the browser events. The program sets them at start-up (ProgramWindows);
// a test sets its own. A window not set makes its menu item do nothing.
class TCheckUpdate;
class TDatabaseEditor;
class THelp;
class TProject;
class Tfrm_progressbar;
class TnewProject;
class TprojectManager;
class TspecialForm;

struct SecondaryWindows
{
    TProject *project = nullptr;             // the project window: it loads a project
    Tfrm_progressbar *progressBar = nullptr; // the shared progress window
    TspecialForm *tools = nullptr;           // the internal tools window
    TnewProject *newProject = nullptr;
    TprojectManager *projectManager = nullptr;
    TDatabaseEditor *databaseEditor = nullptr;
    TCheckUpdate *checkUpdate = nullptr;
    THelp *help = nullptr;
};
