// Recording outcomes: the upsert into the result files and their saves, the queue update, the
// database flags and the statistics line.
#include "DirectoryDatabase.h"
#include "OutcomeRecorder.h"
#include "ProjectStore.h"
#include "QuorvaneError.h"
#include "TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Gives every outcome test its own project folder on disk and empty project tables, so that what
// recordOutcome leaves in memory can be compared with what it saved. The helpers read only the
// files, while the tests look at the project member for the memory side. The queue, flag and
// statistics tests further down do not need a project folder and are plain tests with tables of
// their own.
class OutcomeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp keeps the test body from running, so no test works with a
        // folder that was not created.
        ASSERT_TRUE(dir.isValid());
        folder = dir.path() + QStringLiteral("/Site1/");
        ASSERT_TRUE(QDir().mkpath(folder));
    }

    // The record of a saved result file, read back from disk.
    QVariant savedValue(const QString &file, const QString &column, int row = 0)
    {
        // A new table for each call shows only what the file holds. If the file was never written,
        // loadFromFile throws and the test fails.
        RecordTable saved;
        saved.loadFromFile(folder + file);
        return saved.valueAt(row, saved.columnIndex(column));
    }
    int savedRows(const QString &file)
    {
        RecordTable saved;
        saved.loadFromFile(folder + file);
        return saved.recordCount();
    }

    // Google Test builds a new fixture for each test, and QTemporaryDir deletes its folder when
    // destroyed, so no result file is left for the next test.
    QTemporaryDir dir;
    QString folder;
    ProjectData project;
    // A fixed date keeps the expected values independent of the day the tests run.
    const QDate day{2026, 12, 14};
};

} // namespace

TEST_F(OutcomeTest, SubmittedWritesItsFieldsAndSavesTheFile)
{
    OutcomeRecorder::recordOutcome(project, folder, Outcome::Submitted,
                                   {QStringLiteral("dir.example"), QStringLiteral("4"),
                                    QStringLiteral("http://dir.example/thanks.php"), day});
    ASSERT_EQ(savedRows(QStringLiteral("submitted.xml")), 1);
    const QString f = QStringLiteral("submitted.xml");
    EXPECT_EQ(savedValue(f, QStringLiteral("directory_url")), QStringLiteral("dir.example"));
    // The PR is passed as the text "4" and compares equal to the number 4 after saving and
    // loading.
    EXPECT_EQ(savedValue(f, QStringLiteral("directory_PR")), 4);
    // The outcome carries no title, so the address stands in for it.
    EXPECT_EQ(savedValue(f, QStringLiteral("directory_title")), QStringLiteral("dir.example"));
    EXPECT_EQ(savedValue(f, QStringLiteral("submitted_on_url")),
              QStringLiteral("http://dir.example/thanks.php"));
    EXPECT_EQ(savedValue(f, QStringLiteral("date")), day);
    // Columns the outcome does not fill stay without a value: the variant is invalid, not an empty
    // string.
    EXPECT_FALSE(savedValue(f, QStringLiteral("submitted_title")).isValid());
    EXPECT_FALSE(savedValue(f, QStringLiteral("submitted_description")).isValid());
}

TEST_F(OutcomeTest, RecordingAgainUpdatesTheRowOfThatExactAddress)
{
    using OutcomeRecorder::recordOutcome;
    // The first two addresses differ only in the case of one letter and must give two rows. The
    // third call repeats the first address, so it changes that row from u1 to u3 and adds none.
    recordOutcome(project, folder, Outcome::Listed,
                  {QStringLiteral("a.example"), QStringLiteral("1"), QStringLiteral("u1"), day});
    recordOutcome(project, folder, Outcome::Listed,
                  {QStringLiteral("A.example"), QStringLiteral("2"), QStringLiteral("u2"), day});
    recordOutcome(
        project, folder, Outcome::Listed,
        {QStringLiteral("a.example"), QStringLiteral("3"), QStringLiteral("u3"), day.addDays(1)});
    const QString f = QStringLiteral("listed.xml");
    ASSERT_EQ(savedRows(f), 2);
    EXPECT_EQ(project.cdsListed.recordCount(), 2);
    // The row of "a.example" is the one updated; the other keeps its values.
    const int row =
        savedValue(f, QStringLiteral("directory_url"), 0).toString() == u"a.example" ? 0 : 1;
    EXPECT_EQ(savedValue(f, QStringLiteral("listed_on_url"), row), QStringLiteral("u3"));
    EXPECT_EQ(savedValue(f, QStringLiteral("directory_PR"), row), 3);
    EXPECT_EQ(savedValue(f, QStringLiteral("date"), row), day.addDays(1));
    // With exactly two rows asserted above, 1 - row is the index of the other one, whichever order
    // the file has.
    EXPECT_EQ(savedValue(f, QStringLiteral("listed_on_url"), 1 - row), QStringLiteral("u2"));
}

