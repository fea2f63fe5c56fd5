// quorvane-cli's "db info", "project stats", and the shipped dBase.xml through "packet info".
#include "ProjectStore.h"
#include "TestCli.h"
#include "TestFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
using testfiles::CliRun;

CliRun cli(const QStringList &args)
{
    return testfiles::runCli(args);
}

} // namespace

TEST(DirectoryAndProjectCli, ShippedDatabaseReadsAsAPacketWithItsColumns)
{
    const CliRun run = cli({QStringLiteral("packet"), QStringLiteral("info"),
                            QStringLiteral(QUORVANE_SOURCE_DIR "/resources/dBase.xml")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 26) << run.out.toStdString();
    EXPECT_EQ(lines.at(0), QStringLiteral("URL\tstring\t1024"));
    EXPECT_EQ(lines.at(2), QStringLiteral("PR\ti4\t0"));
    EXPECT_EQ(lines.at(24), QStringLiteral("ScriptHome\tstring\t1024"));
    EXPECT_TRUE(lines.at(25).startsWith(QStringLiteral("rows: ")));
}

TEST(DirectoryAndProjectCli, DbInfoCountsRowsFlagsAndMappedRoles)
{
    const CliRun run = cli({QStringLiteral("db"), QStringLiteral("info"),
                            testfiles::fixturePath(QStringLiteral("store/mapped.xml"))});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("rows: 3\n"
                                      "flag LoginRequired: 2\n"
                                      "flag ReciprocialRequired: 1\n"
                                      "mapped _URL: 2\n"
                                      "mapped _Title: 1\n"
                                      "mapped _Keywords: 0\n"));

    const CliRun missing = cli({QStringLiteral("db"), QStringLiteral("info"),
                                testfiles::fixturePath(QStringLiteral("store/none.xml"))});
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.err.startsWith(QStringLiteral("Cannot open file")))
        << missing.err.toStdString();
}

TEST(DirectoryAndProjectCli, ProjectStatsPrintsTheStatisticsLine)
{
    QTemporaryDir projects;
    ProjectData data;
    ProjectStore::resetForNewProject(data);
    const QString folder = ProjectStore::createProject(projects.path(), QStringLiteral("P"), data);
    data.cdsSubmittted.appendRecord({QStringLiteral("http://a.example/")});
    data.cdsErrors.appendRecord({QStringLiteral("http://b.example/")});
    ProjectStore::saveProject(folder, data);

    const CliRun run = cli({QStringLiteral("project"), QStringLiteral("stats"), folder});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral(" Submitted: 1  Listed: 0  Bad: 1  Total processed: 2\n"));

    EXPECT_EQ(cli({QStringLiteral("project"), QStringLiteral("stats")}).status, 2);
}

TEST(DirectoryAndProjectCli, ChangesOfDirectoriesAndOutcomesRefuseWhatTheyCannotDo)
{
    testfiles::TempProgramFolder program;
    const QString db = program.filePath(QStringLiteral("dBase.xml"));
    QTemporaryDir projects;
    ProjectData data;
    ProjectStore::resetForNewProject(data);
    const QString folder = ProjectStore::createProject(projects.path(), QStringLiteral("P"), data);
    struct Case
    {
        QStringList args;
        int status;
        QString message; // part of standard error
    };
    const QList<Case> cases = {
        {{"db", "add", db}, 2, "usage: quorvane-cli db add"},
        {{"db", "mark", db, "dead", "http://x.test/"}, 2, "usage: quorvane-cli db mark"},
        {{"db", "mark", db, "bad", "http://not-there.test/"}, 1, "http://not-there.test/"},
        {{"db", "add", program.filePath("none.xml"), "http://x.test/"}, 1, "Cannot open file"},
        {{"project", "record", folder, "maybe", "http://x.test/"}, 2, "usage: quorvane-cli"},
        {{"project", "record", projects.filePath("none"), "bad", "http://x.test/"},
         1,
         "Cannot open file"},
    };
    const QByteArray before = testfiles::readAll(db);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CliRun run = cli(c.args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
    }
    EXPECT_EQ(testfiles::readAll(db), before) << "nothing was written";

    const CliRun added = cli({"db", "add", db, "http://x.test/", "http://x.test/"});
    EXPECT_EQ(added.status, 0) << added.err.toStdString();
    EXPECT_EQ(added.out, "added: 1\n") << "an address the file holds is not added again";
    const CliRun recorded = cli({"project", "record", folder, "listed", "http://x.test/"});
    EXPECT_EQ(recorded.status, 0) << recorded.err.toStdString();
    EXPECT_EQ(recorded.out, " Submitted: 0  Listed: 1  Bad: 0  Total processed: 1\n");
}
