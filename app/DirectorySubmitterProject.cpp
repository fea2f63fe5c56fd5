// The main window's own commands: opening and closing a project, and the File and Help menu items
// that show the other windows.
#include "DirectorySubmitter.h"

#include "BrowserTabs.h"
#include "DatabaseManagerWindow.h"
#include "HelpWindow.h"
#include "MainActions.h"
#include "NavigationBar.h"
#include "NewProjectWizard.h"
#include "ProgramState.h"
#include "ProgressWindow.h"
#include "ProjectManagerWindow.h"
#include "ProjectSettingsWindow.h"
#include "QueuePanel.h"
#include "QuorvaneError.h"
#include "SiteInfoPanel.h"
#include "StandardErrorBox.h"
#include "ToolsWindowLink.h"
#include "TopPanel.h"
#include "UpdateCheckWindow.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QToolBar>

void TDirectorySubmitter::wireWindowCommands()
{
    m_actions->connectCommand("DirectorySubmitterroject1", this,
                              &TDirectorySubmitter::ToolButton8Click);
    m_actions->connectCommand("OpenProject1", this, &TDirectorySubmitter::OpenProject);
    m_actions->connectCommand("ProjectSettings1", this, &TDirectorySubmitter::ToolButton12Click);
    m_actions->connectCommand("VerifyListings1", this, &TDirectorySubmitter::VerifyListings1Click);
    m_actions->connectCommand("CloseProject1", this, &TDirectorySubmitter::CloseProject);
    m_actions->connectCommand("DatabaseManager1", this,
                              &TDirectorySubmitter::DatabaseManager1Click);
    m_actions->connectCommand("CheckforUpdates1", this,
                              &TDirectorySubmitter::CheckforUpdates1Click);
    m_actions->connectCommand("Help1", this, &TDirectorySubmitter::Help1Click);
    connect(m_actions->action(QStringLiteral("Exit1")), &QAction::triggered, this,
            [this] { close(); });
}

void TDirectorySubmitter::setSecondaryWindows(const SecondaryWindows &windows)
{
    m_windows = windows;
    m_queue->setProgress(windows.progressBar ? windows.progressBar->progress() : ProjectProgress{});
    m_toolsLink->attach(windows.tools);
}

bool TDirectorySubmitter::OpenCurrentProject(const QString &folder, const QString &name)
{
    if (!m_windows.project)
        return false;
    try {
        // A project that fails to load never becomes the open one: the project that was open
        // (or none) stays, with its folder, name, tables and queue.
        if (!m_windows.project->LoadProject(folder, name))
            return false;
    } catch (const QuorvaneError &error) {
        showStandardErrorBox(error.message());
        return false;
    }
    m_siteInfo->Refresh_Values();
    try {
        m_queue->LoadDatabase();
    } catch (const QuorvaneError &error) {
        // Without the directory table there is nothing to work: no queue, no side panel, and
        // no project to write outcomes into.
        m_queue->clearQueue();
        m_state.closeProject();
        setSidePageVisible(false);
        showStandardErrorBox(error.message());
        return false;
    }
    setSidePageVisible(true);
    m_navigation->toolBar()->setVisible(true);
    return true;
}

void TDirectorySubmitter::CloseProject()
{
    m_tabs->closeAllTabs();
    m_state.closeProject();
    m_tabs->resetFirstTab();
    setSidePageVisible(false);
    m_topPanel->reset();
}

void TDirectorySubmitter::ToolButton12Click()
{
    // The project settings window shows only while a project is open; otherwise nothing.
    if (m_state.hasOpenProject() && m_windows.project)
        m_windows.project->showModalSettings();
}

void TDirectorySubmitter::VerifyListings1Click()
{
    // Like the project settings: only while a project is open.
    if (m_state.hasOpenProject() && m_windows.project)
        m_windows.project->showModalVerification();
}

void TDirectorySubmitter::DatabaseManager1Click()
{
    if (m_state.hasOpenProject()) {
        QMessageBox::information(
            this, QApplication::applicationName(),
            QStringLiteral("You must close the currently opened project first!"));
        return;
    }
    // The manager loads its own copy of dBase.xml and shows even when that failed; the load
    // failure reaches the standard error box once the window has closed.
    if (m_windows.databaseEditor)
        m_windows.databaseEditor->showModalManager();
}

void TDirectorySubmitter::ToolButton8Click()
{
    if (m_windows.newProject)
        m_windows.newProject->showModalWizard();
}

void TDirectorySubmitter::OpenProject()
{
    if (m_windows.projectManager)
        m_windows.projectManager->showModalManager();
}

void TDirectorySubmitter::CheckforUpdates1Click()
{
    if (m_windows.checkUpdate)
        m_windows.checkUpdate->showModalCheck();
}

void TDirectorySubmitter::Help1Click()
{
    if (m_windows.help)
        m_windows.help->show();
}
