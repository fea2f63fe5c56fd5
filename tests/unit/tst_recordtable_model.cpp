// RecordTableModel over a RecordTable: the model stays consistent (QAbstractItemModelTester)
// through every kind of table change, shows an unposted insert as its own row, and writes
// typed-in values through the table (cut to the column width).
#include "RecordTable.h"
#include "RecordTableModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

QList<FieldDef> columns()
{
    return {FieldDef(QStringLiteral("URL"), FieldType::String, 8),
            FieldDef(QStringLiteral("Title"), FieldType::String, 20),
            FieldDef(QStringLiteral("PR"), FieldType::Integer)};
}

QStringList shownColumn(const RecordTableModel &model, int column)
{
    QStringList values;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QVariant v = model.data(model.index(row, column));
        values << (v.isValid() ? v.toString() : QStringLiteral("<null>"));
    }
    return values;
}

class ModelOverTable : public ::testing::Test
{
protected:
    void SetUp() override
    {
        table.setColumns(columns());
        table.appendRecord({QStringLiteral("a"), QVariant(), 3});
        table.appendRecord({QStringLiteral("b"), QVariant(), 7});
    }
    RecordTable table;
    RecordTableModel model{&table};
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

} // namespace

TEST_F(ModelOverTable, FollowsAppendsRemovalsEditsAndResets)
{
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("PR"));

    table.appendRecord({QStringLiteral("c"), QVariant(), 1});
    EXPECT_EQ(shownColumn(model, 0), QStringList({"a", "b", "c"}));
    EXPECT_EQ(shownColumn(model, 1), QStringList({"<null>", "<null>", "<null>"}));

    table.first();
    table.remove();
    EXPECT_EQ(shownColumn(model, 0), QStringList({"b", "c"}));

    table.edit();
    table.fieldByName(QStringLiteral("PR")).setValue(99);
    table.post();
    EXPECT_EQ(model.data(model.index(0, 2)).toString(), QStringLiteral("99"));
    EXPECT_EQ(model.data(model.index(0, 2), Qt::EditRole).toInt(), 99);

    table.addIndex(QStringLiteral("byUrl"), QStringLiteral("URL"), true);
    table.setIndexName(QStringLiteral("byUrl"));
    EXPECT_EQ(shownColumn(model, 0), QStringList({"c", "b"}));

    table.emptyTable();
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(ModelOverTable, UnpostedInsertIsARowUntilPostedOrCancelled)
{
    table.last(); // insert goes before "b"
    table.insert();
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.pendingRow(), 1);
    EXPECT_EQ(shownColumn(model, 0), QStringList({"a", "<null>", "b"}));

    table.cancel();
    EXPECT_EQ(model.pendingRow(), -1);
    EXPECT_EQ(shownColumn(model, 0), QStringList({"a", "b"}));

    table.insert();
    table.fieldByName(QStringLiteral("URL")).setValue(QStringLiteral("new"));
    EXPECT_EQ(model.data(model.index(1, 0)).toString(), QStringLiteral("new"));
    table.post();
    EXPECT_EQ(model.pendingRow(), -1);
    EXPECT_EQ(shownColumn(model, 0), QStringList({"a", "new", "b"}));

    // An append placeholder may sit elsewhere; the posted row still lands at the end.
    table.append();
    table.fieldByName(QStringLiteral("URL")).setValue(QStringLiteral("z"));
    table.post();
    EXPECT_EQ(shownColumn(model, 0), QStringList({"a", "new", "b", "z"}));
}

// A grid's open editor sits on a persistent index of the placeholder row; posting must keep
// that row (not remove it and add another), wherever the table puts the posted row.
TEST_F(ModelOverTable, PostingKeepsThePlaceholderRowAsThePostedRow)
{
    const struct
    {
        bool append;
        int postedRow;
    } cases[] = {{false, 1}, {true, 2}};
    for (const auto &c : cases) {
        SetUp();
        table.last();
        c.append ? table.append() : table.insert();
        const QPersistentModelIndex placeholder = model.index(model.pendingRow(), 0);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        table.fieldByName(QStringLiteral("URL")).setValue(QStringLiteral("new"));
        table.post();
        EXPECT_EQ(removed.count(), 0) << "append " << c.append;
        ASSERT_TRUE(placeholder.isValid()) << "append " << c.append;
        EXPECT_EQ(placeholder.row(), c.postedRow) << "append " << c.append;
        EXPECT_EQ(placeholder.data().toString(), QStringLiteral("new"));
        EXPECT_EQ(model.rowCount(), table.recordCount());
        table.emptyTable();
    }
}

TEST_F(ModelOverTable, TypedValuesGoThroughTheTableCutToWidth)
{
    ASSERT_TRUE(model.setData(model.index(1, 0), QStringLiteral("0123456789")));
    EXPECT_EQ(table.rawTextAt(1, 0), QStringLiteral("01234567"));
    EXPECT_EQ(table.state(), RecordTable::State::Browse);

    // Typing into the new row stores it, and the number column takes its number.
    table.insert();
    const int pending = model.pendingRow();
    ASSERT_TRUE(model.setData(model.index(pending, 2), QStringLiteral("5")));
    EXPECT_EQ(table.recordCount(), 3);
    EXPECT_EQ(table.valueAt(pending, 2).toInt(), 5);

    model.setReadOnly(true);
    EXPECT_FALSE(model.flags(model.index(0, 0)).testFlag(Qt::ItemIsEditable));
    EXPECT_FALSE(model.setData(model.index(0, 0), QStringLiteral("x")));
    EXPECT_EQ(table.rawTextAt(0, 0), QStringLiteral("a"));
}

TEST(RecordTableModelColumns, ShowsTheChosenColumnsAndSurvivesTheTableGoing)
{
    auto *table = new RecordTable(columns());
    table->appendRecord({QStringLiteral("u"), QStringLiteral("t"), 4});
    RecordTableModel model(
        table, {QStringLiteral("PR"), QStringLiteral("URL"), QStringLiteral("NoSuchColumn")});
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QStringLiteral("4"));
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), QStringLiteral("u"));

    model.setTable(nullptr);
    EXPECT_EQ(model.rowCount(), 0);
    model.setTable(table, {QStringLiteral("URL")});
    delete table;
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 0);
}
