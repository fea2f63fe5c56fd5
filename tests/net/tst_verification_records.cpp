// verification.xml survives a reopen, and moving Live results to "Listed" writes listed.xml
// with the record the "Listed" button writes.
#include "CheckTestData.h"
#include "DirectoryDatabase.h"
#include "OutcomeRecorder.h"
#include "ProjectStore.h"
#include "TestFiles.h"
#include "VerificationRecords.h"

#include <gtest/gtest.h>

using namespace testfiles;

namespace {

VerifyResult result(const QString &directory, VerifyResult::Status status, const QDate &date)
{
    VerifyResult r;
    r.directoryUrl = directory;
    r.status = status;
    r.checked = date;
    if (status == VerifyResult::Status::Live) {
        r.foundOn = QUrl(directory + QStringLiteral("cat/page2.html"));
        // The euro sign does not exist in Latin-1, so a store that narrowed the text to that
        // character set would fail the comparison after the reopen.
        r.anchorText = QStringLiteral("Caf\u00e9 \u20ac site");
        r.rel = QStringLiteral("nofollow");
    } else if (status == VerifyResult::Status::Error) {
        r.reason = QStringLiteral("HTTP 503");
    }
    return r;
}

// Each step works on a RecordTable of its own, so whatever a later step sees has come from the
// project folder and not from memory.
TEST(VerificationRecords, ResultsSurviveAReopenAndANewCheckReplacesTheOld)
{
    TempProgramFolder folder;
    // Only a.test is a submission of this project; the result for b.test is kept all the same.
    const QString project = checkdata::createProject(
        folder.filePath("PROJECTS"), "p", "http://example.org/", {{"http://a.test/", ""}});
    ASSERT_FALSE(project.isEmpty());
    {
        RecordTable table;
        VerificationResults::load(table, project);
        EXPECT_EQ(table.recordCount(), 0);
        VerificationRecords::keep(
            table,
            {result("http://a.test/", VerifyResult::Status::Error, {2026, 3, 1}),
             result("http://b.test/", VerifyResult::Status::NotFound, {2026, 3, 1})},
            project);
    }
    {
        // This run brings a.test alone. The row of b.test has to stay as it was, so keep() must
        // merge by directory and not write just the results it is given.
        RecordTable table;
        VerificationResults::load(table, project);
        VerificationRecords::keep(
            table, {result("http://a.test/", VerifyResult::Status::Live, {2026, 3, 9})}, project);
    }
    RecordTable reopened;
    VerificationResults::load(reopened, project);
    // Three results went in, two in the first run and one in the second, but the second a.test
    // replaced the first, which leaves two rows.
    ASSERT_EQ(reopened.recordCount(), 2);
    ASSERT_TRUE(reopened.locate("directory_url", "http://a.test/"));
    EXPECT_EQ(reopened.fieldByName("result").asString(), "live");
    EXPECT_EQ(reopened.fieldByName("found_on_url").asString(), "http://a.test/cat/page2.html");
    EXPECT_EQ(reopened.fieldByName("anchor_text").asString(),
              QStringLiteral("Caf\u00e9 \u20ac site"));
    EXPECT_EQ(reopened.fieldByName("rel").asString(), "nofollow");
    // The replaced row held "HTTP 503". A Live result has no reason, so the old text must be
    // cleared along with the other changes.
    EXPECT_EQ(reopened.fieldByName("reason").asString(), "");
    EXPECT_EQ(reopened.fieldByName("date").asDate(), QDate(2026, 3, 9));
    ASSERT_TRUE(reopened.locate("directory_url", "http://b.test/"));
    EXPECT_EQ(reopened.fieldByName("result").asString(), "notFound");
    EXPECT_EQ(reopened.fieldByName("date").asDate(), QDate(2026, 3, 1));
}

// An address longer than the column is kept cut, and each new check replaces that row.
TEST(VerificationRecords, AnAddressLongerThanItsColumnKeepsOneRow)
{
    TempProgramFolder folder;
    // 17 characters of prefix, 1100 letters and a slash make 1118 characters.
    const QString longAddress =
        QStringLiteral("http://long.test/") + QString(1100, QLatin1Char('a')) + QLatin1Char('/');
    const QString project = checkdata::createProject(folder.filePath("PROJECTS"), "p",
                                                     "http://example.org/", {{longAddress, ""}});
    ASSERT_FALSE(project.isEmpty());
    // Every pass reads the table again, so from the second one on the full address has to be
    // matched with its stored, cut form. A plain comparison of the two would miss and leave three
    // rows. The pass number is also the day of the check, so the surviving row shows which pass
    // wrote it.
    for (int run = 1; run <= 3; ++run) {
        RecordTable table;
        VerificationResults::load(table, project);
        VerificationRecords::keep(
            table, {result(longAddress, VerifyResult::Status::NotFound, {2026, 3, run})}, project);
    }
    RecordTable reopened;
    VerificationResults::load(reopened, project);
    ASSERT_EQ(reopened.recordCount(), 1);
    // The row is reached by position, because the stored address is no longer equal to
    // longAddress.
    reopened.first();
    EXPECT_EQ(reopened.fieldByName("date").asDate(), QDate(2026, 3, 3));
}

// Two projects start with the same submissions. One takes the path through moveToListed(), the
// other through recordOutcome(), and the two listed.xml files are then compared byte for byte.
TEST(VerificationRecords, MovingToListedWritesWhatTheListedButtonWrites)
{
    TempProgramFolder folder;
    const QString db = folder.filePath("dBase.xml");
    // The ranks differ, 4 and 6, so a record that took its rank from the wrong directory would
    // show.
    ASSERT_TRUE(
        checkdata::writeDatabase(db, {{"http://a.test/", "", 4}, {"http://b.test/", "", 6}}));
    RecordTable directories;
    DirectoryDatabase::loadForMainWindow(directories, db);
    const QList<checkdata::Submission> submitted = {{"http://a.test/", "http://a.test/add"},
                                                    {"http://b.test/", "http://b.test/add"}};
    const QString moved = checkdata::createProject(folder.filePath("PROJECTS"), "moved",
                                                   "http://example.org/", submitted);
    const QString clicked = checkdata::createProject(folder.filePath("PROJECTS"), "clicked",
                                                     "http://example.org/", submitted);
    ASSERT_FALSE(moved.isEmpty());
    ASSERT_FALSE(clicked.isEmpty());
    // One fixed date goes to both paths; otherwise the files could differ by the day alone.
    const QDate today(2026, 4, 5);

    // The results: a is live and b is not; b.test is listed already, so only a moves.
    RecordTable results;
    VerificationResults::load(results, moved);
    VerificationRecords::keep(results,
                              {result("http://a.test/", VerifyResult::Status::Live, today),
                               result("http://b.test/", VerifyResult::Status::NotFound, today)},
                              moved);
    ProjectData movedData;
    ProjectStore::loadProject(moved, movedData);
    // A result qualifies when it is Live and its directory has no listing in movedData. The
    // NotFound result of b.test therefore stays out.
    const auto toMove = VerificationRecords::liveNotListed(results, movedData);
    ASSERT_EQ(toMove.size(), 1);
    VerificationRecords::moveToListed(movedData, moved, directories, toMove, today);

    // What the button records for the same directory shown at the same page.
    ProjectData clickedData;
    ProjectStore::loadProject(clicked, clickedData);
    // Finding the address also makes it the table's current row, which the "PR" read below depends
    // on.
    ASSERT_TRUE(DirectoryDatabase::findByAddress(directories, "http://a.test/"));
    OutcomeRecorder::recordOutcome(clickedData, clicked, Outcome::Listed,
                                   {"http://a.test/", directories.fieldByName("PR").asString(),
                                    "http://a.test/cat/page2.html", today});

    const QByteArray listed = readAll(moved + "listed.xml");
    // Two empty reads would compare equal, so the content is checked first.
    ASSERT_FALSE(listed.isEmpty());
    EXPECT_EQ(listed, readAll(clicked + "listed.xml"));
    RecordTable reread;
    reread.loadFromFile(moved + "listed.xml");
    // Equal bytes show only that both paths agree; reading the file back shows that the record
    // itself is right.
    ASSERT_EQ(reread.recordCount(), 1);
    EXPECT_EQ(reread.fieldByName("directory_PR").asInteger(), 4);
    EXPECT_EQ(reread.fieldByName("listed_on_url").asString(), "http://a.test/cat/page2.html");
    // Moved once: nothing is left to move.
    EXPECT_TRUE(VerificationRecords::liveNotListed(results, movedData).isEmpty());
}

} // namespace
