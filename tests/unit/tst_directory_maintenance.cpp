// Dropping the directories marked bad, counting the log-in ones, and the record view's lines.
#include "DirectoryDatabase.h"
#include "DirectoryMaintenance.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

namespace {
void load(RecordTable &table)
{
    DirectoryDatabase::loadForMainWindow(
        table, testfiles::fixturePath(QStringLiteral("internal/dBase.xml")));
}
} // namespace

TEST(DirectoryMaintenance, DeleteBadSitesDropsNeighbouringMarkedRecords)
{
    // Starting on the last record shows that the caller's position does not limit the deletion:
    // all five records still have to be examined.
    RecordTable table;
    load(table);
    table.last();
    // The two marked records are neighbours. A scan that stepped on after a deletion would skip
    // the second one, which has moved into the freed place, and return 1.
    EXPECT_EQ(DirectoryMaintenance::deleteBadSites(table), 2);
    EXPECT_EQ(table.recordCount(), 3);
    QStringList urls;
    for (table.first(); !table.eof(); table.next())
        urls << table.fieldByName(QStringLiteral("URL")).asString();
    EXPECT_EQ(urls, QStringList({"http://alpha.example", "http://login.example/",
                                 "http://plain.example/"}));
    EXPECT_EQ(DirectoryMaintenance::deleteBadSites(table), 0);
}

TEST(DirectoryMaintenance, ALastRecordMarkedBadIsDeletedToo)
{
    RecordTable table;
    load(table);
    table.last();
    // The fixture's last record is not marked, so marking it raises the count from 2 to 3.
    table.writeCurrent([&] { table.fieldByName(DirectoryDatabase::badSite).setValue(true); });
    EXPECT_EQ(DirectoryMaintenance::deleteBadSites(table), 3);
    EXPECT_EQ(table.recordCount(), 2);
}

TEST(DirectoryMaintenance, CountLoginRequiredLeavesTheLastRecordCurrent)
{
    RecordTable table;
    load(table);
    table.first();
    EXPECT_EQ(DirectoryMaintenance::countLoginRequired(table), 2);
    // Record numbers start at 1, so the last record's number equals the count.
    EXPECT_EQ(table.recNo(), table.recordCount());
    for (table.first(); !table.eof(); table.next())
        table.writeCurrent(
            [&] { table.fieldByName(DirectoryDatabase::loginRequired).setValue(false); });
    EXPECT_EQ(DirectoryMaintenance::countLoginRequired(table), 0);
}

TEST(DirectoryMaintenance, RecordLinesAreTwoPerColumnInColumnOrder)
{
    RecordTable table;
    load(table);
    table.first();
    const QStringList lines = DirectoryMaintenance::recordLines(table);
    ASSERT_EQ(lines.size(), 2 * table.columnCount());
    EXPECT_EQ(lines[0], "URL:");
    EXPECT_EQ(lines[1], "http://alpha.example");
    EXPECT_EQ(lines[4], "PR:");
    EXPECT_EQ(lines[5], "3");
    EXPECT_EQ(lines[8], "LoginRequired:");
    EXPECT_EQ(lines[9], "False");
    EXPECT_EQ(lines[15], "") << "_SearchPostField has no value";
}
