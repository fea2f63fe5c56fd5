// The queue's rules: which directories a project's results exclude (against a row-by-row
// reference), the sort toggle, the row "Next" stops at, and the list.csv export.
#include "AtomicFile.h"
#include "ProjectStore.h"
#include "ProjectTables.h"
#include "QueueRules.h"
#include "QuorvaneError.h"
#include "TestFiles.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A queue with the shipped column layout (URL at 0, PR at 2) and the given rows.
void fillDirectories(RecordTable &table, const QList<QPair<QString, QVariant>> &rows)
{
    table.loadFromFile(testfiles::fixturePath(QStringLiteral("forms/directories.xml")));
    table.setLogChanges(false);
    for (const auto &[url, rank] : rows)
        table.appendRecord({url, QVariant(), rank});
    table.first();
}

void fillResults(RecordTable &table, const QList<FieldDef> &columns, const QStringList &urls)
{
    table.setColumns(columns);
    for (const QString &url : urls)
        table.appendRecord({url});
}

QStringList urlsAndRanks(const RecordTable &table)
{
    QStringList out;
    for (int row = 0; row < table.recordCount(); ++row)
        out.append(table.rawTextAt(row, 0) + QLatin1Char('/') + table.rawTextAt(row, 2));
    return out;
}

// The rule as the window first did it: per record, locate the first row and delete it.
void referenceExclusion(RecordTable &queue, const QList<QStringList> &tables)
{
    for (const QStringList &urls : tables) {
        for (const QString &url : urls) {
            if (queue.locate(QStringLiteral("URL"), url))
                queue.remove();
        }
    }
}

} // namespace

TEST(CleearDirectoryList, ProjectWith3Submitted2Listed1BadLeaves94Of100)
{
    QList<QPair<QString, QVariant>> rows;
    for (int i = 0; i < 100; ++i)
        rows.append({QStringLiteral("dir%1.example").arg(i), i % 7});
    RecordTable queue;
    fillDirectories(queue, rows);
    RecordTable submitted;
    fillResults(submitted, ProjectTables::submitted(),
                {QStringLiteral("dir3.example"), QStringLiteral("dir50.example"),
                 QStringLiteral("dir99.example")});
    RecordTable listed;
    fillResults(listed, ProjectTables::listed(),
                {QStringLiteral("dir0.example"), QStringLiteral("dir7.example")});
    RecordTable errors;
    fillResults(errors, ProjectTables::errors(), {QStringLiteral("dir42.example")});

    QStringList events;
    ProjectProgress progress;
    progress.begin = [&](const QString &caption, int max) {
        events.append(caption + QLatin1Char(':') + QString::number(max));
    };
    progress.setPosition = [&](int p) { events.append(QString::number(p)); };
    progress.end = [&] { events.append(QStringLiteral("end")); };

    const QString caption =
        QueueRules::CleearDirectoryList(queue, submitted, listed, errors, progress);
    EXPECT_EQ(caption, QStringLiteral("Directories (94)"));
    EXPECT_EQ(queue.recordCount(), 94);
    for (const char *gone : {"dir0.example", "dir3.example", "dir7.example", "dir42.example",
                             "dir50.example", "dir99.example"})
        EXPECT_FALSE(queue.locate(QStringLiteral("URL"), QString::fromLatin1(gone))) << gone;
    EXPECT_EQ(events, QStringList({QStringLiteral("Loading Project...:100"), "10", "40", "70", "90",
                                   "end"}));
    EXPECT_EQ(submitted.recordCount(), 3); // the project records are not changed
}

TEST(CleearDirectoryList, OnlyExactWholeValueMatchesExclude)
{
    RecordTable queue;
    fillDirectories(queue, {{QStringLiteral("http://Dir.example"), 1},
                            {QStringLiteral("http://dir.example"), 2},
                            {QStringLiteral("other.example"), 3}});
    RecordTable submitted;
    fillResults(submitted, ProjectTables::submitted(),
                {QStringLiteral("http://DIR.example"), QStringLiteral("http://dir.example/"),
                 QStringLiteral("dir.example"), QStringLiteral("not-in-queue.example")});
    RecordTable listed;
    fillResults(listed, ProjectTables::listed(), {QStringLiteral(" other.example")});
    RecordTable errors;
    fillResults(errors, ProjectTables::errors(), {});

    EXPECT_EQ(QueueRules::CleearDirectoryList(queue, submitted, listed, errors),
              QStringLiteral("Directories (3)"));
}

