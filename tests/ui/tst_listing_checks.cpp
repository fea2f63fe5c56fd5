// The listing verification in the project window and the health check in the database manager,
// offscreen, against a loopback server; names resolve only through the test's host map.
#include "CheckProgressWindow.h"
#include "CheckTestData.h"
#include "DBGrid.h"
#include "DBNavigator.h"
#include "DatabaseManagerWindow.h"
#include "DirectoryDatabase.h"
#include "FieldEditorWindow.h"
#include "GuiDialogs.h"
#include "GuiLoopbackServer.h"
#include "HealthReportWindow.h"
#include "ProjectSettingsWindow.h"
#include "VerificationPage.h"
#include "VerificationResults.h"
#include "tst_windows_support.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <gtest/gtest.h>

using windowstest::ModalAnswer;

namespace {

// Sets up one loopback server that plays many directories: at() gives each its own host name on
// the same port, and the path chosen decides how that directory behaves. The tests hand options
// and resolver to the page or manager before starting a check, then compare what the window shows
// with what reached the disk.
class ListingChecks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Longer than the 20-second waits in the tests, so a stuck page cannot end a run by timing
        // out while a test is waiting.
        options.timeoutMs = 60000; // the stuck pages wait for Cancel
        server.setResponse("/listed", "<html><body><a rel=ugc href='http://example.org'>Our "
                                      "site</a></body></html>");
        server.setResponse("/nolink", "<html><body>nothing</body></html>");
        server.setResponse("/submit", "<html><body><form><input name=u></form></body></html>");
        server.setResponse("/missing", "gone");
        server.setStatus("/missing", "404 Not Found");
        // Keeps a run unfinished for as long as a test needs, which lets it cancel or close at a
        // known point.
        server.setHanging("/stuck");
    }
    QString at(const QString &host, const QString &path)
    {
        resolver->map(host, QHostAddress::LocalHost);
        return QStringLiteral("http://%1:%2%3").arg(host).arg(server.url("/").port()).arg(path);
    }
    QString databasePath() const { return strings.programFolder + QStringLiteral("dBase.xml"); }
    // The rows of the database file with the "BAD" flag set.
    QStringList badInFile()
    {
        // Reads the file afresh, so it shows what was saved and not what an open manager holds in
        // memory. Rows come in file order; callers expecting several sort them.
        RecordTable table;
        table.loadFromFile(databasePath());
        QStringList bad;
        for (table.first(); !table.eof(); table.next()) {
            if (table.fieldByName(DirectoryDatabase::badSite).asBoolean())
                bad << table.fieldByName("URL").asString();
        }
        return bad;
    }

    windowstest::ProgramFolderStrings strings;
    guitest::LoopbackServer server;
    // Shared, so hosts registered through at() are found by whichever window was given this
    // resolver.
    std::shared_ptr<HostMapResolver> resolver = std::make_shared<HostMapResolver>();
    CheckOptions options;
};