TEST_F(OutcomeTest, BadSiteWritesOnlyAddressAndDate)
{
    // A PR and a page address are passed here too, yet error_comments must stay without a value.
    OutcomeRecorder::recordOutcome(project, folder, Outcome::BadSite,
                                   {QStringLiteral("bad.example"), QStringLiteral("7"),
                                    QStringLiteral("http://elsewhere/"), day});
    const QString f = QStringLiteral("errors.xml");
    ASSERT_EQ(savedRows(f), 1);
    EXPECT_EQ(savedValue(f, QStringLiteral("wrong_url")), QStringLiteral("bad.example"));
    EXPECT_EQ(savedValue(f, QStringLiteral("date")), day);
    EXPECT_FALSE(savedValue(f, QStringLiteral("error_comments")).isValid());
    // An outcome saves the file of its own kind and does not create the others.
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("submitted.xml")));
}

// Without a project folder the file would land in the working folder.
TEST_F(OutcomeTest, NoProjectFolderIsRefusedAndNothingChanges)
{
    const QString workingFolder = QDir::currentPath();
    // The temporary folder becomes the working folder, so a file written to a relative path would
    // land where the last check looks for it.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    EXPECT_THROW(OutcomeRecorder::recordOutcome(
                     project, QString(), Outcome::Submitted,
                     {QStringLiteral("x.example"), QStringLiteral("1"), QStringLiteral("u"), day}),
                 QuorvaneError);
    // The working folder belongs to the whole process, so it is put back before the checks.
    // EXPECT_THROW does not leave the test when it fails, so this line is still reached.
    QDir::setCurrent(workingFolder);
    // The refusal comes before the table is touched, in contrast to a failed save, which leaves
    // the row in memory.
    EXPECT_EQ(project.cdsSubmittted.recordCount(), 0);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("submitted.xml"))));
}

TEST_F(OutcomeTest, FailedSaveThrowsAndKeepsThePostedRowInMemory)
{
    const QString missing = dir.path() + QStringLiteral("/Gone/");
    EXPECT_THROW(OutcomeRecorder::recordOutcome(
                     project, missing, Outcome::Submitted,
                     {QStringLiteral("x.example"), QStringLiteral("1"), QStringLiteral("u"), day}),
                 QuorvaneError);
    EXPECT_EQ(project.cdsSubmittted.recordCount(), 1);
    // Browse means the row was posted and no edit is left open, so the table can be used again
    // after the error.
    EXPECT_EQ(project.cdsSubmittted.state(), RecordTable::State::Browse);

    // A file standing where the project folder should be.
    const QString fileNotFolder = dir.path() + QStringLiteral("/File");
    ASSERT_TRUE(testfiles::writeAll(fileNotFolder, "x"));
    EXPECT_THROW(OutcomeRecorder::recordOutcome(project, fileNotFolder, Outcome::BadSite,
                                                {QStringLiteral("x.example"), {}, {}, day}),
                 QuorvaneError);
}

