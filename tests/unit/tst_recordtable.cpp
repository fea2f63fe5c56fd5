// RecordTable in memory: typed fields, current row, edit states, locate, indexes, copies and
// the notifications a grid model listens to.
#include "QuorvaneError.h"
#include "RecordTable.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QList<FieldDef> directoryColumns()
{
    return {FieldDef(QStringLiteral("URL"), FieldType::String, 10),
            FieldDef(QStringLiteral("PR"), FieldType::Integer),
            FieldDef(QStringLiteral("AddedOn"), FieldType::Date),
            FieldDef(QStringLiteral("Bad"), FieldType::Boolean)};
}

// URL column of every row in the current order.
QStringList urls(RecordTable &table)
{
    QStringList list;
    for (int row = 0; row < table.recordCount(); ++row)
        list << (table.isNullAt(row, 0) ? QStringLiteral("<null>") : table.rawTextAt(row, 0));
    return list;
}

QString currentUrl(RecordTable &table)
{
    return table.fieldByName(QStringLiteral("URL")).asString();
}

// A table with rows a, b, c, d and ranks 3, 10, 9, null.
class FilledTable : public ::testing::Test
{
protected:
    void SetUp() override
    {
        table.setColumns(directoryColumns());
        table.appendRecord({QStringLiteral("a"), 3});
        table.appendRecord({QStringLiteral("b"), 10});
        table.appendRecord({QStringLiteral("c"), 9});
        table.appendRecord({QStringLiteral("d")});
    }
    RecordTable table;
};

} // namespace

TEST(RecordTableFields, TypedValuesReadBackByNameAndPosition)
{
    RecordTable table(directoryColumns());
    table.appendRecord({QStringLiteral("x"), 42, QDate(2024, 2, 29), true});

    EXPECT_EQ(table.fieldByName(QStringLiteral("PR")).asInteger(), 42);
    EXPECT_EQ(table.field(1).rawText(), QStringLiteral("42"));
    EXPECT_EQ(table.fieldByName(QStringLiteral("AddedOn")).asDate(), QDate(2024, 2, 29));
    EXPECT_EQ(table.field(2).rawText(), QStringLiteral("20240229"));
    EXPECT_TRUE(table.fieldByName(QStringLiteral("Bad")).asBoolean());
    EXPECT_EQ(table.field(3).rawText(), QStringLiteral("TRUE"));
    EXPECT_EQ(table.field(3).value(), QVariant(true));
    EXPECT_EQ(table.field(1).value(), QVariant(42));
}

TEST(RecordTableFields, NullAndEmptyTextStayDifferent)
{
    RecordTable table(directoryColumns());
    table.appendRecord({QString(u""_s)});
    table.appendRecord({QVariant()});

    table.first();
    EXPECT_FALSE(table.field(0).isNull());
    EXPECT_EQ(table.field(0).asString(), QString());
    table.next();
    EXPECT_TRUE(table.field(0).isNull());
    EXPECT_FALSE(table.field(0).value().isValid());
    // Unset columns are null and read as neutral values.
    EXPECT_TRUE(table.field(1).isNull());
    EXPECT_EQ(table.field(1).asInteger(), 0);
    EXPECT_FALSE(table.field(2).asDate().isValid());
    EXPECT_FALSE(table.field(3).asBoolean());
}

TEST(RecordTableFields, TextLongerThanItsColumnIsCut)
{
    RecordTable table(directoryColumns());
    table.appendRecord({QStringLiteral("0123456789abc")});
    EXPECT_EQ(currentUrl(table), QStringLiteral("0123456789"));
}

TEST(RecordTableFields, UnknownNameFailsWithItsMessage)
{
    RecordTable table(directoryColumns());
    try {
        table.fieldByName(QStringLiteral("url")); // names are case-sensitive
        FAIL() << "no error";
    } catch (const QuorvaneError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Field 'url' not found"));
    }
    EXPECT_THROW(table.locate(QStringLiteral("Nope"), 1), QuorvaneError);
    EXPECT_THROW(table.field(4), QuorvaneError);
}

