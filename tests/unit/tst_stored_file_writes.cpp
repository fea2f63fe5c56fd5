// Writes of stored files that start from what is on disk now: single-directory changes of
// dBase.xml by URL, the database manager's row merge, outcomes and verification results recorded
// by two holders of the same project, and the lock that makes writers take turns.
#include "DirectoryDatabase.h"
#include "DirectoryDatabaseUpdates.h"
#include "OutcomeRecorder.h"
#include "ProjectStore.h"
#include "RowMerge.h"
#include "StoredFileLock.h"
#include "TestErrors.h"
#include "TestFiles.h"
#include "VerificationResults.h"

#include <QCoreApplication>
#include <QDir>
#include <QLockFile>
#include <QSysInfo>
#include <gtest/gtest.h>

using testfiles::errorOf;

namespace {

// Spelled as the fixture stores them, because urlsOnDisk() is compared with them as plain text:
// alpha has no slash at its end, the others do.
const QString alpha = QStringLiteral("http://alpha.example");
const QString badTwo = QStringLiteral("http://bad-two.example/");
const QString plain = QStringLiteral("http://plain.example/");
const QString login = QStringLiteral("http://login.example/");

class DirectoryFileTest : public ::testing::Test
{
protected:
    // Gives each test its own copy of the fixture, so that it can be written to. A test with
    // several cases calls this again to put the file back.
    void SetUp() override
    {
        ASSERT_TRUE(testfiles::writeAll(path, testfiles::readAll(testfiles::fixturePath(
                                                  QStringLiteral("internal/dBase.xml")))));
    }

    // Loads the file anew instead of asking a table held by the test, and keeps the order of its
    // rows; the addresses are in column 0.
    QStringList urlsOnDisk() const
    {
        RecordTable table;
        table.loadFromFile(path);
        QStringList urls;
        for (int row = 0; row < table.recordCount(); ++row)
            urls << table.rawTextAt(row, 0);
        return urls;
    }

    // The search leaves the table on the row it finds and the field is read from there. An absent
    // directory gives a marker, so it cannot pass for an empty column.
    QString onDisk(const QString &url, const QString &column) const
    {
        RecordTable table;
        table.loadFromFile(path);
        if (!DirectoryDatabase::findByAddress(table, url))
            return QStringLiteral("<no such directory>");
        return table.fieldByName(column).asString();
    }

    // Changes only the table in memory. The ASSERT leaves just this helper, so the calling test
    // runs on after a failed search.
    static void setColumn(RecordTable &table, const QString &url, const QString &column,
                          const QVariant &value)
    {
        ASSERT_TRUE(DirectoryDatabase::findByAddress(table, url));
        table.writeCurrent([&] { table.fieldByName(column).setValue(value); });
    }

    // Makes the change that updateDirectory() applies to the wanted directory; the change writes
    // the current row and looks for none itself. Both texts are captured by copy, as the function
    // returned outlives the parameters.
    static auto writeColumn(const QString &column, const QString &value)
    {
        return [=](RecordTable &directory) {
            directory.writeCurrent([&] { directory.fieldByName(column).setValue(value); });
        };
    }

    // Has to stand before path, which is computed from it when the fixture is constructed.
    testfiles::TempProgramFolder folder{false};
    QString path = folder.filePath(DirectoryDatabase::fileName);
};

} // namespace

// The stale-table fault: a window holds the table it read, the manager meanwhile removes one
// directory and adds another, then the window changes one directory.
TEST_F(DirectoryFileTest, AChangeByUrlKeepsWhatOthersWroteAndRefreshesTheTableHeld)
{
    RecordTable window;
    DirectoryDatabase::loadForMainWindow(window, path);
    ASSERT_TRUE(DirectoryDatabase::findByAddress(window, plain)); // the window's cursor

    RecordTable manager;
    DirectoryDatabase::loadForManager(manager, path);
    // The state the manager started from. saveMerged() gets it next to the edited table, to tell
    // the manager's own removal and addition from rows that differ because the file has moved on.
    RecordTable asRead;
    asRead.copyFrom(manager);
    ASSERT_TRUE(DirectoryDatabase::findByAddress(manager, badTwo));
    manager.remove();
    manager.appendRecord({QStringLiteral("http://new.example/"), QStringLiteral("New"), 4});
    DirectoryDatabase::saveMerged(path, asRead, manager);

    // The window's table still lists badTwo and lacks the new directory; written out whole it
    // would undo the manager's save. So the change has to be made to the rows as the file has
    // them.
    DirectoryDatabase::updateDirectory(path, window, alpha,
                                       writeColumn(QStringLiteral("_Title"), "title"));
    EXPECT_EQ(urlsOnDisk(),
              QStringList({alpha, "http://bad-one.example/", login, plain, "http://new.example/"}));
    EXPECT_EQ(onDisk(alpha, "_Title"), "title");
    EXPECT_EQ(onDisk(plain, "_Title"), "") << "the row the table's cursor was on is untouched";
    // The table held now is the file, its cursor still on the directory it was on.
    EXPECT_EQ(window.recordCount(), 5);
    // The update went to alpha, yet the cursor is still on plain. This has to be checked before
    // the next search, which moves it.
    EXPECT_EQ(window.fieldByName("URL").asString(), plain);
    ASSERT_TRUE(DirectoryDatabase::findByAddress(window, alpha));
    EXPECT_EQ(window.fieldByName("_Title").asString(), "title");
    EXPECT_FALSE(DirectoryDatabase::findByAddress(window, badTwo));

    // A directory the file no longer holds is refused by name, and nothing is written.
    const QByteArray before = testfiles::readAll(path);
    const QString refusal = errorOf([&] {
        DirectoryDatabase::updateDirectory(path, window, badTwo,
                                           writeColumn(QStringLiteral("_Title"), "x"));
    });
    EXPECT_TRUE(refusal.contains(badTwo) && refusal.contains(QDir::toNativeSeparators(path)))
        << refusal.toStdString();
    EXPECT_EQ(testfiles::readAll(path), before);
}

