// The outcome buttons, the database flags and the statistics message on the real main window.
#include "WorkflowFixture.h"

#include "DirectoryDatabase.h"
#include "GuiDialogs.h"
#include "MainActions.h"
#include "OutcomeBar.h"
#include "QuorvaneError.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <QToolButton>

// Runs the outcome and flag commands of the real main window against a project on disk and checks
// what they leave in the result files, the directory database, the tabs and the queue. A test
// first calls openWith(), which writes the database, creates the project, starts the window and
// opens the project, in that order. Tabs are then opened from the queue or through openInNewTab(),
// an outcome is triggered, and resultFile() reads the saved table back. The state object holds the
// same tables in memory, so a test can tell a posted row from a saved one.
class Outcomes : public WorkflowFixture
{
protected:
    // Takes `data` by reference because fillSiteValues() completes it before createProject()
    // writes it out, so rows a test has already put in the result tables reach the disk too. The
    // database and the project must exist before startWindow() and openProject() look for them. A
    // failed assertion here ends this helper alone; the calling test carries on.
    void openWith(int count, ProjectData &data)
    {
        writeDatabase(count);
        fillSiteValues(data);
        projectFolder = createProject(QStringLiteral("Site1"), data);
        startWindow();
        ASSERT_TRUE(openProject(QStringLiteral("Site1")));
    }
    void openWith(int count)
    {
        ProjectData data;
        openWith(count, data);
    }
    // Opens a directory in a new tab as the queue's context menu does, queued or not.
    void openInNewTab(const QString &url, const QString &address)
    {
        window->queue().setCurrentDirectory(url, address);
        window->queue().N12Click();
        ASSERT_TRUE(waitForActivePage());
    }
    // Loads a fresh table from the project folder, so the checks see what was written to disk and
    // not the rows the window holds in memory. The caller owns the table and must keep the pointer
    // alive while it uses a reference to it.
    std::unique_ptr<RecordTable> resultFile(const QString &name)
    {
        auto table = std::make_unique<RecordTable>();
        table->loadFromFile(projectFolder + name);
        return table;
    }

    // Set by openWith(). File names are appended to it directly, so it has to end with a
    // separator.
    QString projectFolder;
};

TEST_F(Outcomes, ListedTwiceUpdatesTheOneRowOfThatDirectory)
{
    openWith(3);
    window->queue().ToolButton3Click();
    ASSERT_EQ(activeCaption(), directoryUrl(0));
    // Listing directory 0 takes it out of the queue, so the three rows written by openWith(3)
    // become two.
    window->actions().action("ToolButton7")->trigger();
    EXPECT_EQ(queueCount(), 2);
    EXPECT_EQ(queueCaption(), QStringLiteral("Directories (2)"));

    // The directory opened again, at its home page, outside the queue.
    openInNewTab(directoryUrl(0), directoryUrl(0));
    ASSERT_EQ(activeCaption(), directoryUrl(0));
    // Counted after the second opening, so the expected drop of one comes from the outcome closing
    // its own tab.
    const int tabs = window->tabs().count();
    window->actions().action("ToolButton7")->trigger();
    EXPECT_EQ(window->tabs().count(), tabs - 1);
    EXPECT_EQ(queueCount(), 2); // no queue row for it any more

    const auto file = resultFile(QStringLiteral("listed.xml"));
    RecordTable &listed = *file;
    // Two listings of the same address leave one record: the second finds the existing row by its
    // directory and updates it. An append would give two here.
    ASSERT_EQ(listed.recordCount(), 1);
    EXPECT_EQ(listed[QStringLiteral("directory_url")].asString(), directoryUrl(0));
    EXPECT_EQ(listed[QStringLiteral("directory_title")].asString(), directoryUrl(0));
    EXPECT_EQ(listed[QStringLiteral("listed_on_url")].asString(), directoryUrl(0));
    EXPECT_EQ(listed[QStringLiteral("date")].asDate(), QDate::currentDate());
    // No title was entered for the listing, so the column stays null instead of holding an empty
    // text.
    EXPECT_TRUE(listed[QStringLiteral("listed_title")].isNull());
    // Marking a directory as listed does not also count it as submitted.
    EXPECT_EQ(resultFile(QStringLiteral("submitted.xml"))->recordCount(), 0);
}