TEST_F(ListingChecks, VerifyKeepsResultsMovesLiveToListedOnOneYesAndSurvivesAReopen)
{
    // The 7 is the directory's PR, which must turn up again in the listed record below.
    ASSERT_TRUE(checkdata::writeDatabase(databasePath(), {{at("a.test", "/"), {}, 7}}));
    // Gives one directory for each outcome: live, notFound and error. Where the second address is
    // empty, the directory's own address is the page that gets checked.
    const QString folder =
        checkdata::createProject(strings.projectsFolder, "Site1", "http://www.example.org/",
                                 {{at("a.test", "/"), at("a.test", "/listed")},
                                  {at("b.test", "/nolink"), ""},
                                  {at("c.test", "/missing"), ""}});
    ASSERT_FALSE(folder.isEmpty());
    TfieldEditor editor;
    TProject settings(strings.refs(), &editor);
    ASSERT_TRUE(settings.LoadProject(folder, "Site1"));
    VerificationPage *page = settings.verificationPage;
    page->setCheckSetup(options, resolver);

    // Must exist before the run starts, since the question comes up by itself when the run ends.
    gui::MessageBoxAnswerer yes(QMessageBox::Yes);
    // Connected before the click, so even a very quick finish is recorded.
    QSignalSpy finished(page, &VerificationPage::verificationFinished);
    page->btnVerify->click();
    ASSERT_TRUE(page->isRunning());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !finished.isEmpty(); }, 20000));
    ASSERT_TRUE(yes.waitForBoxes(1));
    EXPECT_TRUE(yes.seen()[0].text.contains("1 directories link to the site"));

    // listed.xml holds what the "Listed" button writes for that directory and page.
    RecordTable listed;
    listed.loadFromFile(folder + "listed.xml");
    ASSERT_EQ(listed.recordCount(), 1);
    EXPECT_EQ(listed.fieldByName("directory_url").asString(), at("a.test", "/"));
    EXPECT_EQ(listed.fieldByName("directory_PR").asInteger(), 7);
    EXPECT_EQ(listed.fieldByName("listed_on_url").asString(), at("a.test", "/listed"));
    EXPECT_EQ(listed.fieldByName("date").asDate(), QDate::currentDate());
    // The open project's own table must agree with the file just read.
    EXPECT_EQ(settings.cdsListed.recordCount(), 1);

    // Reopened, the page shows the kept checks; nothing is offered twice.
    strings.state.closeProject();
    // The page is empty after closing, so the rows found after the next load can have come only
    // from disk.
    EXPECT_EQ(page->results.recordCount(), 0);
    ASSERT_TRUE(settings.LoadProject(folder, "Site1"));
    ASSERT_EQ(page->results.recordCount(), 3);
    // Looked up by directory because the order in which checks finish is not fixed.
    const QHash<QString, QString> expected = {{at("a.test", "/"), "live"},
                                              {at("b.test", "/nolink"), "notFound"},
                                              {at("c.test", "/missing"), "error"}};
    for (int row = 0; row < 3; ++row) {
        // Column 0 holds the directory and column 1 its outcome. A directory that is not in the
        // table above is compared with an empty string and so fails.
        const QString directory = page->results.valueAt(row, 0).toString();
        EXPECT_EQ(page->results.valueAt(row, 1).toString(), expected.value(directory))
            << directory.toStdString();
    }
    // a.test is still live but already listed, so even pressing the button by hand must raise no
    // second question: the count of boxes stays at 1.
    page->btnMoveToListed->click();
    EXPECT_EQ(yes.seen().size(), 1);
}

TEST_F(ListingChecks, CancelDuringVerificationKeepsAndSavesTheResultsSoFar)
{
    ASSERT_TRUE(checkdata::writeDatabase(databasePath(), {}));
    // One directory that answers and ten that never do, so the run has exactly one result when it
    // is cancelled.
    QList<checkdata::Submission> submissions = {{at("a.test", "/listed"), ""}};
    for (int i = 0; i < 10; ++i)
        submissions.append({at(QStringLiteral("s%1.test").arg(i), "/stuck"), ""});
    const QString folder = checkdata::createProject(strings.projectsFolder, "Site1",
                                                    "http://example.org/", submissions);
    TfieldEditor editor;
    TProject settings(strings.refs(), &editor);
    ASSERT_TRUE(settings.LoadProject(folder, "Site1"));
    VerificationPage *page = settings.verificationPage;
    page->setCheckSetup(options, resolver);
    QSignalSpy finished(page, &VerificationPage::verificationFinished);
    page->btnVerify->click();
    // Waits for the answer that can come; cancelling earlier would leave nothing to keep.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->results.recordCount() == 1; }, 20000));
    ASSERT_TRUE(page->progressWindow());
    page->progressWindow()->btnCancel->click();
    // Ended within the click: no waiting on the stuck directories.
    ASSERT_EQ(finished.size(), 1);
    // The signal's first argument tells that the run was cancelled.
    EXPECT_TRUE(finished[0][0].toBool());
    EXPECT_FALSE(page->isRunning());
    // Read from disk, because the point is that the partial result was saved and not just shown.
    RecordTable saved;
    saved.loadFromFile(folder + VerificationResults::fileName);
    ASSERT_EQ(saved.recordCount(), 1);
    EXPECT_EQ(saved.fieldByName("result").asString(), "live");
    // A cancelled run offers no move.
    EXPECT_FALSE(gui::visibleDialogs().contains(QStringLiteral("QMessageBox")));
    // The one result is live and would be offered after a full run, so an empty table shows that
    // cancelling held the move back.
    EXPECT_EQ(settings.cdsListed.recordCount(), 0);
}