TEST_F(DirectoryFileTest, AFlagGoesToTheDirectoryNamedNotToTheCurrentRow)
{
    RecordTable window;
    DirectoryDatabase::loadForMainWindow(window, path);
    // Record numbers start at 1. With the cursor on alpha, a flag written to the current row would
    // show up there instead of at plain.
    window.setRecNo(1); // alpha
    OutcomeRecorder::setDirectoryFlag(window, plain, DirectoryDatabase::loginRequired,
                                      folder.path());
    EXPECT_EQ(onDisk(plain, DirectoryDatabase::loginRequired), "True");
    EXPECT_EQ(onDisk(alpha, DirectoryDatabase::loginRequired), "False");
    EXPECT_EQ(window.fieldByName("URL").asString(), alpha);
}

TEST_F(DirectoryFileTest, ManagerSaveMergesRowByRowWithTheFileAsItIsNow)
{
    RecordTable asRead;
    DirectoryDatabase::loadForManager(asRead, path);
    RecordTable manager;
    manager.copyFrom(asRead);
    setColumn(manager, alpha, "Title", "Alpha renamed");
    ASSERT_TRUE(DirectoryDatabase::findByAddress(manager, badTwo));
    manager.remove();
    manager.appendRecord({QStringLiteral("http://mine.example/")});

    // Meanwhile another writer changed another row and added one.
    RecordTable other;
    DirectoryDatabase::loadForMainWindow(other, path);
    DirectoryDatabase::updateDirectory(path, other, plain,
                                       writeColumn(QStringLiteral("_Email"), "mail"));
    DirectoryDatabase::updateFile(path, other, [](RecordTable &onDisk) {
        onDisk.appendRecord({QStringLiteral("http://theirs.example/")});
    });

    DirectoryDatabase::saveMerged(path, asRead, manager);
    // The file's rows come first in their order, with badTwo gone, and the row added here goes
    // last, after the one the other writer added.
    EXPECT_EQ(urlsOnDisk(), QStringList({alpha, "http://bad-one.example/", login, plain,
                                         "http://theirs.example/", "http://mine.example/"}));
    EXPECT_EQ(onDisk(alpha, "Title"), "Alpha renamed");
    EXPECT_EQ(onDisk(plain, "_Email"), "mail") << "a row not touched here keeps the file's version";
}

