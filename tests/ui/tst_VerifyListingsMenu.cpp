// "Verify Listings" of the main window's File menu: the project window opens at its
// verification page, checks the directories the project was submitted to, and one Yes moves the
// live ones to "Listed".
#include "GuiDialogs.h"
#include "VerificationPage.h"
#include "WorkflowFixture.h"
#include "tst_windows_support.h"

#include <QAction>

using windowstest::ModalAnswer;

namespace {

// Adds nothing to the workflow fixture but a suite name of its own.
class VerifyListingsMenu : public WorkflowFixture
{
};

TEST_F(VerifyListingsMenu, ChecksFromTheMenuAndMovesTheLiveOnesToListed)
{
    writeDatabase(2);
    // Only /dir0/ is given a page with the link here, so of the two submitted directories one can
    // be found live: listed.xml ends with 1 record and verification.xml with 2.
    server.setResponse("/dir0/", "<html><body><a href='http://MY-SITE.example'>My Site</a>"
                                 "</body></html>");
    ProjectData data;
    fillSiteValues(data);
    data.cdsSubmittted.appendRecord(
        {directoryUrl(0), 0, directoryUrl(0), {}, {}, {}, QDate(2026, 1, 2)});
    data.cdsSubmittted.appendRecord(
        {directoryUrl(1), 1, directoryUrl(1), {}, {}, {}, QDate(2026, 1, 2)});
    const QString folder = createProject("Site1", data);
    startWindow();
    ASSERT_TRUE(openProject("Site1"));

    // The answerer, the spy and the modal handler must all exist before the trigger, which returns
    // only after the project window has been closed.
    gui::MessageBoxAnswerer yes(QMessageBox::Yes);
    VerificationPage *page = settings->verificationPage;
    QSignalSpy finished(page, &VerificationPage::verificationFinished);
    ModalAnswer<TProject> inside([&](TProject *shown) {
        // The check has to finish before its question can be answered, and the window is closed
        // last.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !finished.isEmpty(); }, 20000));
        EXPECT_TRUE(yes.waitForBoxes(1));
        EXPECT_EQ(shown->ProgressPages->currentWidget(), page);
        shown->reject();
    });
    window->actions().action(QStringLiteral("VerifyListings1"))->trigger();
    ASSERT_TRUE(inside.answered());

    // Read back from the project's folder, so the move is proven to be saved and not just shown.
    RecordTable listed;
    listed.loadFromFile(folder + "listed.xml");
    ASSERT_EQ(listed.recordCount(), 1);
    EXPECT_EQ(listed.fieldByName("directory_url").asString(), directoryUrl(0));
    EXPECT_EQ(listed.fieldByName("listed_on_url").asString(), directoryUrl(0));
    RecordTable kept;
    kept.loadFromFile(folder + "verification.xml");
    EXPECT_EQ(kept.recordCount(), 2);
}

TEST_F(VerifyListingsMenu, DoesNothingWithoutAProject)
{
    // The directories are there and only the project is missing, so that alone must stop the
    // command.
    writeDatabase(1);
    startWindow();
    window->actions().action(QStringLiteral("VerifyListings1"))->trigger();
    // Gives a dialog opened through a queued call the chance to appear before the check.
    QCoreApplication::processEvents();
    EXPECT_TRUE(gui::visibleDialogs().isEmpty());
}

} // namespace
