// Putting what discovery found into a directory table: new addresses become rows, known ones
// get only their empty cells, a taught mapping is never touched; and the save merges with the
// file as it is on disk.
#include "DirectoryDatabase.h"
#include "DirectoryDatabaseUpdates.h"
#include "DiscoveryMerge.h"
#include "TestFiles.h"

#include <QDate>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace testfiles;

namespace {

// The columns of the directory database, no rows.
void loadEmptyDirectories(RecordTable &table)
{
    table.loadFromFile(fixturePath(QStringLiteral("queue/dbase-columns.xml")));
}

// Appends and posts one row, which stays current afterwards. Columns not named in `cells` keep no
// value, and the merge tests count on that for their empty cells.
void addRow(RecordTable &table, const QList<QPair<QString, QVariant>> &cells)
{
    table.append();
    for (const auto &[column, value] : cells)
        table.fieldByName(column).setValue(value);
    table.post();
}

DiscoveredDirectory found(const QString &url)
{
    return {url,
            {{"SubmitLink", url + "submit.php"},
             {"Title", "Found Title"},
             {"_URL", "URL"},
             {"_Title", "TITLE"},
             {"ScriptMapped", true},
             {"LoginRequired", true},
             {"ReciprocialRequired", false},
             {"Added", QDate(2026, 3, 4)},
             {"Language", "de"}}};
}

TEST(DiscoveryMerge, ANewAddressBecomesARowWithEveryCellTheTableHas)
{
    RecordTable table;
    loadEmptyDirectories(table);
    const DiscoveryMerge::Merged merged = DiscoveryMerge::merge(table, found("http://a.test/"));
    EXPECT_TRUE(merged.added);
    EXPECT_EQ(merged.noColumn, QStringList{"Language"}); // this table has no such column
    // The reads below need a current row. They do not move the table first, so they also show that
    // the merge leaves the new row current.
    ASSERT_EQ(table.recordCount(), 1);
    EXPECT_EQ(table.fieldByName("URL").asString(), "http://a.test/");
    EXPECT_EQ(table.fieldByName("SubmitLink").asString(), "http://a.test/submit.php");
    EXPECT_EQ(table.fieldByName("_Title").asString(), "TITLE");
    EXPECT_TRUE(table.fieldByName("ScriptMapped").asBoolean());
    EXPECT_TRUE(table.fieldByName("LoginRequired").asBoolean());
    EXPECT_EQ(table.fieldByName("Added").asDate(), QDate(2026, 3, 4));
}

TEST(DiscoveryMerge, AKnownAddressGetsOnlyItsEmptyCells)
{
    // Each row: what the table holds, and whether each discovered column is written.
    struct Case
    {
        const char *name;
        QList<QPair<QString, QVariant>> held;
        // Must be listed in sorted order, since the result is sorted before comparing. Capitals
        // come before the underscore, so "Title" precedes "_Title".
        QStringList filled;
    };
    // A discovered false still counts as written when the cell was empty, which is why
    // ReciprocialRequired is listed in four of the five cases. In the taught cases a single held
    // role is enough to drop _URL, _Title and ScriptMapped together, even when that role, _Email,
    // was not among the discovered ones.
    const QList<Case> cases = {
        {"all empty",
         {},
         {"Added", "LoginRequired", "ReciprocialRequired", "ScriptMapped", "SubmitLink", "Title",
          "_Title", "_URL"}},
        {"blank texts and false flags count as empty",
         {{"Title", "  "}, {"LoginRequired", false}},
         {"Added", "LoginRequired", "ReciprocialRequired", "ScriptMapped", "SubmitLink", "Title",
          "_Title", "_URL"}},
        {"values the user keeps",
         {{"Title", "Mine"}, {"SubmitLink", "http://a.test/add"}, {"Added", QDate(2020, 1, 1)}},
         {"LoginRequired", "ReciprocialRequired", "ScriptMapped", "_Title", "_URL"}},
        {"a taught mapping, even one role of it, keeps every role and ScriptMapped",
         {{"_Email", "mail"}},
         {"Added", "LoginRequired", "ReciprocialRequired", "SubmitLink", "Title"}},
        {"a flag set stays set",
         {{"ReciprocialRequired", true}, {"_URL", "u"}},
         {"Added", "LoginRequired", "SubmitLink", "Title"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RecordTable table;
        loadEmptyDirectories(table);
        // A different directory goes in first, so the merge has to find its row by address, and a
        // write to the wrong row can be detected at the end.
        addRow(table, {{"URL", "http://other.test/"}});
        QList<QPair<QString, QVariant>> held = c.held;
        held.prepend({"URL", "http://a.test/"});
        addRow(table, held);
        const DiscoveryMerge::Merged merged = DiscoveryMerge::merge(table, found("http://a.test/"));
        EXPECT_FALSE(merged.added);
        QStringList filled = merged.filled;
        filled.sort();
        EXPECT_EQ(filled, c.filled);
        EXPECT_EQ(table.recordCount(), 2);
        EXPECT_EQ(table.fieldByName("URL").asString(), "http://a.test/");
        for (const auto &[column, value] : c.held) {
            // Held cells that count as empty are skipped: the blank title, for example, is
            // replaced by "Found Title".
            if (!c.filled.contains(column))
                EXPECT_EQ(table.fieldByName(column).value(), value) << column.toStdString();
        }
        // Back to the other directory's row, whose SubmitLink was never set.
        table.first();
        EXPECT_TRUE(table.fieldByName("SubmitLink").isNull()) << "another row was written";
    }
}

TEST(DiscoveryMerge, AddressesAreComparedAsAddresses)
{
    const QList<QPair<const char *, bool>> cases = {
        {"https://www.A.test", true},  {"http://a.test/", true},       {"a.test", true},
        {"http://a.test/dir/", false}, {"http://a.test:8080/", false}, {"http://b.test/", false},
    };
    for (const auto &[known, same] : cases) {
        SCOPED_TRACE(known);
        RecordTable table;
        loadEmptyDirectories(table);
        addRow(table, {{"URL", QString::fromLatin1(known)}});
        // A match keeps the single row; otherwise a second one is appended.
        EXPECT_EQ(DiscoveryMerge::merge(table, found("http://a.test/")).added, !same);
        EXPECT_EQ(table.recordCount(), same ? 1 : 2);
    }
}

TEST(DiscoveryMerge, SavingMergesIntoTheFileAsItIsNow)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("dBase.xml");
    // This table knows only a.test and is not refreshed when the file changes below, so by the
    // time of the update it is out of date.
    RecordTable inMemory;
    loadEmptyDirectories(inMemory);
    addRow(inMemory, {{"URL", "http://a.test/"}});
    DirectoryDatabase::save(inMemory, path);
    // Another copy of the program adds a directory and names the first one meanwhile.
    RecordTable other;
    DirectoryDatabase::loadForManager(other, path);
    addRow(other, {{"URL", "http://c.test/"}});
    // addRow left c.test current, so the table must be moved to a.test before the title is
    // written.
    ASSERT_TRUE(DiscoveryMerge::findDirectory(other, "http://a.test/"));
    other.writeCurrent([&] { other.fieldByName("Title").setValue(QStringLiteral("Theirs")); });
    DirectoryDatabase::save(other, path);

    // The callback merges into the table it is handed, not into inMemory. That table already holds
    // a.test and c.test, so a.test gets only its empty cells and b.test becomes the third row.
    DirectoryDatabase::updateFile(path, inMemory, [](RecordTable &onDisk) {
        DiscoveryMerge::merge(onDisk, found("http://a.test/"));
        DiscoveryMerge::merge(onDisk, found("http://b.test/"));
    });
    RecordTable saved;
    DirectoryDatabase::loadForManager(saved, path);
    EXPECT_EQ(saved.recordCount(), 3);
    ASSERT_TRUE(DiscoveryMerge::findDirectory(saved, "http://a.test"));
    // The title was already filled on disk and beats "Found Title", while the empty _URL takes the
    // discovered role.
    EXPECT_EQ(saved.fieldByName("Title").asString(), "Theirs");
    EXPECT_EQ(saved.fieldByName("_URL").asString(), "URL");
    EXPECT_TRUE(DiscoveryMerge::findDirectory(saved, "http://c.test/"));
    EXPECT_TRUE(DiscoveryMerge::findDirectory(saved, "http://b.test/"));
}

} // namespace