TEST_F(DirectoryFileTest, ManagerSaveRefusesARowChangedOnBothSidesAndWritesNothing)
{
    struct Case
    {
        const char *name;
        std::function<void(RecordTable &)> here;
        std::function<void(RecordTable &)> there;
    };
    const auto rename = [](const QString &title) {
        return [=](RecordTable &t) { setColumn(t, alpha, "Title", title); };
    };
    const auto removeAlpha = [](RecordTable &t) {
        ASSERT_TRUE(DirectoryDatabase::findByAddress(t, alpha));
        t.remove();
    };
    const QList<Case> cases = {
        {"changed on both sides", rename("here"), rename("there")},
        {"changed here, removed there", rename("here"), removeAlpha},
        {"removed here, changed there", removeAlpha, rename("there")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs the fixture back: the second leaves a file without alpha, and the
        // removal in the third would then fail to find it.
        SetUp();
        RecordTable asRead;
        DirectoryDatabase::loadForManager(asRead, path);
        RecordTable manager;
        manager.copyFrom(asRead);
        c.here(manager);
        RecordTable other;
        DirectoryDatabase::loadForMainWindow(other, path);
        DirectoryDatabase::updateFile(path, other, c.there);
        // Taken after the other writer's change, so the comparison at the end shows that the
        // refused save left that change in place.
        const QByteArray theirs = testfiles::readAll(path);

        try {
            DirectoryDatabase::saveMerged(path, asRead, manager);
            ADD_FAILURE() << "saved over a row changed on disk";
        } catch (const ChangedOnDisk &refusal) {
            EXPECT_TRUE(refusal.message().contains(QDir::toNativeSeparators(path)))
                << refusal.message().toStdString();
            EXPECT_TRUE(refusal.message().contains(alpha));
        }
        EXPECT_EQ(testfiles::readAll(path), theirs);
    }
}

TEST_F(DirectoryFileTest, AWriterWaitsForTheLockAndTellsWhoHoldsItWhenItDoesNotEnd)
{
    // Plays the other program: a second lock object on the same path is shut out even within one
    // process.
    QLockFile other(StoredFileLock::lockPathOfFile(path));
    ASSERT_TRUE(other.tryLock(0));
    const QByteArray before = testfiles::readAll(path);
    try {
        const StoredFileLock lock = StoredFileLock::forFile(path, 200);
        ADD_FAILURE() << "took a lock another holder has";
    } catch (const StoredFileBusy &busy) {
        EXPECT_TRUE(busy.message().contains(QDir::toNativeSeparators(path)))
            << busy.message().toStdString();
    }
    EXPECT_EQ(testfiles::readAll(path), before);
    other.unlock();
    // With the holder gone the same call succeeds, so it was the lock and nothing about the path
    // that stopped it before.
    EXPECT_NO_THROW(StoredFileLock::forFile(path, 200));
}

TEST_F(DirectoryFileTest, ALockLeftByAProgramThatEndedIsTakenOver)
{
    // The lock file as QLockFile writes it, for a process that no longer runs.
    ASSERT_TRUE(testfiles::writeAll(StoredFileLock::lockPathOfFile(path),
                                    "4194000\n" + QCoreApplication::applicationName().toUtf8() +
                                        "\n" + QSysInfo::machineHostName().toUtf8() + "\n"));
    // The lock file names this host, since QLockFile can tell whether a process still runs only on
    // its own machine. The update below has to get past the file without anyone deleting it first.
    RecordTable window;
    DirectoryDatabase::loadForMainWindow(window, path);
    DirectoryDatabase::updateDirectory(path, window, alpha,
                                       writeColumn(QStringLiteral("_Title"), "taken over"));
    EXPECT_EQ(onDisk(alpha, "_Title"), "taken over");
}

TEST(DirectoryOfPage, FindsTheDirectoryWhoseAddressThePageShows)
{
    RecordTable table;
    table.loadFromFile(testfiles::fixturePath(QStringLiteral("internal/dBase.xml")));
    struct Case
    {
        QString page;
        QString directory;
    };
    // The result is the address as the table stores it, not as the page spells it: with or without
    // the slash at the end, or in other letter case, alpha comes back the same. Another page of
    // the site does not count unless it is the SubmitLink, and no match gives an empty string.
    const QList<Case> cases = {
        {alpha, alpha},
        {QStringLiteral("http://alpha.example/"), alpha},
        {QStringLiteral("HTTP://Alpha.Example"), alpha},
        {QStringLiteral("http://alpha.example/old.php"), alpha}, // its SubmitLink
        {QStringLiteral("http://plain.example"), plain},
        {QStringLiteral("http://alpha.example/other.php"), QString()},
        {QStringLiteral("about:blank"), QString()},
        {QString(), QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DirectoryDatabase::directoryOfPage(table, c.page), c.directory)
            << c.page.toStdString();
}

namespace {

class ProjectFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ProjectData data;
        ProjectStore::resetForNewProject(data);
        // The folder returned has to end in a slash, as the tests join file names to it directly.
        project = ProjectStore::createProject(projects.path(), QStringLiteral("Site"), data);
    }

    QStringList column(const QString &file, const QString &name) const
    {
        RecordTable table;
        table.loadFromFile(project + file);
        QStringList values;
        for (int row = 0; row < table.recordCount(); ++row)
            values << table.valueAt(row, table.columnIndex(name)).toString();
        // Sorted, so tests compare which values are there and not the order of rows. Two columns
        // read this way no longer pair up row by row.
        values.sort();
        return values;
    }

    QTemporaryDir projects;
    QString project;
    const QDate day{2026, 12, 14};
};

} // namespace