TEST(CleearDirectoryList, DuplicatesLoseOneRowPerRecordFirstInCurrentOrder)
{
    const QList<QPair<QString, QVariant>> rows = {{QStringLiteral("a"), 1},
                                                  {QStringLiteral("b"), 5},
                                                  {QStringLiteral("a"), 2},
                                                  {QStringLiteral("a"), 3}};
    RecordTable submitted;
    fillResults(submitted, ProjectTables::submitted(), {QStringLiteral("a")});
    RecordTable listed;
    fillResults(listed, ProjectTables::listed(), {QStringLiteral("a")});
    RecordTable errors;
    fillResults(errors, ProjectTables::errors(), {});

    RecordTable natural;
    fillDirectories(natural, rows);
    QueueRules::CleearDirectoryList(natural, submitted, listed, errors);
    EXPECT_EQ(urlsAndRanks(natural), QStringList({"b/5", "a/3"}));

    // Sorted by rank descending, the first "a" rows are those with ranks 3 and 2.
    RecordTable sorted;
    fillDirectories(sorted, rows);
    sorted.addIndex(QStringLiteral("PR__IdxD"), QStringLiteral("PR"), true);
    sorted.setIndexName(QStringLiteral("PR__IdxD"));
    QueueRules::CleearDirectoryList(sorted, submitted, listed, errors);
    EXPECT_EQ(urlsAndRanks(sorted), QStringList({"b/5", "a/1"}));
    EXPECT_EQ(sorted.indexName(), QStringLiteral("PR__IdxD"));
}

TEST(CleearDirectoryList, SameRowsAsTheRowByRowRuleOnRandomTables)
{
    QRandomGenerator random(20261214);
    for (int round = 0; round < 20; ++round) {
        QList<QPair<QString, QVariant>> rows;
        const int rowCount = 1 + int(random.bounded(60));
        for (int i = 0; i < rowCount; ++i)
            rows.append({QStringLiteral("d%1").arg(random.bounded(15)), int(random.bounded(9))});
        QList<QStringList> named(3);
        for (QStringList &urls : named) {
            for (int i = int(random.bounded(12)); i > 0; --i)
                urls.append(QStringLiteral("d%1").arg(random.bounded(20)));
        }
        const bool sortByRank = round % 2;
        const bool logging = round % 5 == 0; // a queue with a change log takes the slow path

        auto prepare = [&](RecordTable &table) {
            fillDirectories(table, rows);
            table.setLogChanges(logging);
            if (sortByRank) {
                table.addIndex(QStringLiteral("PR__IdxA"), QStringLiteral("PR"));
                table.setIndexName(QStringLiteral("PR__IdxA"));
            }
            if (logging && table.recordCount() > 1) {
                table.setRecNo(1);
                table.remove();
            }
        };
        RecordTable expected;
        prepare(expected);
        referenceExclusion(expected, named);
        RecordTable actual;
        prepare(actual);
        RecordTable submitted;
        fillResults(submitted, ProjectTables::submitted(), named[0]);
        RecordTable listed;
        fillResults(listed, ProjectTables::listed(), named[1]);
        RecordTable errors;
        fillResults(errors, ProjectTables::errors(), named[2]);
        QueueRules::CleearDirectoryList(actual, submitted, listed, errors);
        EXPECT_EQ(urlsAndRanks(actual), urlsAndRanks(expected)) << "round " << round;
    }
}

