// The program's windows as main() creates them, offscreen in a temporary program folder with the
// shipped dBase.xml, driven through the main window's menus: creating and opening projects, the
// settings window, the database manager and the update window.
#include "DatabaseManagerWindow.h"
#include "DirectorySubmitter.h"
#include "FieldEditorWindow.h"
#include "GuiDialogs.h"
#include "GuiLoopbackServer.h"
#include "GuiWait.h"
#include "HelpWindow.h"
#include "InternalToolsWindow.h"
#include "MainActions.h"
#include "NewProjectWizard.h"
#include "ProgramState.h"
#include "ProgramWindows.h"
#include "ProgressWindow.h"
#include "ProjectManagerWindow.h"
#include "ProjectSettingsWindow.h"
#include "QueuePanel.h"
#include "RecordTable.h"
#include "ToolsWindowLink.h"
#include "UpdateCheckWindow.h"
#include "tst_windows_support.h"

#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

using windowstest::ModalAnswer;

namespace {

// Starts the program's complete set of windows over a temporary program folder and works it
// through the main window's menu actions. SetUp() builds the state first and then the windows that
// refer to it, and reads the shipped database separately to learn the expected number of
// directories. Most menu commands here block in a modal window, so a test creates a ModalAnswer
// first, triggers the action, and lets the answer's function operate the window while the trigger
// is still running. Values seen inside that function are copied out and checked after the window
// has closed.
class ProgramWindowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Without the shipped database the expected counts below would mean nothing, so the set-up
        // stops here.
        ASSERT_TRUE(QFile::exists(folder.filePath(QStringLiteral("dBase.xml"))));
        state = std::make_unique<ProgramState>(folder.path());
        windows = std::make_unique<ProgramWindows>(*state);
        main().resize(1100, 760);
        main().show();
        RecordTable shipped;
        shipped.loadFromFile(folder.filePath(QStringLiteral("dBase.xml")));
        // Taken from an independent load of the file, so the tests do not repeat a number that
        // changes with the shipped data.
        directoryCount = shipped.recordCount();
        firstDirectory = shipped.rawTextAt(0, 0);
    }
    // The windows hold a reference to the state, so they have to go first. It also runs after a
    // set-up that stopped early, where resetting an empty pointer does nothing.
    void TearDown() override
    {
        windows.reset();
        state.reset();
    }

    TDirectorySubmitter &main() { return windows->mainWindow(); }
    // The program folder's path must already end with a separator, since the name is added without
    // one.
    QString projectsFolder() const { return folder.path() + QStringLiteral("PROJECTS"); }

    // Opens `name` through "Open Project" and the project manager.
    void openThroughManager(const QString &name)
    {
        // Prepared before the trigger because the action does not return until the manager has
        // closed. findItems() may find nothing, in which case value(0) gives a null item instead
        // of reading past the end.
        ModalAnswer<TprojectManager> answer([name](TprojectManager *manager) {
            manager->ListBox1->setCurrentItem(
                manager->ListBox1->findItems(name, Qt::MatchExactly).value(0));
            manager->btnOpen->click();
        });
        main().actions().action(QStringLiteral("OpenProject1"))->trigger();
        ASSERT_TRUE(answer.answered());
    }
    // Looks the address up with locate(), which moves the queue table to the row it finds, so a
    // test should not rely on the table's position afterwards.
    bool queueHas(const QString &url)
    {
        return main().queue().queueTable()->locate(QStringLiteral("URL"), url);
    }

    testfiles::TempProgramFolder folder;
    std::unique_ptr<ProgramState> state;
    std::unique_ptr<ProgramWindows> windows;
    int directoryCount = 0;
    QString firstDirectory;
};

} // namespace