TEST_F(Outcomes, BadSiteWritesOnlyTheAddressAndTheDate)
{
    openWith(3);
    window->queue().ToolButton3Click();
    window->queue().ToolButton3Click(); // directory 1, in a second tab
    ASSERT_EQ(activeCaption(), directoryUrl(1));
    window->actions().action("ToolButton2")->trigger();
    // The outcome closes the active tab and removes the matching queue row. Directory 0 stays open
    // in the first tab and keeps its place in the queue, because merely opening a directory does
    // not remove it.
    EXPECT_EQ(window->tabs().tabCaptions(), QStringList({directoryUrl(0)}));
    EXPECT_EQ(queueUrls(), QStringList({directoryUrl(0), directoryUrl(2)}));

    const auto file = resultFile(QStringLiteral("errors.xml"));
    RecordTable &errors = *file;
    ASSERT_EQ(errors.recordCount(), 1);
    EXPECT_EQ(errors[QStringLiteral("wrong_url")].asString(), directoryUrl(1));
    EXPECT_EQ(errors[QStringLiteral("date")].asDate(), QDate::currentDate());
    // Address and date are filled in by the command; the comment column is left null for the user.
    EXPECT_TRUE(errors[QStringLiteral("error_comments")].isNull());
}

TEST_F(Outcomes, FreeBrowserTabRecordsNothing)
{
    openWith(2);
    ASSERT_EQ(activeCaption(), QStringLiteral("Browser"));
    EXPECT_FALSE(window->actions().action("ToolBtnFavorites")->isEnabled());
    // The raw bytes are kept so that a change in the file's content shows up even if the number of
    // records stays at zero.
    const QByteArray before = testfiles::readAll(projectFolder + QStringLiteral("submitted.xml"));
    // The three commands are called directly, past the disabled action, so this exercises the
    // check inside the commands themselves and not just the state of the buttons.
    window->outcomes().ToolBtnFavoritesClick();
    window->outcomes().ToolButton7Click();
    window->outcomes().ToolButton2Click();
    EXPECT_EQ(testfiles::readAll(projectFolder + QStringLiteral("submitted.xml")), before);
    EXPECT_EQ(state->project().cdsSubmittted.recordCount(), 0);
    EXPECT_EQ(state->project().cdsListed.recordCount(), 0);
    EXPECT_EQ(state->project().cdsErrors.recordCount(), 0);
    EXPECT_EQ(queueCount(), 2);
}

TEST_F(Outcomes, FailedSaveShowsTheErrorAndLeavesTabAndQueueAlone)
{
    openWith(2);
    window->queue().ToolButton3Click();
    // With the folder gone, the save that follows the click has nowhere to write and must fail.
    ASSERT_TRUE(QDir(projectFolder).removeRecursively());

    // Has to exist before the click, because the message box is modal and would otherwise wait for
    // a user.
    gui::MessageBoxAnswerer answerer;
    QToolButton *submitted = window->findChild<QToolButton *>(QStringLiteral("ToolBtnFavorites"));
    ASSERT_NE(submitted, nullptr);
    QTest::mouseClick(submitted, Qt::LeftButton);
    ASSERT_TRUE(answerer.waitForBoxes(1));
    EXPECT_EQ(answerer.seen().at(0).buttonCount, 1);
    EXPECT_EQ(activeCaption(), directoryUrl(0));
    EXPECT_EQ(queueCount(), 2);
    EXPECT_EQ(queueCaption(), QStringLiteral("Directories (2)"));
    // The row stays posted in memory, and the queue stays on show.
    EXPECT_EQ(state->project().cdsSubmittted.recordCount(), 1);
    EXPECT_EQ(window->queue().queueGrid()->model()->rowCount(), 2);
}