TEST(OutcomeQueue, RemovesTheFirstMatchingRowAndReportsTheCount)
{
    RecordTable queue;
    queue.loadFromFile(testfiles::fixturePath(QStringLiteral("forms/directories.xml")));
    queue.setLogChanges(false);
    for (const char *url : {"a", "b", "a", "c"})
        queue.appendRecord({QString::fromLatin1(url)});

    // From a, b, a, c only the first a goes, leaving b, a, c and a count of 3.
    EXPECT_EQ(OutcomeRecorder::removeFromQueue(queue, QStringLiteral("a")),
              QStringLiteral("Directories (3)"));
    EXPECT_EQ(queue.rawTextAt(0, 0), QStringLiteral("b"));
    EXPECT_EQ(queue.rawTextAt(1, 0), QStringLiteral("a"));
    // The queue is matched by exact case: "B" does not remove "b", and the caption still reports 3
    // rows.
    EXPECT_EQ(OutcomeRecorder::removeFromQueue(queue, QStringLiteral("B")),
              QStringLiteral("Directories (3)"));
}

TEST(DirectoryFlags, FlagGoesToTheNamedDirectoryAndAFailedSaveChangesNothing)
{
    testfiles::TempProgramFolder program(false);
    RecordTable db;
    db.loadFromFile(testfiles::fixturePath(QStringLiteral("forms/directories.xml")));
    db.appendRecord({QStringLiteral("a.example")});
    db.appendRecord({QStringLiteral("b.example")});
    db.setLogChanges(false);
    db.setRecNo(1); // the table's cursor is on another directory

    // The cursor stands on a.example while the flag is meant for b.example, so the row has to be
    // found by its address and not taken from the cursor.
    OutcomeRecorder::setDirectoryFlag(db, QStringLiteral("b.example"), DirectoryDatabase::badSite,
                                      program.path());
    RecordTable saved;
    saved.loadFromFile(program.filePath(QStringLiteral("dBase.xml")));
    // valueAt counts rows from 0 and setRecNo from 1, so row 1 here is b.example, the second
    // record.
    EXPECT_EQ(saved.valueAt(1, saved.columnIndex(DirectoryDatabase::badSite)), true);
    EXPECT_FALSE(saved.valueAt(0, saved.columnIndex(DirectoryDatabase::badSite)).toBool());
    // Setting the flag must leave the cursor where the caller had it.
    EXPECT_EQ(db.fieldByName(QStringLiteral("URL")).asString(), QStringLiteral("a.example"));
    EXPECT_EQ(db.valueAt(1, db.columnIndex(DirectoryDatabase::badSite)), true);

    // A plain file used as a folder makes the save fail, as nothing can be created below it.
    const QString notAFolder = program.filePath(QStringLiteral("file"));
    ASSERT_TRUE(testfiles::writeAll(notAFolder, "x"));
    EXPECT_THROW(OutcomeRecorder::setDirectoryFlag(db, QStringLiteral("a.example"),
                                                   DirectoryDatabase::loginRequired,
                                                   notAFolder + QLatin1Char('/')),
                 QuorvaneError);
    // The cursor is still on a.example, so this reads the very flag whose save failed. It must not
    // stay set in memory, whereas recordOutcome keeps its row after a failed save.
    EXPECT_FALSE(db.fieldByName(DirectoryDatabase::loginRequired).asBoolean());
}

TEST(Statistics, CountsTheThreeResultTables)
{
    ProjectData project;
    EXPECT_EQ(OutcomeRecorder::statisticsText(project),
              QStringLiteral(" Submitted: 0  Listed: 0  Bad: 0  Total processed: 0"));
    for (int i = 0; i < 3; ++i)
        project.cdsSubmittted.appendRecord({QStringLiteral("s%1").arg(i)});
    for (int i = 0; i < 2; ++i)
        project.cdsListed.appendRecord({QStringLiteral("l%1").arg(i)});
    project.cdsErrors.appendRecord({QStringLiteral("e")});
    // The total is the sum of the three tables: 3 + 2 + 1 = 6.
    EXPECT_EQ(OutcomeRecorder::statisticsText(project),
              QStringLiteral(" Submitted: 3  Listed: 2  Bad: 1  Total processed: 6"));
}
