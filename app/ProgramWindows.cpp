#include "ProgramWindows.h"

#include "DatabaseManagerWindow.h"
#include "DirectorySubmitter.h"
#include "FieldEditorWindow.h"
#include "HelpWindow.h"
#include "ImportWindow.h"
#include "InternalToolsWindow.h"
#include "NewProjectWizard.h"
#include "ProgramState.h"
#include "ProgressWindow.h"
#include "ProjectManagerWindow.h"
#include "ProjectSettingsWindow.h"
#include "UpdateCheckWindow.h"

ProgramWindows::ProgramWindows(ProgramState &state)
{
    createWindows(state);
    wireWindows();
}

ProgramWindows::~ProgramWindows() = default;

// The fixed start-up order. A window that needs one created after it gets it in wireWindows().
void ProgramWindows::createWindows(ProgramState &state)
{
    m_mainWindow = std::make_unique<TDirectorySubmitter>(state);
    TDirectorySubmitter *main = m_mainWindow.get();

    specialForm = new TspecialForm(main);
    m_help = std::make_unique<THelp>();
    help = m_help.get();
    // A top-level window of its own that must not keep the program running once the main
    // window has closed.
    help->setAttribute(Qt::WA_QuitOnClose, false);
    projectManager = new TprojectManager(state, main);
    newProject = new TnewProject(state, nullptr, main);
    fieldEditor = new TfieldEditor(main);
    project = new TProject(state, fieldEditor, main);
    progressBar = new Tfrm_progressbar(main); // its caption starts as "Loading Project..."
    databaseEditor = new TDatabaseEditor(state, nullptr, main);
    importWindow = new TImport(databaseEditor);
    checkUpdate = new TCheckUpdate(main);
}

void ProgramWindows::wireWindows()
{
    TDirectorySubmitter *main = m_mainWindow.get();
    SecondaryWindows windows;
    windows.project = project;
    windows.progressBar = progressBar;
    windows.tools = specialForm;
    windows.newProject = newProject;
    windows.projectManager = projectManager;
    windows.databaseEditor = databaseEditor;
    windows.checkUpdate = checkUpdate;
    windows.help = help;
    main->setSecondaryWindows(windows);

    // Both ways of opening a project end in the main window's opening: the project load, the
    // Site Info values, the database load and the side panel.
    const OpenProjectFunction openProject = [main](const QString &folder, const QString &name) {
        return main->OpenCurrentProject(folder, name);
    };
    projectManager->setOpenProject(openProject);
    newProject->setOpenProject(openProject);
    newProject->setFieldEditor(fieldEditor);

    project->setProgress(progressBar->progress());
    databaseEditor->setImportWindow(importWindow);
    databaseEditor->setProgress(progressBar->progress());
}
