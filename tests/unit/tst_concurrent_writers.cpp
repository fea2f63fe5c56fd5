// Two copies of quorvane-cli write one dBase.xml and one project at the same time, each change
// by change: every change holds the file's lock and starts from what is on disk, so every row
// of both runs is there at the end.
#include "DirectoryDatabase.h"
#include "ProjectStore.h"
#include "TestCli.h"
#include "TestFiles.h"

#include <QProcess>
#include <QSet>
#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr int perRun = 60;

QStringList addresses(const QString &run)
{
    QStringList urls;
    for (int i = 0; i < perRun; ++i)
        urls << QStringLiteral("http://%1-%2.test/").arg(run).arg(i);
    return urls;
}

QSet<QString> column(const QString &path, const QString &name)
{
    RecordTable table;
    table.loadFromFile(path);
    QSet<QString> values;
    for (int row = 0; row < table.recordCount(); ++row)
        values.insert(table.valueAt(row, table.columnIndex(name)).toString());
    return values;
}

QSet<QString> flagged(const QString &path, const QString &flag)
{
    RecordTable table;
    table.loadFromFile(path);
    QSet<QString> urls;
    for (int row = 0; row < table.recordCount(); ++row) {
        if (table.valueAt(row, table.columnIndex(flag)).toBool())
            urls.insert(table.rawTextAt(row, 0));
    }
    return urls;
}

// Starts all runs at once and waits for each.
void runTogether(const QList<QStringList> &runs)
{
    std::vector<std::unique_ptr<QProcess>> processes;
    for (const QStringList &args : runs) {
        processes.push_back(std::make_unique<QProcess>());
        processes.back()->start(testfiles::cliProgram(), args);
    }
    for (size_t i = 0; i < processes.size(); ++i) {
        QProcess &process = *processes[i];
        SCOPED_TRACE(runs[int(i)].mid(0, 3).join(' ').toStdString());
        ASSERT_TRUE(process.waitForFinished(120000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    }
}

} // namespace

TEST(ConcurrentWriters, TwoRunsAddingAndMarkingDirectoriesInOneDatabaseLoseNothing)
{
    testfiles::TempProgramFolder folder;
    const QString db = folder.filePath(DirectoryDatabase::fileName);
    const QSet<QString> shipped = column(db, "URL");
    ASSERT_FALSE(shipped.isEmpty());
    const QStringList first = addresses("first"), second = addresses("second");

    runTogether({QStringList{"db", "add", db} + first, QStringList{"db", "add", db} + second});
    const QSet<QString> urls = column(db, "URL");
    EXPECT_EQ(urls.size(), shipped.size() + 2 * perRun);
    for (const QString &url : first + second)
        EXPECT_TRUE(urls.contains(url)) << url.toStdString();

    // Then one run marks the first half BAD while the other marks all of them for log-in.
    runTogether({QStringList{"db", "mark", db, "bad"} + first,
                 QStringList{"db", "mark", db, "login"} + first + second});
    const QSet<QString> bad = flagged(db, DirectoryDatabase::badSite);
    for (const QString &url : first)
        EXPECT_TRUE(bad.contains(url)) << url.toStdString();
    for (const QString &url : second)
        EXPECT_FALSE(bad.contains(url)) << url.toStdString();
    const QSet<QString> login = flagged(db, DirectoryDatabase::loginRequired);
    for (const QString &url : first + second)
        EXPECT_TRUE(login.contains(url)) << url.toStdString();
    EXPECT_EQ(column(db, "URL").size(), shipped.size() + 2 * perRun);
}

TEST(ConcurrentWriters, TwoRunsRecordingOutcomesInOneProjectLoseNothing)
{
    testfiles::TempProgramFolder folder(false);
    ProjectData data;
    ProjectStore::resetForNewProject(data);
    const QString project = ProjectStore::createProject(folder.path(), "Site", data);
    const QStringList first = addresses("first"), second = addresses("second");

    runTogether({QStringList{"project", "record", project, "submitted"} + first,
                 QStringList{"project", "record", project, "submitted"} + second,
                 QStringList{"project", "record", project, "bad"} + second});
    const QSet<QString> submitted = column(project + "submitted.xml", "directory_url");
    EXPECT_EQ(submitted.size(), 2 * perRun);
    for (const QString &url : first + second)
        EXPECT_TRUE(submitted.contains(url)) << url.toStdString();
    EXPECT_EQ(column(project + "errors.xml", "wrong_url"),
              QSet<QString>(second.begin(), second.end()));
}