TEST_F(ListingChecks, ClosingTheProjectStopsTheRunAndKeepsItsResultsInThatProject)
{
    ASSERT_TRUE(checkdata::writeDatabase(databasePath(), {}));
    const QString folder =
        checkdata::createProject(strings.projectsFolder, "Site1", "http://example.org/",
                                 {{at("b.test", "/nolink"), ""}, {at("s.test", "/stuck"), ""}});
    TfieldEditor editor;
    TProject settings(strings.refs(), &editor);
    ASSERT_TRUE(settings.LoadProject(folder, "Site1"));
    VerificationPage *page = settings.verificationPage;
    page->setCheckSetup(options, resolver);
    page->btnVerify->click();
    // b.test has answered and s.test never will, so the run is certainly still going when the
    // project is closed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->results.recordCount() == 1; }, 20000));
    // The order inside matters: the result must reach the file before the page is emptied, or the
    // checks below would find the file without it.
    strings.state.closeProject();
    EXPECT_FALSE(page->isRunning());
    EXPECT_EQ(page->results.recordCount(), 0);
    RecordTable saved;
    saved.loadFromFile(folder + VerificationResults::fileName);
    ASSERT_EQ(saved.recordCount(), 1);
    EXPECT_EQ(saved.fieldByName("result").asString(), "notFound");
}

// A run belongs to the project it was started on: opening another project stops it, and what it
// found goes into its own project's file next to the checks kept there before.
TEST_F(ListingChecks, OpeningAnotherProjectStopsTheRunAndKeepsItsResultsInItsOwnProject)
{
    ASSERT_TRUE(checkdata::writeDatabase(databasePath(), {}));
    const QString first =
        checkdata::createProject(strings.projectsFolder, "Site1", "http://example.org/",
                                 {{at("b.test", "/nolink"), ""}, {at("s.test", "/stuck"), ""}});
    const QString second = checkdata::createProject(
        strings.projectsFolder, "Site2", "http://example.org/", {{at("c.test", "/listed"), ""}});
    // Puts one older check into the first project's file before the project is opened, to show
    // that a stopped run adds to the file and does not replace it.
    RecordTable earlier;
    VerificationResults::load(earlier, first);
    VerificationResults::keep(
        earlier, {{"http://earlier.test/", "live", {}, {}, {}, {}, {2026, 1, 5}}}, first);
    TfieldEditor editor;
    TProject settings(strings.refs(), &editor);
    ASSERT_TRUE(settings.LoadProject(first, "Site1"));
    VerificationPage *page = settings.verificationPage;
    page->setCheckSetup(options, resolver);
    page->btnVerify->click();
    // Two rows here: the older check loaded with the project and the new one for b.test. Waiting
    // for one row would end at once, before the run had found anything.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->results.recordCount() == 2; }, 20000));

    // Loads the second project while the first one's run is still waiting on the stuck directory,
    // with no close in between.
    ASSERT_TRUE(settings.LoadProject(second, "Site2"));
    EXPECT_FALSE(page->isRunning());
    EXPECT_EQ(page->results.recordCount(), 0) << "the page shows the second project's checks";
    QStringList kept;
    RecordTable saved;
    saved.loadFromFile(first + VerificationResults::fileName);
    for (int row = 0; row < saved.recordCount(); ++row)
        kept << saved.valueAt(row, 0).toString();
    // Sorted so the comparison does not depend on the order of rows in the file. The stuck
    // directory is missing because it never gave a result.
    kept.sort();
    EXPECT_EQ(kept, QStringList({at("b.test", "/nolink"), "http://earlier.test/"}));
    // Nothing was checked in the second project, so a file here would mean the first one's results
    // had gone to the wrong folder.
    EXPECT_FALSE(QFileInfo::exists(second + VerificationResults::fileName));
}

TEST_F(ListingChecks, ClosingTheProjectWindowStopsTheRunAndKeepsItsResults)
{
    ASSERT_TRUE(checkdata::writeDatabase(databasePath(), {}));
    const QString folder =
        checkdata::createProject(strings.projectsFolder, "Site1", "http://example.org/",
                                 {{at("b.test", "/nolink"), ""}, {at("s.test", "/stuck"), ""}});
    TfieldEditor editor;
    TProject settings(strings.refs(), &editor);
    ASSERT_TRUE(settings.LoadProject(folder, "Site1"));
    VerificationPage *page = settings.verificationPage;
    page->setCheckSetup(options, resolver);
    settings.show();
    page->btnVerify->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->results.recordCount() == 1; }, 20000));
    // This is the project window's own Cancel, not the one in the progress window. Leaving the
    // window must stop the run too, and keep what it found.
    settings.btnCancel->click();
    EXPECT_FALSE(settings.isVisible());
    EXPECT_FALSE(page->isRunning());
    RecordTable saved;
    saved.loadFromFile(folder + VerificationResults::fileName);
    ASSERT_EQ(saved.recordCount(), 1);
    EXPECT_EQ(saved.fieldByName("result").asString(), "notFound");
}