TEST(ToggleSortIndex, AlternatesPerFieldAndRefusesWhatItCannotSort)
{
    RecordTable queue;
    fillDirectories(queue,
                    {{QStringLiteral("b"), 2}, {QStringLiteral("c"), 9}, {QStringLiteral("a"), 4}});
    auto order = [&] {
        QStringList urls;
        for (int row = 0; row < queue.recordCount(); ++row)
            urls.append(queue.rawTextAt(row, 0));
        return urls.join(QLatin1Char(','));
    };
    ASSERT_TRUE(QueueRules::ToggleSortIndex(&queue, QStringLiteral("PR")));
    EXPECT_EQ(queue.indexName(), QStringLiteral("PR__IdxA"));
    EXPECT_EQ(order(), QStringLiteral("b,a,c"));
    ASSERT_TRUE(QueueRules::ToggleSortIndex(&queue, QStringLiteral("PR")));
    EXPECT_EQ(queue.indexName(), QStringLiteral("PR__IdxD"));
    EXPECT_EQ(order(), QStringLiteral("c,a,b"));
    ASSERT_TRUE(QueueRules::ToggleSortIndex(&queue, QStringLiteral("URL")));
    EXPECT_EQ(queue.indexName(), QStringLiteral("URL__IdxA"));
    EXPECT_EQ(order(), QStringLiteral("a,b,c"));
    ASSERT_TRUE(QueueRules::ToggleSortIndex(&queue, QStringLiteral("PR")));
    EXPECT_EQ(queue.indexName(), QStringLiteral("PR__IdxA")); // the existing index is reused

    EXPECT_FALSE(QueueRules::ToggleSortIndex(&queue, QStringLiteral("pr")));
    EXPECT_EQ(queue.indexName(), QStringLiteral("PR__IdxA"));
    EXPECT_FALSE(QueueRules::ToggleSortIndex(nullptr, QStringLiteral("PR")));
}

TEST(NextQueueRow, SkipsRowsOpenInTabsAndStopsOnTheLastRow)
{
    struct Case
    {
        const char *name;
        QStringList tabs;
        int startRecNo;
        QString expected;
    };
    const QList<Case> cases = {
        {"free tab only", {"Browser"}, 1, "a"},
        {"current row open", {"Browser", "a"}, 1, "b"},
        {"open tab listed first", {"a", "Browser"}, 1, "b"},
        {"two open rows in a row", {"Browser", "a", "b"}, 1, "c"},
        {"starts at the current row", {"Browser"}, 3, "c"},
        {"queue runs out", {"c", "b", "a"}, 1, "c"},
        // The tab of the row reached comes before the one just passed, and another follows.
        {"open row after a tab that follows", {"Browser", "b", "a", "Browser"}, 1, "c"},
        {"every tab after the open rows", {"b", "a", "x", "y"}, 1, "c"},
    };
    for (const Case &c : cases) {
        RecordTable queue;
        fillDirectories(
            queue, {{QStringLiteral("a"), 1}, {QStringLiteral("b"), 1}, {QStringLiteral("c"), 1}});
        queue.setRecNo(c.startRecNo);
        QueueRules::moveToNextUnopenedRow(queue, c.tabs);
        EXPECT_EQ(queue.fieldByName(QStringLiteral("URL")).asString(), c.expected) << c.name;
    }
    EXPECT_TRUE(QueueRules::opensInActiveTab(QStringLiteral("Browser")));
    EXPECT_FALSE(QueueRules::opensInActiveTab(QStringLiteral("a")));
    EXPECT_FALSE(QueueRules::opensInActiveTab(QStringLiteral("browser")));
}

TEST(ExportDirList, WritesOneCrLfLinePerRowInCurrentOrder)
{
    RecordTable queue;
    fillDirectories(queue, {{QStringLiteral("b.example"), 0},
                            {QString::fromUtf8("caf\u00e9.example"), 12},
                            {QStringLiteral("a.example"), 3}});
    QueueRules::ToggleSortIndex(&queue, QStringLiteral("PR"));
    QueueRules::ToggleSortIndex(&queue, QStringLiteral("PR"));
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    testfiles::writeAll(folder.filePath(QStringLiteral("list.csv")), "old content");

    QueueRules::ExportDirList(queue, folder.path());
    EXPECT_EQ(testfiles::readAll(folder.filePath(QStringLiteral("list.csv"))),
              QByteArray("caf\xe9.example , 12\r\na.example , 3\r\nb.example , 0\r\n"));
    EXPECT_EQ(queue.recNo(), 3);

    RecordTable empty;
    fillDirectories(empty, {});
    QueueRules::ExportDirList(empty, folder.path() + QLatin1Char('/'));
    EXPECT_EQ(testfiles::readAll(folder.filePath(QStringLiteral("list.csv"))), QByteArray());

    // A folder that is a file cannot take the export.
    const QString notAFolder = folder.filePath(QStringLiteral("plain"));
    testfiles::writeAll(notAFolder, "x");
    EXPECT_THROW(QueueRules::ExportDirList(queue, notAFolder), QuorvaneError);
}