TEST(RecordTableFields, ValuesTheColumnCannotHoldAreRefused)
{
    RecordTable table(directoryColumns());
    table.appendRecord({QStringLiteral("keep")});
    table.edit();
    EXPECT_THROW(table.field(1).setValue(QStringLiteral("12x")), QuorvaneError);
    EXPECT_THROW(table.field(1).setValue(qlonglong(1) << 40), QuorvaneError);
    EXPECT_THROW(table.field(2).setValue(QStringLiteral("20241340")), QuorvaneError);
    EXPECT_THROW(table.field(3).setValue(QStringLiteral("maybe")), QuorvaneError);
    table.field(3).setValue(QStringLiteral("false"));
    table.post();
    EXPECT_EQ(table.field(3).rawText(), QStringLiteral("FALSE"));
    EXPECT_TRUE(table.field(1).isNull());
    // A failed appendRecord leaves no half row behind.
    EXPECT_THROW(table.appendRecord({QStringLiteral("z"), QStringLiteral("bad")}), QuorvaneError);
    EXPECT_EQ(table.recordCount(), 1);
    EXPECT_EQ(table.state(), RecordTable::State::Browse);
}

TEST(RecordTableFields, WritingOutsideEditOrInsertFails)
{
    RecordTable table(directoryColumns());
    table.appendRecord({QStringLiteral("a")});
    EXPECT_THROW(table.field(0).setValue(QStringLiteral("b")), QuorvaneError);
    EXPECT_EQ(currentUrl(table), QStringLiteral("a"));
}