TEST_F(ListingChecks, NoAnswerMovesNothing)
{
    ASSERT_TRUE(checkdata::writeDatabase(databasePath(), {}));
    const QString folder = checkdata::createProject(
        strings.projectsFolder, "Site1", "http://example.org/", {{at("a.test", "/listed"), ""}});
    TfieldEditor editor;
    TProject settings(strings.refs(), &editor);
    ASSERT_TRUE(settings.LoadProject(folder, "Site1"));
    settings.verificationPage->setCheckSetup(options, resolver);
    gui::MessageBoxAnswerer no(QMessageBox::No);
    QSignalSpy finished(settings.verificationPage, &VerificationPage::verificationFinished);
    settings.verificationPage->btnVerify->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !finished.isEmpty(); }, 20000));
    // Proves that the question was really asked; without it, a run that offered nothing would pass
    // as well.
    ASSERT_TRUE(no.waitForBoxes(1));
    EXPECT_EQ(settings.cdsListed.recordCount(), 0);
    // A listed.xml without the directory is acceptable, so the test fails only if the file exists
    // and names a.test. The first half also avoids reading a file that is not there.
    EXPECT_FALSE(QFileInfo::exists(folder + "listed.xml") &&
                 testfiles::readAll(folder + "listed.xml").contains("a.test"));
}

TEST_F(ListingChecks, MenuVerificationOpensTheProjectWindowAtItsPageAndChecks)
{
    ASSERT_TRUE(checkdata::writeDatabase(databasePath(), {}));
    const QString folder = checkdata::createProject(
        strings.projectsFolder, "Site1", "http://example.org/", {{at("b.test", "/nolink"), ""}});
    TfieldEditor editor;
    TProject settings(strings.refs(), &editor);
    ASSERT_TRUE(settings.LoadProject(folder, "Site1"));
    settings.verificationPage->setCheckSetup(options, resolver);
    QSignalSpy finished(settings.verificationPage, &VerificationPage::verificationFinished);
    // Prepared before the call below, which blocks while the window is open; this function runs
    // inside that modal loop. A failed EXPECT lets it carry on to reject(), which ends the loop.
    ModalAnswer<TProject> inside([&](TProject *shown) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !finished.isEmpty(); }, 20000));
        EXPECT_EQ(shown->ProgressPages->currentWidget(), shown->verificationPage);
        shown->reject();
    });
    // Returns true although the window was left through reject(), so the result does not tell how
    // the user closed it.
    EXPECT_TRUE(settings.showModalVerification());
    EXPECT_TRUE(inside.answered());
    // No test code pressed the verify button: opening the window this way starts the run by
    // itself, and just once.
    ASSERT_EQ(finished.size(), 1);
    EXPECT_EQ(settings.verificationPage->results.recordCount(), 1);
    EXPECT_TRUE(QFileInfo::exists(folder + VerificationResults::fileName));
}