TEST_F(ProgramWindowsTest, StartUpHandsEveryWindowToTheMainWindowAndTheMenus)
{
    // The pointers are compared, not the contents: the menus have to open the very same objects
    // that ProgramWindows created, otherwise a project loaded into one settings window would be
    // missing from the one shown.
    const SecondaryWindows &handed = main().secondaryWindows();
    EXPECT_EQ(handed.project, windows->project);
    EXPECT_EQ(handed.progressBar, windows->progressBar);
    EXPECT_EQ(handed.tools, windows->specialForm);
    EXPECT_EQ(main().toolsLink().toolsWindow(), windows->specialForm);
    EXPECT_EQ(handed.newProject, windows->newProject);
    EXPECT_EQ(handed.projectManager, windows->projectManager);
    EXPECT_EQ(handed.databaseEditor, windows->databaseEditor);
    EXPECT_EQ(handed.checkUpdate, windows->checkUpdate);
    EXPECT_EQ(handed.help, windows->help);
    EXPECT_EQ(windows->progressBar->windowTitle(), QStringLiteral("Loading Project..."));
    const QList<QWidget *> owned = {windows->specialForm,    windows->projectManager,
                                    windows->newProject,     windows->fieldEditor,
                                    windows->project,        windows->progressBar,
                                    windows->databaseEditor, windows->checkUpdate};
    // A parent makes the main window the owner of these windows, while isWindow() shows that they
    // are still separate windows and not widgets embedded in it. None may be visible at start-up.
    for (QWidget *window : owned) {
        EXPECT_TRUE(window->isWindow()) << window->metaObject()->className();
        EXPECT_FALSE(window->isVisible()) << window->metaObject()->className();
        EXPECT_EQ(window->parentWidget(), &main()) << window->metaObject()->className();
    }
    EXPECT_EQ(windows->help->parentWidget(), nullptr) << "a top-level window of its own";
    EXPECT_TRUE(QDir(projectsFolder()).exists());

    // "Project Settings" with no project open does nothing; the hidden "Help" item shows the
    // help window without blocking.
    main().actions().action(QStringLiteral("ProjectSettings1"))->trigger();
    EXPECT_FALSE(windows->project->isVisible());
    QAction *help = main().actions().action(QStringLiteral("Help1"));
    EXPECT_FALSE(help->isVisible());
    help->setEnabled(true); // its command works all the same
    help->trigger();
    EXPECT_TRUE(windows->help->isVisible());
}

TEST_F(ProgramWindowsTest, ANewProjectOpensWithItsQueueAndTheSettingsWindowShowsIt)
{
    ModalAnswer<TnewProject> wizard([](TnewProject *shown) {
        // Three clicks go through the pages to the one asking for the name; the same button then
        // finishes the wizard on the fourth click.
        for (int page = 0; page < 3; ++page)
            shown->btnNext->click();
        QTest::keyClicks(shown->Edit1, QStringLiteral("Site1"));
        shown->btnNext->click(); // "Finish"
    });
    main().actions().action(QStringLiteral("DirectorySubmitterroject1"))->trigger();
    ASSERT_TRUE(wizard.answered());

    EXPECT_EQ(state->projectFolder(), projectsFolder() + QStringLiteral("/Site1/"));
    EXPECT_EQ(state->projectName(), QStringLiteral("Site1"));
    // A new project is written in full at once, as twelve files, even though nothing has been
    // entered yet.
    EXPECT_EQ(QDir(state->projectFolder()).entryList(QDir::Files).size(), 12);
    EXPECT_TRUE(main().sidePage()->isVisible()) << "the side panel appears";
    // The new project has no results, so no directory is held back and the queue is as long as the
    // database.
    EXPECT_EQ(main().queue().queueTable()->recordCount(), directoryCount);
    EXPECT_EQ(main().queue().groupBox()->title(),
              QStringLiteral("Directories (%1)").arg(directoryCount));
    // A new project starts with one address row holding just the scheme, and opening it has
    // already loaded that row into the settings window.
    EXPECT_EQ(windowstest::columnValues(windows->project->cdsURL),
              QStringList{QStringLiteral("http://")});

    QString caption;
    ModalAnswer<TProject> settings([&](TProject *shown) {
        // The caption is set for the showing, so it is read while the window is up.
        caption = shown->windowTitle();
        shown->btnCancel->click();
    });
    main().actions().action(QStringLiteral("ProjectSettings1"))->trigger();
    EXPECT_TRUE(settings.answered());
    EXPECT_EQ(caption, QStringLiteral("Project: Site1"));

    // With a project open the database manager refuses.
    gui::MessageBoxAnswerer boxes;
    // A safety net: should the manager appear after all, this closes it, and the check at the end
    // then fails instead of the test hanging.
    ModalAnswer<TDatabaseEditor> manager([](TDatabaseEditor *shown) { shown->reject(); });
    main().actions().action(QStringLiteral("DatabaseManager1"))->trigger();
    ASSERT_EQ(boxes.seen().size(), 1);
    EXPECT_EQ(boxes.seen().first().text,
              QStringLiteral("You must close the currently opened project first!"));
    // Leaves time for a window that might still open after the message, so that the check below is
    // not made too early.
    QTest::qWait(100);
    EXPECT_FALSE(manager.answered());
}