TEST_F(FilledTable, NavigationWalksEveryRowOnce)
{
    QStringList seen;
    table.first();
    while (!table.eof()) {
        seen << currentUrl(table);
        table.next();
    }
    EXPECT_EQ(seen, (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(table.recNo(), 4); // stays on the last row

    table.setRecNo(2);
    EXPECT_EQ(currentUrl(table), QStringLiteral("b"));
    EXPECT_FALSE(table.eof());
    table.setRecNo(0);
    table.setRecNo(5);
    EXPECT_EQ(table.recNo(), 2); // out-of-range numbers are ignored
}

TEST_F(FilledTable, LocateIsExactAndCaseSensitive)
{
    table.setRecNo(4);
    EXPECT_FALSE(table.locate(QStringLiteral("URL"), QStringLiteral("B")));
    EXPECT_FALSE(table.locate(QStringLiteral("URL"), QStringLiteral("b ")));
    EXPECT_EQ(table.recNo(), 4); // a miss keeps the current row
    EXPECT_TRUE(table.locate(QStringLiteral("URL"), QStringLiteral("b")));
    EXPECT_EQ(table.recNo(), 2);
    EXPECT_TRUE(table.locate(QStringLiteral("PR"), 9));
    EXPECT_EQ(currentUrl(table), QStringLiteral("c"));
    EXPECT_TRUE(table.locate(QStringLiteral("PR"), QVariant()));
    EXPECT_EQ(currentUrl(table), QStringLiteral("d"));
    EXPECT_FALSE(table.locate(QStringLiteral("PR"), QStringLiteral("not a number")));
}

TEST_F(FilledTable, LocateFindsTheFirstMatch)
{
    table.appendRecord({QStringLiteral("b"), 77});
    table.first();
    ASSERT_TRUE(table.locate(QStringLiteral("URL"), QStringLiteral("b")));
    EXPECT_EQ(table.fieldByName(QStringLiteral("PR")).asInteger(), 10);
}

TEST_F(FilledTable, EditPostAndCancel)
{
    table.setRecNo(2);
    table.edit();
    table.fieldByName(QStringLiteral("URL")).setValue(QStringLiteral("changed"));
    EXPECT_EQ(currentUrl(table), QStringLiteral("changed")); // the buffer shows the edit
    table.cancel();
    EXPECT_EQ(currentUrl(table), QStringLiteral("b"));

    table.edit();
    table.fieldByName(QStringLiteral("URL")).setValue(QStringLiteral("first"));
    table.edit(); // while editing: nothing, the pending value stays
    EXPECT_EQ(currentUrl(table), QStringLiteral("first"));
    table.fieldByName(QStringLiteral("PR")).clear();
    table.post();
    EXPECT_EQ(table.state(), RecordTable::State::Browse);
    EXPECT_EQ(urls(table), (QStringList{"a", "first", "c", "d"}));
    EXPECT_TRUE(table.fieldByName(QStringLiteral("PR")).isNull());
}

TEST_F(FilledTable, MovingAwayPostsThePendingEdit)
{
    table.setRecNo(1);
    table.edit();
    table.field(0).setValue(QStringLiteral("a2"));
    table.next();
    EXPECT_EQ(table.state(), RecordTable::State::Browse);
    EXPECT_EQ(urls(table).first(), QStringLiteral("a2"));
}

TEST_F(FilledTable, InsertGoesBeforeTheCurrentRowAppendAtTheEnd)
{
    table.setRecNo(2);
    table.insertRecord({QStringLiteral("new")});
    EXPECT_EQ(urls(table), (QStringList{"a", "new", "b", "c", "d"}));
    EXPECT_EQ(table.recNo(), 2);

    table.first();
    table.appendRecord({QStringLiteral("end")});
    EXPECT_EQ(urls(table).last(), QStringLiteral("end"));
    EXPECT_EQ(table.recNo(), 6);

    table.insert();
    table.cancel(); // a cancelled insert leaves nothing
    EXPECT_EQ(table.recordCount(), 6);
}

TEST(RecordTableEditing, EditOnAnEmptyTableStartsAnInsert)
{
    RecordTable table(directoryColumns());
    table.edit();
    EXPECT_EQ(table.state(), RecordTable::State::Insert);
    table.field(0).setValue(QStringLiteral("only"));
    table.post();
    EXPECT_EQ(urls(table), QStringList{"only"});
    EXPECT_EQ(table.recNo(), 1);
}

TEST_F(FilledTable, DeleteMakesTheNextOrTheNewLastRowCurrent)
{
    table.setRecNo(2);
    table.remove();
    EXPECT_EQ(urls(table), (QStringList{"a", "c", "d"}));
    EXPECT_EQ(currentUrl(table), QStringLiteral("c"));

    table.setRecNo(3);
    table.remove();
    EXPECT_EQ(currentUrl(table), QStringLiteral("c"));
    EXPECT_EQ(table.recNo(), 2);

    table.remove();
    table.remove();
    EXPECT_TRUE(table.isEmpty());
    EXPECT_TRUE(table.eof());
    EXPECT_EQ(table.recNo(), 0);
    EXPECT_TRUE(table.field(0).isNull());
    EXPECT_THROW(table.remove(), QuorvaneError);
}

TEST_F(FilledTable, DeleteWhileInsertingOnlyDropsTheNewRow)
{
    table.setRecNo(3);
    table.insert();
    table.remove();
    EXPECT_EQ(urls(table), (QStringList{"a", "b", "c", "d"}));
}

TEST_F(FilledTable, IndexesSortAscendingAndDescendingAndKeepTheCurrentRow)
{
    table.addIndex(QStringLiteral("byRank"), QStringLiteral("PR"));
    table.addIndex(QStringLiteral("byRankDesc"), QStringLiteral("PR"), true);
    table.setRecNo(3); // c
    table.setIndexName(QStringLiteral("byRank"));
    // Numeric, not text order; null first.
    EXPECT_EQ(urls(table), (QStringList{"d", "a", "c", "b"}));
    EXPECT_EQ(currentUrl(table), QStringLiteral("c"));
    EXPECT_EQ(table.recNo(), 3);

    table.setIndexName(QStringLiteral("byRankDesc"));
    EXPECT_EQ(urls(table), (QStringList{"b", "c", "a", "d"}));
    EXPECT_EQ(table.recNo(), 2);

    // Posted changes take their place in the active order.
    table.appendRecord({QStringLiteral("e"), 5});
    EXPECT_EQ(urls(table), (QStringList{"b", "c", "e", "a", "d"}));
    EXPECT_EQ(currentUrl(table), QStringLiteral("e"));

    table.setIndexName(QString());
    EXPECT_EQ(urls(table), (QStringList{"a", "b", "c", "d", "e"}));
    EXPECT_THROW(table.setIndexName(QStringLiteral("missing")), QuorvaneError);
    EXPECT_THROW(table.addIndex(QStringLiteral("x"), QStringLiteral("Missing")), QuorvaneError);
}

TEST_F(FilledTable, CopyFromTakesTheWholeContentAndStaysIndependent)
{
    RecordTable copy;
    copy.setLogChanges(false);
    copy.copyFrom(table);
    EXPECT_EQ(copy.columnCount(), 4);
    EXPECT_EQ(urls(copy), urls(table));
    EXPECT_EQ(copy.recNo(), 1);
    EXPECT_EQ(copy.changeCount(), 0); // logging off: the copied log is merged

    copy.remove();
    EXPECT_EQ(table.recordCount(), 4);

    table.emptyTable();
    EXPECT_TRUE(table.isEmpty());
    EXPECT_EQ(table.columnCount(), 4);
    EXPECT_EQ(copy.recordCount(), 3);
}

TEST_F(FilledTable, ChangeLoggingCanBeTurnedOff)
{
    EXPECT_EQ(table.changeCount(), 4);
    table.setLogChanges(false);
    EXPECT_EQ(table.changeCount(), 0);
    table.first();
    table.edit();
    table.field(0).setValue(QStringLiteral("z"));
    table.post();
    table.remove();
    EXPECT_EQ(table.changeCount(), 0);
    EXPECT_EQ(urls(table), (QStringList{"b", "c", "d"}));
}

TEST_F(FilledTable, PostingAnUnchangedRowLogsNothing)
{
    table.setRecNo(2);
    table.edit();
    table.field(0).setValue(QStringLiteral("b")); // same value
    table.post();
    EXPECT_EQ(table.changeCount(), 4);
}

TEST_F(FilledTable, ModelsHearAboutRowChanges)
{
    QSignalSpy aboutInserted(&table, &RecordTable::rowsAboutToBeInserted);
    QSignalSpy inserted(&table, &RecordTable::rowsInserted);
    QSignalSpy aboutRemoved(&table, &RecordTable::rowsAboutToBeRemoved);
    QSignalSpy removed(&table, &RecordTable::rowsRemoved);
    QSignalSpy changed(&table, &RecordTable::rowChanged);
    QSignalSpy resets(&table, &RecordTable::reset);
    QSignalSpy moved(&table, &RecordTable::currentRowChanged);

    // The count seen in the "about to" signal is the one before the change.
    int countBeforeInsert = -1;
    QObject::connect(&table, &RecordTable::rowsAboutToBeInserted, &table,
                     [&](int, int) { countBeforeInsert = table.recordCount(); });

    table.setRecNo(3);
    table.insertRecord({QStringLiteral("x")});
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(aboutInserted.at(0).at(0).toInt(), 2);
    EXPECT_EQ(inserted.at(0).at(0).toInt(), 2);
    EXPECT_EQ(countBeforeInsert, 4);

    table.setRecNo(1);
    table.edit();
    table.field(0).setValue(QStringLiteral("a2"));
    table.post();
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 0);

    table.setRecNo(5);
    table.remove();
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(aboutRemoved.at(0).at(0).toInt(), 4);

    table.addIndex(QStringLiteral("i"), QStringLiteral("URL"));
    table.setIndexName(QStringLiteral("i"));
    table.emptyTable();
    EXPECT_EQ(resets.count(), 2);
    EXPECT_GE(moved.count(), 3);
    EXPECT_EQ(moved.last().at(0).toInt(), -1);
}