// "BAD" and "Login Required" flag the active tab's directory, whatever row the directory table
// was left on; a free tab showing no directory's page flags nothing.
TEST_F(Outcomes, FlagsGoToTheActiveTabsDirectoryAndAreSavedInTheDatabase)
{
    openWith(3);
    window->queue().ToolButton3Click();
    window->queue().ToolButton3Click(); // directory 1, in a second tab
    ASSERT_EQ(activeCaption(), directoryUrl(1));
    // Parks the directory table on row 2, which is not the active tab's directory. A command that
    // simply flagged the current row would mark directory 2, and the checks below would catch it.
    ASSERT_TRUE(DirectoryDatabase::findByAddress(state->directories(), directoryUrl(2)));
    window->outcomes().SpeedButton6Click();
    window->tabs().strip()->setCurrentIndex(window->tabs().tabIndexOfDirectory(directoryUrl(0)));
    ASSERT_EQ(activeCaption(), directoryUrl(0));
    // The table is moved away again, because the first flag command may have left it on another
    // row. The second command must find directory 0 by itself.
    ASSERT_TRUE(DirectoryDatabase::findByAddress(state->directories(), directoryUrl(2)));
    window->outcomes().SpeedButton7Click();

    RecordTable saved;
    saved.loadFromFile(folder.filePath(QStringLiteral("dBase.xml")));
    // locate() moves the table to the row and the column is then read from there. The lambda uses
    // EXPECT and not ASSERT because it returns a value, and ASSERT can only be used where the
    // function returns void.
    auto flag = [&](int directory, const QString &column) {
        EXPECT_TRUE(saved.locate(QStringLiteral("URL"), directoryUrl(directory)));
        return saved[column].asBoolean();
    };
    // Each flag lands on one row: directory 1 is bad but needs no login, directory 0 needs a
    // login, and directory 2, where the table was parked, has neither.
    EXPECT_TRUE(flag(1, DirectoryDatabase::badSite));
    EXPECT_FALSE(flag(1, DirectoryDatabase::loginRequired));
    EXPECT_TRUE(flag(0, DirectoryDatabase::loginRequired));
    EXPECT_FALSE(flag(2, DirectoryDatabase::badSite));
    EXPECT_FALSE(flag(2, DirectoryDatabase::loginRequired));
    // The saved file carries no pending changes, so the flags are part of its plain data.
    EXPECT_EQ(saved.changeCount(), 0);
    // The queue is a copy: it neither loses the rows nor sees the flags.
    EXPECT_EQ(queueCount(), 3);

    window->tabs().NewTabBlankClick();
    ASSERT_TRUE(waitForActivePage());
    const QByteArray before = testfiles::readAll(folder.filePath(QStringLiteral("dBase.xml")));
    // Called directly, the refusal arrives here as an exception. The byte comparison below shows
    // that it came before anything was changed in the file.
    EXPECT_THROW(window->outcomes().SpeedButton6Click(), InputRefused);
    EXPECT_EQ(testfiles::readAll(folder.filePath(QStringLiteral("dBase.xml"))), before);
}

TEST_F(Outcomes, StatisticsCountTheThreeResultTables)
{
    struct Case
    {
        int submitted, listed, bad;
        QString text;
    };
    // The order matters: the first case counts the rows created below, 3 + 2 + 1 = 6, and the
    // second empties the tables for good. A case with rows placed after it would find none.
    const Case cases[] = {
        {3, 2, 1, QStringLiteral(" Submitted: 3  Listed: 2  Bad: 1  Total processed: 6")},
        {0, 0, 0, QStringLiteral(" Submitted: 0  Listed: 0  Bad: 0  Total processed: 0")},
    };
    ProjectData data;
    const QDate day(2026, 3, 4);
    for (int i = 0; i < 3; ++i)
        data.cdsSubmittted.appendRecord(
            {QStringLiteral("http://s%1/").arg(i), 1, {}, {}, {}, {}, day});
    for (int i = 0; i < 2; ++i)
        data.cdsListed.appendRecord({QStringLiteral("http://l%1/").arg(i), 1, {}, {}, {}, {}, day});
    data.cdsErrors.appendRecord({QStringLiteral("http://e/"), day});
    // The rows go through the disk: openWith() writes them with the project and the window loads
    // them when it opens it.
    openWith(1, data);

    for (const Case &c : cases) {
        if (c.submitted == 0) { // the same project after its results are gone
            // Emptying the tables in memory, without saving, is enough to bring the message to
            // zero, so the counts come from the open project and not from its files.
            state->project().cdsSubmittted.emptyTable();
            state->project().cdsListed.emptyTable();
            state->project().cdsErrors.emptyTable();
        }
        // A new answerer for each case, so that the box at index 0 belongs to this case.
        gui::MessageBoxAnswerer answerer;
        window->outcomes().SpeedButton8Click();
        ASSERT_TRUE(answerer.waitForBoxes(1));
        EXPECT_EQ(answerer.seen().at(0).text, c.text);
        EXPECT_EQ(answerer.seen().at(0).icon, QMessageBox::NoIcon);
        EXPECT_EQ(answerer.seen().at(0).buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }
}
