// The candidate input names: order of first appearance, exact comparison of the trimmed text,
// untrimmed storage, growth only, and the list models the tools window shows.
#include "CandidateLists.h"
#include "TestFiles.h"

#include <QAbstractItemModelTester>
#include <QStringListModel>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Rows of title and email names go into a directory table, Refresh_Input_Names walks it into one
// list per role, and the tests compare the names, use counts and revision that come out. The lists
// outlive a rebuild, so several tests call it repeatedly on one object to see what is added, what
// is recounted and what stays. Walking moves the table's cursor to its last record, while scandata
// reads just the record the cursor is on, so the cursor position matters between calls.
void fillDirectories(RecordTable &db, const QList<QVariantList> &roleValues)
{
    db.loadFromFile(testfiles::fixturePath(QStringLiteral("forms/directories.xml")));
    db.setLogChanges(false);
    const int title = db.columnIndex(QStringLiteral("_Title"));
    const int email = db.columnIndex(QStringLiteral("_Email"));
    for (const QVariantList &values : roleValues) {
        db.append();
        db.field(0).setValue(QStringLiteral("dir"));
        // value() gives a null QVariant when the row has fewer entries, so a short row leaves the
        // field null.
        db.field(title).setValue(values.value(0));
        db.field(email).setValue(values.value(1));
        db.post();
    }
    db.first();
}

} // namespace

