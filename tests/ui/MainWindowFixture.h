#pragma once
// Runs the real main window offscreen inside a temporary program folder that holds the shipped
// welcome page, and waits for its pages.
#include "AutoFillBar.h"
#include "BrowserCommandMenus.h"
#include "BrowserTab.h"
#include "BrowserTabs.h"
#include "DirectoryDatabase.h"
#include "DirectorySubmitter.h"
#include "InternalToolsActions.h"
#include "InternalToolsWindow.h"
#include "MainActions.h"
#include "MainMenus.h"
#include "NavigationBar.h"
#include "OutcomeBar.h"
#include "ProgramState.h"
#include "ProjectStore.h"
#include "QueuePanel.h"
#include "SetupMode.h"
#include "SiteInfoPanel.h"
#include "StatusPanels.h"
#include "TestFiles.h"
#include "ToolsWindowLink.h"
#include "TopPanel.h"

#include "FieldEditorWindow.h"
#include "ProjectSettingsWindow.h"
#include "TWebbrowser.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include <memory>

inline constexpr int PageTimeoutMs = 20000;

// Waits until the browser finished loading (and, when given, shows that address).
inline bool waitForComplete(TWebbrowser *browser, const QString &location = {})
{
    return QTest::qWaitFor(
        [&] {
            return browser->ReadyState() == READYSTATE_COMPLETE &&
                   (location.isEmpty() || browser->LocationURL() == location);
        },
        PageTimeoutMs);
}

class MainWindowTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        if (window)
            window->toolsLink().attach(nullptr);
        tools.reset();
        window.reset();
        state.reset();
    }

    // A tools window of the test's own, attached to the main window (which writes its event log
    // there only while it is visible).
    void createTools()
    {
        tools = std::make_unique<TspecialForm>();
        window->toolsLink().attach(tools.get());
    }

    // The window without showing it.
    void createWindow()
    {
        state = std::make_unique<ProgramState>(folder.path());
        window = std::make_unique<TDirectorySubmitter>(*state);
    }

    void startWindow()
    {
        createWindow();
        window->resize(1100, 760);
        window->show();
    }

    // Starts the window and waits until the welcome page finished loading in the first tab.
    void startWithWelcomePage()
    {
        startWindow();
        QSignalSpy completed(firstBrowser(), &TWebbrowser::DocumentComplete);
        ASSERT_TRUE(completed.wait(PageTimeoutMs) || completed.count() > 0);
        QTest::qWait(50); // let queued handlers of the completed load run
    }

    // The parts the tests use most.
    BrowserTabs &tabs() const { return window->tabs(); }
    TWebbrowser *firstBrowser() const { return window->tabs().firstBrowser(); }
    TWebbrowser *activeBrowser() const { return window->tabs().ActiveBrowser(); }
    QTabWidget *tabStrip() const { return window->tabs().strip(); }
    QAction *action(const char *name) const
    {
        return window->actions().action(QString::fromLatin1(name));
    }
    RecordTable &directories() const { return state->directories(); }

    static QString fixtureUrl(const QString &name)
    {
        return QUrl::fromLocalFile(testfiles::fixturePath(QStringLiteral("mainwindow/") + name))
            .toString();
    }

    // Creates an empty project named `name` and makes it the open one, as an opening does
    // before the main window loads the database.
    void openEmptyProject(const QString &name)
    {
        ProjectData data;
        QDir().mkpath(state->projectsFolder());
        const QString projectFolder =
            ProjectStore::createProject(state->projectsFolder(), name, data);
        state->openProject(projectFolder, name);
    }

    // Opens a project named `name` the way the program does: through the project window, with
    // the tab fixtures' directory database in the program folder.
    bool openProjectThroughWindow(const QString &name)
    {
        const QString database = folder.filePath(DirectoryDatabase::fileName);
        if (!QFile::exists(database) &&
            !QFile::copy(testfiles::fixturePath(QStringLiteral("tabs/dBase.xml")), database))
            return false;
        QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
        SecondaryWindows windows;
        windows.project = new TProject(*state, new TfieldEditor(window.get()), window.get());
        window->setSecondaryWindows(windows);
        ProjectData data;
        QDir().mkpath(state->projectsFolder());
        const QString projectFolder =
            ProjectStore::createProject(state->projectsFolder(), name, data);
        return window->OpenCurrentProject(projectFolder, name);
    }

    testfiles::TempProgramFolder folder;
    std::unique_ptr<ProgramState> state;
    std::unique_ptr<TDirectorySubmitter> window;
    std::unique_ptr<TspecialForm> tools;
};