// Two windows (or a window and the command line) hold the same project: each records outcomes
// from the tables it read, and neither loses the other's rows.
TEST_F(ProjectFilesTest, OutcomesRecordedByTwoHoldersOfTheProjectAreAllKept)
{
    // Both are loaded while the project has no results, and neither is loaded again. After a and b
    // are written, first may still hold only a; recording c has to start from the file's two rows,
    // which gives three, and bring b into first's table as well.
    ProjectData first, second;
    ProjectStore::loadProject(project, first);
    ProjectStore::loadProject(project, second);
    for (const Outcome outcome : {Outcome::Submitted, Outcome::Listed, Outcome::BadSite}) {
        OutcomeRecorder::recordOutcome(first, project, outcome, {"http://a.test/", "1", "u", day});
        OutcomeRecorder::recordOutcome(second, project, outcome, {"http://b.test/", "2", "u", day});
        OutcomeRecorder::recordOutcome(first, project, outcome, {"http://c.test/", "3", "u", day});
        // Bad sites keep the address in a column of another name.
        const QString key = outcome == Outcome::BadSite ? "wrong_url" : "directory_url";
        const QString file = OutcomeRecorder::resultFileName(outcome);
        EXPECT_EQ(column(file, key),
                  QStringList({"http://a.test/", "http://b.test/", "http://c.test/"}))
            << file.toStdString();
        EXPECT_EQ(OutcomeRecorder::resultTable(first, outcome).recordCount(), 3)
            << "the table shows what the file holds";
    }
}

TEST_F(ProjectFilesTest, VerificationChecksKeptByTwoRunsAreAllKept)
{
    RecordTable first, second; // both read before either kept anything
    VerificationResults::load(first, project);
    VerificationResults::load(second, project);
    VerificationResults::keep(first, {{"http://a.test/", "live", {}, {}, {}, {}, day}}, project);
    VerificationResults::keep(second, {{"http://b.test/", "notFound", {}, {}, {}, {}, day}},
                              project);
    // The second check of the same address replaces the first: live gives way to error, and the
    // file stays at two rows.
    VerificationResults::keep(first, {{"http://a.test/", "error", {}, {}, {}, {}, day}}, project);
    EXPECT_EQ(column(VerificationResults::fileName, "directory_url"),
              QStringList({"http://a.test/", "http://b.test/"}));
    EXPECT_EQ(column(VerificationResults::fileName, "result"), QStringList({"error", "notFound"}));
}

// The project window saves the whole project from the tables it read; outcomes recorded since
// by another holder stay, and its own deletion of a result goes through.
TEST_F(ProjectFilesTest, SavingTheProjectKeepsOutcomesRecordedMeanwhile)
{
    // Puts two results into the file before window reads it, so that window knows both and can
    // delete one.
    ProjectData before;
    ProjectStore::loadProject(project, before);
    OutcomeRecorder::recordOutcome(before, project, Outcome::Submitted,
                                   {"http://old.test/", "1", "u", day});
    OutcomeRecorder::recordOutcome(before, project, Outcome::Submitted,
                                   {"http://gone.test/", "1", "u", day});
    ProjectData window;
    ProjectStore::loadProject(project, window);
    ProjectData other;
    ProjectStore::loadProject(project, other);
    // Recorded after window was loaded, so window's table has no row for it. The save below must
    // not take that for a deletion.
    OutcomeRecorder::recordOutcome(other, project, Outcome::Submitted,
                                   {"http://new.test/", "2", "u", day});

    ASSERT_TRUE(window.cdsSubmittted.locate("directory_url", "http://gone.test/"));
    window.cdsSubmittted.remove();
    ProjectStore::saveProject(project, window);
    EXPECT_EQ(column("submitted.xml", "directory_url"),
              QStringList({"http://new.test/", "http://old.test/"}));
    EXPECT_EQ(window.cdsSubmittted.recordCount(), 2) << "the window shows what was saved";

    // A result changed here and in the file is refused by the file's name.
    ProjectData stale;
    ProjectStore::loadProject(project, stale);
    // The same address is recorded again, which replaces its row: submitted_on_url goes from u to
    // there in the file, while stale still has u as its starting point.
    OutcomeRecorder::recordOutcome(other, project, Outcome::Submitted,
                                   {"http://old.test/", "5", "there", day});
    ASSERT_TRUE(stale.cdsSubmittted.locate("directory_url", "http://old.test/"));
    stale.cdsSubmittted.writeCurrent(
        [&] { stale.cdsSubmittted.fieldByName("submitted_on_url").setValue("here"); });
    // stale has here, the file has there and both began as u, so neither can be taken over the
    // other.
    const QString refusal = errorOf([&] { ProjectStore::saveProject(project, stale); });
    EXPECT_TRUE(refusal.contains(QDir::toNativeSeparators(project + "submitted.xml")))
        << refusal.toStdString();
    EXPECT_EQ(column("submitted.xml", "submitted_on_url"), QStringList({"there", "u"}));
}