TEST_F(ListingChecks, HealthReportMarksOnlyTheCheckedDirectoriesBad)
{
    server.setResponse("/busy", "busy");
    server.setStatus("/busy", "503 Service Unavailable");
    // One directory per case: alive.test has a page with a form as its second address, gone.test
    // answers 404, unknown.test does not resolve, plain.test has a page without a form, and
    // busy.test answers 503.
    ASSERT_TRUE(checkdata::writeDatabase(databasePath(),
                                         {{at("alive.test", "/"), at("alive.test", "/submit")},
                                          {at("gone.test", "/missing")},
                                          {"http://unknown.test/"},
                                          {at("plain.test", "/nolink")},
                                          {at("busy.test", "/busy")}}));
    TDatabaseEditor manager(strings.refs(), nullptr);
    manager.setCheckSetup(options, resolver);
    ModalAnswer<TDatabaseEditor> inside([&](TDatabaseEditor *shown) {
        shown->btnHealth->click();
        // The report appears once all five directories have an outcome, so its presence also marks
        // the end of the check.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !shown->healthReport.isNull(); }, 20000));
        THealthReport *report = shown->healthReport;
        ASSERT_EQ(report->table->rowCount(), 5);
        // The dead start checked; the busy one (and the alive one) do not.
        QHash<QString, int> rowOf;
        for (int row = 0; row < 5; ++row) {
            const QTableWidgetItem *item = report->table->item(row, 0);
            rowOf.insert(item->text(), row);
            // Everything but the alive and the busy directory counts as dead, which makes 5 - 2 =
            // 3, the number the button must show.
            const bool dead =
                item->text() != at("alive.test", "/") && item->text() != at("busy.test", "/busy");
            EXPECT_EQ(item->checkState(), dead ? Qt::Checked : Qt::Unchecked)
                << item->text().toStdString();
        }
        // A 503 says the server is there but busy, so the directory is reported for a later try
        // and not offered for marking.
        EXPECT_EQ(report->table->item(rowOf[at("busy.test", "/busy")], 1)->text(), "tryLater");
        EXPECT_EQ(report->btnMarkBad->text(), "Mark 3 checked as BAD");
        // The user leaves one dead directory out with the space bar on its row.
        report->table->setFocus();
        // The space bar acts on the current cell, and the check box sits in column 0, so both the
        // row and the column must be set before the key is sent.
        report->table->setCurrentCell(rowOf[at("plain.test", "/nolink")], 0);
        QTest::keyClick(report->table, Qt::Key_Space);
        // 3 - 1 = 2: the caption follows the check boxes at once.
        EXPECT_EQ(report->btnMarkBad->text(), "Mark 2 checked as BAD");
        report->btnMarkBad->click();
        // Once the marks are written the button goes dead, so the same marks cannot be written
        // twice from this report.
        EXPECT_FALSE(report->btnMarkBad->isEnabled());
        report->close();
        shown->reject();
    });
    manager.showModalManager();
    ASSERT_TRUE(inside.answered());
    QStringList bad = badInFile();
    bad.sort();
    // plain.test is missing although it was found dead, because its box was cleared; the boxes
    // decide, not the outcomes.
    EXPECT_EQ(bad, QStringList({at("gone.test", "/missing"), "http://unknown.test/"}));
}

TEST_F(ListingChecks, MarkingBadWritesOnlyTheMarksOntoTheFileAsItIsNow)
{
    ASSERT_TRUE(checkdata::writeDatabase(
        databasePath(), {{at("alive.test", "/submit"), {}, 4}, {at("gone.test", "/missing")}}));
    TDatabaseEditor manager(strings.refs(), nullptr);
    manager.setCheckSetup(options, resolver);
    ModalAnswer<TDatabaseEditor> inside([&](TDatabaseEditor *shown) {
        // An edit the user has not saved: a new row typed into the grid.
        shown->DBNavigator1->click(DBNavigator::Insert);
        QLineEdit *cell = nullptr;
        // The editor appears inside the grid some time after the insert. Checking that its parent
        // is the grid's viewport keeps the typing out of another line edit that may have the
        // focus.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            cell = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            return cell && cell->parentWidget() == shown->DBGrid1->viewport();
        }));
        QTest::keyClicks(cell, QStringLiteral("http://unsaved.test/"));
        // Return hands the typed text from the cell editor to the table; without it the new row
        // would stay unfinished.
        QTest::keyClick(cell, Qt::Key_Return);
        // Lets queued events run before the rows are counted: 2 from the file and 1 typed make 3.
        QTest::qWait(0);
        ASSERT_EQ(shown->ClientDataSet1.recordCount(), 3);
        // Meanwhile another copy of the program adds a directory to the file.
        RecordTable other;
        DirectoryDatabase::loadForManager(other, databasePath());
        other.appendRecord({QStringLiteral("http://other-copy.test/")});
        // From here on the two sides differ: the file has the other copy's directory, the manager
        // has the unsaved one, and neither knows of the other's row.
        DirectoryDatabase::save(other, databasePath());

        shown->btnHealth->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !shown->healthReport.isNull(); }, 20000));
        // Uses the boxes as the report ticked them, with no change by the user.
        shown->healthReport->btnMarkBad->click();
        shown->healthReport->close();
        // The manager still holds its unsaved row, and shows the mark too.
        EXPECT_EQ(shown->DBGrid1->model()->rowCount(), 3);
        EXPECT_TRUE(shown->ClientDataSet1.locate("URL", "http://unsaved.test/"));
        // fieldByName() reads the current record, so the row has to be located before its flag is
        // checked.
        ASSERT_TRUE(shown->ClientDataSet1.locate("URL", at("gone.test", "/missing")));
        EXPECT_TRUE(shown->ClientDataSet1.fieldByName(DirectoryDatabase::badSite).asBoolean());
        shown->reject();
    });
    manager.showModalManager();
    ASSERT_TRUE(inside.answered());
    RecordTable saved;
    saved.loadFromFile(databasePath());
    QStringList urls;
    for (saved.first(); !saved.eof(); saved.next())
        urls << saved.fieldByName("URL").asString();
    // Shows both halves of the rule: the other copy's directory is still there, so the file was
    // not overwritten with the manager's rows, and the unsaved row is absent, so marking did not
    // save the user's edit along the way.
    EXPECT_EQ(urls, QStringList({at("alive.test", "/submit"), at("gone.test", "/missing"),
                                 "http://other-copy.test/"}));
    EXPECT_EQ(badInFile(), QStringList{at("gone.test", "/missing")});
}

