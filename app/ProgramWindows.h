#pragma once
// The program's eleven windows, created once at start-up in their fixed order with the main
// window first, wired to each other and to the main window's menus, and kept for the whole run.
#include <memory>

class ProgramState;
class TCheckUpdate;
class TDatabaseEditor;
class TDirectorySubmitter;
class THelp;
class TImport;
class TProject;
class TfieldEditor;
class Tfrm_progressbar;
class TnewProject;
class TprojectManager;
class TspecialForm;

class ProgramWindows
{
public:
    // Every window works on `state`, which must outlive them.
    explicit ProgramWindows(ProgramState &state);
    ~ProgramWindows();
    ProgramWindows(const ProgramWindows &) = delete;
    ProgramWindows &operator=(const ProgramWindows &) = delete;

    TDirectorySubmitter &mainWindow() const { return *m_mainWindow; }
    // The secondary windows. All but the help window belong to the main window as their
    // owner (centred on it, closed with it); the help window is a top-level window of its own.
    TspecialForm *specialForm = nullptr;
    THelp *help = nullptr;
    TprojectManager *projectManager = nullptr;
    TnewProject *newProject = nullptr;
    TfieldEditor *fieldEditor = nullptr;
    TProject *project = nullptr;
    Tfrm_progressbar *progressBar = nullptr;
    TDatabaseEditor *databaseEditor = nullptr;
    TImport *importWindow = nullptr;
    TCheckUpdate *checkUpdate = nullptr;

private:
    void createWindows(ProgramState &state);
    void wireWindows();

    std::unique_ptr<THelp> m_help;
    std::unique_ptr<TDirectorySubmitter> m_mainWindow;
};