TEST_F(ProgramWindowsTest, ADeletedResultRowComesBackToTheQueueOnceSaved)
{
    ProjectData data;
    ProjectStore::resetForNewProject(data);
    // One result row for the first directory, with just its address, is written to disk with the
    // project before the program opens it.
    data.cdsSubmittted.appendRecord({firstDirectory});
    ProjectStore::createProject(projectsFolder(), QStringLiteral("Site2"), data);

    openThroughManager(QStringLiteral("Site2"));
    // Opening the project leaves out directories that already have a result, here one, so the
    // queue is one shorter than the database.
    EXPECT_EQ(main().queue().queueTable()->recordCount(), directoryCount - 1);
    EXPECT_FALSE(queueHas(firstDirectory));

    ModalAnswer<TProject> settings([](TProject *shown) {
        shown->PageControl->setCurrentIndex(2);
        // Created before the delete button is clicked, so the confirmation is answered with Yes
        // from inside the already running modal window.
        gui::MessageBoxAnswerer yes(QMessageBox::Yes);
        // Deleting acts on the current row, so the table is placed on its one row first.
        shown->cdsSubmittted.first();
        shown->btnSubmittedDelete->click();
        shown->btnOK->click();
    });
    main().actions().action(QStringLiteral("ProjectSettings1"))->trigger();
    ASSERT_TRUE(settings.answered());
    // Reads the file back to show that OK has written the deletion, which the reopening below
    // depends on.
    RecordTable submitted;
    submitted.loadFromFile(state->projectFolder() + QStringLiteral("submitted.xml"));
    EXPECT_EQ(submitted.recordCount(), 0);

    // The queue is built when a project is opened, so the project is opened again. With no
    // submitted row left, the full number of directories returns.
    openThroughManager(QStringLiteral("Site2"));
    EXPECT_EQ(main().queue().queueTable()->recordCount(), directoryCount);
    EXPECT_TRUE(queueHas(firstDirectory));
}

TEST_F(ProgramWindowsTest, DatabaseManagerOpensWithoutAProjectAndReportsALoadFailureAfterwards)
{
    // Starts at -1, a count no table can have, so a handler that never ran cannot pass for an
    // empty table.
    int rowsShown = -1;
    ModalAnswer<TDatabaseEditor> first([&](TDatabaseEditor *shown) {
        rowsShown = shown->ClientDataSet1.recordCount();
        shown->btnCancel->click();
    });
    main().actions().action(QStringLiteral("DatabaseManager1"))->trigger();
    ASSERT_TRUE(first.answered());
    EXPECT_EQ(rowsShown, directoryCount);

    ASSERT_TRUE(QFile::remove(folder.filePath(QStringLiteral("dBase.xml"))));
    gui::MessageBoxAnswerer errors;
    // Starts as true so that the check below can succeed only if the handler ran and found no
    // message yet.
    bool boxBeforeClose = true;
    ModalAnswer<TDatabaseEditor> second([&](TDatabaseEditor *shown) {
        rowsShown = shown->ClientDataSet1.recordCount();
        boxBeforeClose = !errors.seen().isEmpty();
        shown->btnCancel->click();
    });
    // Through the event loop, as a menu click comes: the failure reaches the error box.
    QTimer::singleShot(0, main().actions().action(QStringLiteral("DatabaseManager1")),
                       &QAction::trigger);
    // Waiting runs the event loop, and it is there that the queued trigger fires, the manager is
    // shown and closed, and the error box appears. A direct trigger would run before this wait
    // started.
    ASSERT_TRUE(errors.waitForBoxes(1));
    EXPECT_TRUE(second.answered());
    EXPECT_FALSE(boxBeforeClose) << "the message comes after the window closed";
    // The failed load does not stop the manager from opening; it shows an empty table.
    EXPECT_EQ(rowsShown, 0);
    EXPECT_TRUE(errors.seen().first().text.startsWith(QStringLiteral("Cannot open file \"") +
                                                      folder.filePath(QStringLiteral("dBase.xml"))))
        << qPrintable(errors.seen().first().text);
}

TEST_F(ProgramWindowsTest, CheckForUpdatesShowsTheUpdatePage)
{
    guitest::LoopbackServer server;
    const QString path = QStringLiteral("/quorvane/v02update.html");
    server.setResponse(path, "<html><body>no update</body></html>");
    // Has to be set before the action is triggered. It points the window at the local server, so
    // the test needs no outside network.
    windows->checkUpdate->setUpdatePage(server.url(path).toString());
    ModalAnswer<TCheckUpdate> answer([&](TCheckUpdate *shown) {
        // Closing waits until the request has arrived, since a window closed at once might never
        // have asked for the page.
        EXPECT_TRUE(guitest::waitUntil([&] { return !server.requestsFor(path).isEmpty(); }));
        shown->btnClose->click();
    });
    main().actions().action(QStringLiteral("CheckforUpdates1"))->trigger();
    EXPECT_TRUE(answer.answered());
}