// A name is added when its trimmed text equals no stored name, but it is stored untrimmed. So "
// spaced " goes in twice, since "spaced" is not yet listed either time, and then "spaced" itself
// goes in. Case counts, which keeps "TITLE" and "title" apart, and blank or null values add
// nothing.
TEST(CandidateLists, RebuildKeepsFirstAppearanceOfEachExactName)
{
    RecordTable db;
    fillDirectories(db, {{"TITLE", "email"},
                         {"title", QVariant()},
                         {"TITLE", "email"},
                         {"   ", ""},
                         {" spaced ", "mail"},
                         {" spaced ", QVariant()}, // its trimmed text is still on no list
                         {"spaced", "email"},
                         {QVariant(), "mail"}});
    CandidateLists lists;
    // Attached before the first rebuild so that it watches the rows being inserted; in Fatal mode
    // a breach of the model rules ends the run at once.
    QAbstractItemModelTester tester(lists.model(QStringLiteral("_Title")),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    lists.Refresh_Input_Names(db);

    EXPECT_EQ(lists.names(QStringLiteral("_Title")),
              QStringList({"TITLE", "title", " spaced ", " spaced ", "spaced"}));
    EXPECT_EQ(lists.names(QStringLiteral("_Email")), QStringList({"email", "mail"}));
    // No row sets _URL, so that list stays empty although the rebuild visits it.
    EXPECT_TRUE(lists.names(QStringLiteral("_URL")).isEmpty());
    EXPECT_EQ(db.recNo(), db.recordCount()); // left on the last record
    EXPECT_EQ(lists.model(QStringLiteral("_Title"))->objectName(), QStringLiteral("eTitle"));
    // The list name cannot be derived by swapping the underscore for an "e": that would give
    // "eSearchPostField".
    EXPECT_EQ(CandidateLists::listName(QStringLiteral("_SearchPostField")),
              QStringLiteral("eSearch"));
}

TEST(CandidateLists, ListsOnlyGrowAndScandataReadsTheCurrentRecord)
{
    RecordTable first;
    fillDirectories(first, {{"a", QVariant()}, {"b", QVariant()}});
    RecordTable second;
    fillDirectories(second, {{"c", QVariant()}, {"a", QVariant()}});
    CandidateLists lists;
    QAbstractItemModelTester tester(lists.model(QStringLiteral("_Title")),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    lists.Refresh_Input_Names(first);
    lists.Refresh_Input_Names(second);
    // The second table lists "c" before "a", but "a" is already known and keeps its place, so only
    // "c" is added at the end.
    EXPECT_EQ(lists.names(QStringLiteral("_Title")), QStringList({"a", "b", "c"}));

    // Record 1 held "c". After the edit no record has that name, yet it stays listed: scandata
    // adds "d" and removes nothing, and the second call finds "d" already there.
    second.setRecNo(1);
    second.edit();
    second.fieldByName(QStringLiteral("_Title")).setValue(QStringLiteral("d"));
    second.post();
    lists.scandata(second, QStringLiteral("_Title"));
    lists.scandata(second, QStringLiteral("_Title"));
    EXPECT_EQ(lists.names(QStringLiteral("_Title")), QStringList({"a", "b", "c", "d"}));

    // A table without the role columns must be accepted by both calls and leave the four names
    // alone.
    RecordTable noRoleColumns(
        QList<FieldDef>{FieldDef(QStringLiteral("URL"), FieldType::String, 10)});
    noRoleColumns.appendRecord({QStringLiteral("x")});
    lists.Refresh_Input_Names(noRoleColumns);
    lists.scandata(noRoleColumns, QStringLiteral("_Title"));
    EXPECT_EQ(lists.names(QStringLiteral("_Title")).size(), 4);
}

TEST(CandidateLists, ASortedTableGivesNamesInItsCurrentOrder)
{
    RecordTable db;
    fillDirectories(db, {{"b", "x"}, {"a", "y"}, {"c", "x"}, {"a", "z"}});
    // The last argument makes the index descending, so the walk goes c, b, a, a instead of the
    // order of entry b, a, c, a.
    db.addIndex(QStringLiteral("T__IdxD"), QStringLiteral("_Title"), true);
    db.setIndexName(QStringLiteral("T__IdxD"));
    CandidateLists lists;
    lists.Refresh_Input_Names(db);
    EXPECT_EQ(lists.names(QStringLiteral("_Title")), QStringList({"c", "b", "a"}));
    // The walk meets x, x, y, z. The two records titled "a" keep their order of entry, which puts
    // "y" before "z".
    EXPECT_EQ(lists.names(QStringLiteral("_Email")), QStringList({"x", "y", "z"}));
    // Record numbers follow the active index, so 4 is the last position of the sorted walk.
    EXPECT_EQ(db.recNo(), 4);
}

TEST(CandidateLists, RevisionChangesExactlyWhenAListChanges)
{
    RecordTable db;
    fillDirectories(db, {{"TITLE", "email"}, {"title", QVariant()}});
    CandidateLists lists;
    quint64 seen = lists.revision();
    // Each step: what it does, and whether a list changes.
    const std::vector<std::pair<const char *, std::function<void()>>> changing = {
        {"first rebuild", [&] { lists.Refresh_Input_Names(db); }},
        {"a new name on one list",
         [&] {
             db.append();
             db.field(0).setValue(QStringLiteral("dir"));
             db.fieldByName(QStringLiteral("_Email")).setValue(QStringLiteral("new"));
             db.post();
             lists.Refresh_Input_Names(db);
         }},
        {"an edit through a list model",
         [&] {
             // This changes a list without going through Refresh_Input_Names or scandata, so the
             // revision has to notice changes made on the model itself.
             QStringListModel *model = lists.model(QStringLiteral("_Title"));
             model->setData(model->index(0), QStringLiteral("edited"));
         }},
    };
    const std::vector<std::pair<const char *, std::function<void()>>> unchanging = {
        {"rebuild over the same table", [&] { lists.Refresh_Input_Names(db); }},
        {"scandata of a name already listed",
         [&] { lists.scandata(db, QStringLiteral("_Email")); }},
        {"reading the lists", [&] { (void)lists.names(QStringLiteral("_Title")); }},
    };
    // All three unchanging steps run after each changing one. The revision is compared only for
    // being different, not for growing, and is noted again before the inner loop so that each
    // still step is measured against the latest change.
    for (const auto &[name, step] : changing) {
        step();
        EXPECT_NE(lists.revision(), seen) << name;
        seen = lists.revision();
        for (const auto &[other, still] : unchanging) {
            still();
            EXPECT_EQ(lists.revision(), seen) << other << " after " << name;
        }
    }
}

// How many directories use each name: trimmed texts counted together, in the table's natural
// order and through an index alike, and recounted (not added to) by every rebuild.
TEST(CandidateLists, UsesCountTheDirectoriesOfEachNameInBothWalks)
{
    // The title column gives "TITLE" 3 uses, counting " TITLE " with it, and "name" 1. The blank
    // title counts for nothing, but its record still adds to "email", which also reaches 3.
    for (const bool indexed : {false, true}) {
        RecordTable db;
        fillDirectories(db, {{"TITLE", "email"},
                             {" TITLE ", QVariant()},
                             {"TITLE", "email"},
                             {"name", "mail"},
                             {"   ", "email"}});
        if (indexed) {
            db.addIndex(QStringLiteral("T__IdxD"), QStringLiteral("_Title"), true);
            db.setIndexName(QStringLiteral("T__IdxD"));
        }
        CandidateLists lists;
        lists.Refresh_Input_Names(db);
        // Counts that were added up instead of restarted would come to 6 and 2 after this second
        // rebuild.
        lists.Refresh_Input_Names(db);
        const QStringList titles = lists.names(QStringLiteral("_Title"));
        const QList<int> titleUses = lists.uses(QStringLiteral("_Title"));
        // Uses run parallel to names, one count per entry. Positions are then looked up by name,
        // because the indexed walk may list the names in another order.
        ASSERT_EQ(titles.size(), titleUses.size());
        EXPECT_EQ(titleUses.at(titles.indexOf(QStringLiteral("TITLE"))), 3) << indexed;
        EXPECT_EQ(titleUses.at(titles.indexOf(QStringLiteral("name"))), 1) << indexed;
        const QStringList emails = lists.names(QStringLiteral("_Email"));
        EXPECT_EQ(lists.uses(QStringLiteral("_Email")).at(emails.indexOf(QStringLiteral("email"))),
                  3)
            << indexed;
    }
}
