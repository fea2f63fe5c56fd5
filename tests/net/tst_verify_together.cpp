// Two quorvane-cli verify runs on one project at the same time: each keeps its checks in the
// project's verification.xml on top of what the other kept, so neither loses the other's rows.
#include "CheckTestData.h"
#include "ProjectStore.h"
#include "TestCli.h"
#include "TestFiles.h"
#include "ThreadedLoopbackServer.h"
#include "VerificationResults.h"

#include <QProcess>
#include <gtest/gtest.h>

using namespace testfiles;

namespace {

QByteArray page(const QByteArray &body)
{
    return "<html><body>" + body + "</body></html>";
}

TEST(VerifyTogether, TwoRunsOnOneProjectKeepEachOthersResults)
{
    TempProgramFolder folder(false);
    guitest::ThreadedLoopbackServer server;
    const QString hosts = folder.filePath("hosts");
    ASSERT_TRUE(writeAll(hosts, "127.0.0.1 submitted.test listed.test search.test\n"));
    server.configure([](guitest::LoopbackServer &s) {
        const QByteArray link = page(R"(<a href="http://www.example.org/">Example</a>)");
        s.setResponse("/submitted", link);
        s.setResponse("/listed", link);
        s.setDelay("/listed", 1500);
        s.setResponse("/search", page("no link here"));
        s.setDelay("/search", 4000);
    });
    const auto at = [&](const char *host, const char *path) {
        return QStringLiteral("http://%1:%2%3").arg(host).arg(server.port()).arg(path);
    };
    const QString submitted = at("submitted.test", "/submitted");
    const QString listed = at("listed.test", "/listed");

    // The project: one directory submitted to, one listed in.
    const QString project = checkdata::createProject(
        folder.filePath("PROJECTS"), "site", "http://www.example.org/", {{submitted, submitted}});
    ASSERT_FALSE(project.isEmpty());
    ProjectData data;
    ProjectStore::loadProject(project, data);
    data.cdsListed.appendRecord({listed, 0, listed, QString(), QString(), listed});
    ProjectStore::saveProject(project, data);

    // The first run checks both (the listed page answers after 1.5 s); the second checks the
    // submitted one only, through a search page that answers after 4 s, so it keeps its
    // results last, long after both runs read the project.
    const QString plainDb = folder.filePath("plain.xml");
    const QString searchDb = folder.filePath("search.xml");
    ASSERT_TRUE(checkdata::writeDatabase(plainDb, {{submitted}}));
    ASSERT_TRUE(checkdata::writeDatabase(searchDb,
                                         {{submitted, {}, 0, at("search.test", "/search"), "q"}}));
    const QStringList limits = {"--timeout", "20", "--hosts", hosts};
    QProcess first, second;
    first.start(cliProgram(), QStringList{"verify", project, plainDb, "--listed"} + limits);
    second.start(cliProgram(), QStringList{"verify", project, searchDb} + limits);
    ASSERT_TRUE(first.waitForFinished(60000));
    ASSERT_TRUE(second.waitForFinished(60000));
    EXPECT_EQ(first.exitCode(), 0) << first.readAllStandardError().toStdString();
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    EXPECT_EQ(first.readAllStandardOutput().count('\n'), 2);
    EXPECT_EQ(second.readAllStandardOutput().count('\n'), 1);

    RecordTable kept;
    VerificationResults::load(kept, project);
    QStringList directories;
    for (int row = 0; row < kept.recordCount(); ++row)
        directories << kept.valueAt(row, 0).toString();
    directories.sort();
    EXPECT_EQ(directories, QStringList({listed, submitted}))
        << "the first run's check of the listed directory is kept";
}

} // namespace