TEST_F(ListingChecks, WithoutANetworkTheReportOffersNothingToMark)
{
    // No name resolves and nothing answers: the resolver maps no host at all.
    ASSERT_TRUE(checkdata::writeDatabase(databasePath(),
                                         {{"http://one.test/"}, {"https://two.test/submit"}}));
    TDatabaseEditor manager(strings.refs(), nullptr);
    manager.setCheckSetup(options, resolver);
    ModalAnswer<TDatabaseEditor> inside([&](TDatabaseEditor *shown) {
        shown->btnHealth->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !shown->healthReport.isNull(); }, 20000));
        THealthReport *report = shown->healthReport;
        ASSERT_EQ(report->table->rowCount(), 2);
        // In the report test an unresolvable host is ticked as dead, because other hosts answered
        // there. Here none did, so the same failure says nothing about the directories and the
        // boxes stay empty.
        for (int row = 0; row < 2; ++row) {
            EXPECT_EQ(report->table->item(row, 1)->text(), "noNetwork");
            EXPECT_EQ(report->table->item(row, 0)->checkState(), Qt::Unchecked);
        }
        // With no box ticked there is nothing to mark.
        EXPECT_FALSE(report->btnMarkBad->isEnabled());
        EXPECT_TRUE(report->summary->text().contains("network looks down"))
            << report->summary->text().toStdString();
        report->close();
        shown->reject();
    });
    manager.showModalManager();
    ASSERT_TRUE(inside.answered());
    // Read from the file, to be sure that a lost connection left the database without a single
    // mark.
    EXPECT_TRUE(badInFile().isEmpty());
}

TEST_F(ListingChecks, CancelInTheProgressWindowStopsAtOnceAndReportsWhatWasChecked)
{
    // Six stuck directories leave a slot free (of eight) for asking the gone one again.
    QList<checkdata::Directory> directories = {{at("alive.test", "/submit")},
                                               {at("gone.test", "/missing")}};
    // Hosts stuck0.test to stuck5.test; with the two that answer, there are eight directories in
    // all.
    for (int i = 0; i < 6; ++i)
        directories.append({at(QStringLiteral("stuck%1.test").arg(i), "/stuck")});
    ASSERT_TRUE(checkdata::writeDatabase(databasePath(), directories));
    TDatabaseEditor manager(strings.refs(), nullptr);
    manager.setCheckSetup(options, resolver);
    ModalAnswer<TDatabaseEditor> inside([&](TDatabaseEditor *shown) {
        shown->btnHealth->click();
        // The progress window is there as soon as the click returns; no waiting is needed to find
        // it.
        ASSERT_FALSE(shown->healthProgress.isNull());
        TCheckProgress *progress = shown->healthProgress;
        // Waits until both directories that can answer are counted, so the six left over are
        // exactly the stuck ones.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return progress->countLabel->text() == "2 of 8 directories checked"; }, 20000));
        progress->btnCancel->click();
        // No waiting: the report is there as soon as the click returns.
        if (shown->healthReport.isNull()) {
            // Ends the modal window before returning. A bare assertion would leave this function
            // with the manager still open, and showModalManager() would go on blocking.
            ADD_FAILURE() << "no report after Cancel";
            shown->reject();
            return;
        }
        // The report lists the two directories that were checked; the six cut short are left out
        // and not shown as failed.
        EXPECT_EQ(shown->healthReport->table->rowCount(), 2);
        // Unlike the report, the progress window may take a moment to disappear, so this check
        // lets events run for a while.
        EXPECT_TRUE(QTest::qWaitFor([&] { return shown->healthProgress.isNull(); }, 2000));
        shown->healthReport->close();
        shown->reject();
    });
    manager.showModalManager();
    ASSERT_TRUE(inside.answered());
    EXPECT_TRUE(badInFile().isEmpty()); // nothing marked without the button
}

} // namespace
