// quorvane-cli verify and health: one JSON object per directory, for each state, against a
// loopback server on its own thread; names resolve only through the --hosts file.
#include "CheckTestData.h"
#include "TestCli.h"
#include "TestFiles.h"
#include "ThreadedLoopbackServer.h"
#include "VerificationResults.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace testfiles;

namespace {

QByteArray page(const QByteArray &body)
{
    return "<html><body>" + body + "</body></html>";
}

// The JSON lines of a run, by directory.
QHash<QString, QJsonObject> byDirectory(const QString &out)
{
    // A directory printed twice keeps its last line only, and a line that is not a JSON object
    // lands under the empty key. The tests therefore compare the number of entries before they
    // look at single ones.
    QHash<QString, QJsonObject> objects;
    for (const QString &line : out.split(u'\n', Qt::SkipEmptyParts)) {
        const QJsonObject object = QJsonDocument::fromJson(line.toUtf8()).object();
        objects.insert(object.value("directory").toString(), object);
    }
    return objects;
}

// Each test gets a fresh folder, a hosts file and a server with all pages set up. The tests run
// the program through runCli with addresses made by at(), and read its output back through
// byDirectory().
class CheckCli : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        hostsFile = folder.filePath("hosts");
        // The file holds one address followed by all the names on the same line. unknown.test and
        // nowhere.test are left out on purpose: the tests use them as names that do not resolve.
        QByteArray hosts = "# every test name leads to the loopback server\n127.0.0.1";
        for (const char *name :
             {"live.test", "nofollow.test", "redir.test", "absent.test", "slow.test",
              "missing.test", "large.test", "search.test", "alive.test", "parked.test",
              "plain.test", "away.test", "parking.test", "busy.test", "liveparking.test",
              "tagged.test", "wide.test"})
            hosts += QByteArray(" ") + name;
        ASSERT_TRUE(writeAll(hostsFile, hosts + "\n"));
        server.configure([](guitest::LoopbackServer &s) {
            const QByteArray form = "<form><input name=url></form>";
            s.setResponse("/follow", page(R"(<a href="https://example.org">Example</a>)"));
            s.setResponse("/nofollow", page(R"(<a rel=nofollow href="http://example.org/">N</a>)"));
            s.setResponse("/redir", page(R"(<a href="/go?to=http%3A%2F%2Fexample.org">R</a>)"));
            s.setResponse("/absent", page("no link"));
            s.setHanging("/slow");
            s.setResponse("/missing", "gone");
            s.setStatus("/missing", "404 Not Found");
            // 9000 blanks come before the link and limits() sets the cap to 4096 bytes, so reading
            // ends before the link. The result has to be an error about the size, not a missing
            // link.
            s.setResponse("/large",
                          QByteArray(9000, ' ') + page(R"(<a href="http://example.org">)"));
            s.setResponse("/search", page(R"(<a href="http://www.example.org/">Found</a>)"));
            s.setResponse("/submit", page(form));
            s.setResponse("/parked", page("Buy this domain. <form><input name=q></form>"));
            s.setResponse("/plain", page("closed"));
            s.setResponse("/away", "");
            s.setStatus("/away", "302 Found");
            // The redirect leaves away.test for another domain. The health test expects that
            // address as finalUrl.
            s.setExtraHeaders("/away", "Location: http://parking.test/\r\n");
            s.setResponse("/busy", "busy");
            s.setStatus("/busy", "503 Service Unavailable");
            // The words "Domain Parking" alone must not make a directory parked: this page also
            // has a form with url and title fields, and it is expected to be alive.
            s.setResponse("/liveparking", page("<a href=/c/9>Domain Parking</a><form><input "
                                               "name=url><input name=title></form>"));
            s.setResponse("/tagged", page(R"(<a href="http://example.org/?ref=dir">T</a>)"));
            // UTF-16, low byte first: after the mark each ASCII character is followed by a zero
            // byte, so "<" becomes 3C 00. The Content-Type names no charset, which leaves the mark
            // as the only hint.
            QByteArray wide = "\xff\xfe";
            for (const char c : page(R"(<a href="http://example.org/">W</a>)"))
                wide.append(c).append('\0');
            s.setResponse("/wide", wide, "text/html");
        });
    }

    QString at(const char *host, const char *path) const
    {
        // The port is known only once the server listens, so addresses are built while the test
        // runs. The same strings later serve as keys into the output, so they must match what went
        // into the database or project exactly.
        return QStringLiteral("http://%1:%2%3").arg(host).arg(server.port()).arg(path);
    }

    QStringList limits() const
    {
        // The time-out of 0.5 s keeps the hanging page from slowing the tests, and the cap of 4096
        // bytes is what /large exceeds. The verify test looks for both numbers in the reasons.
        return {"--timeout",     "0.5", "--max-bytes", "4096",
                "--concurrency", "4",   "--hosts",     hostsFile};
    }

    TempProgramFolder folder;
    QString hostsFile;
    guitest::ThreadedLoopbackServer server;
};

TEST_F(CheckCli, HealthPrintsTheStateOfEveryDirectory)
{
    const QString db = folder.filePath("dBase.xml");
    ASSERT_TRUE(
        checkdata::writeDatabase(db, {{at("alive.test", "/"), at("alive.test", "/submit")},
                                      {at("parked.test", "/"), at("parked.test", "/parked")},
                                      {at("plain.test", "/plain")},
                                      {at("missing.test", "/missing")},
                                      {at("slow.test", "/slow")},
                                      {at("away.test", "/away")},
                                      {at("busy.test", "/busy")},
                                      {at("liveparking.test", "/liveparking")},
                                      {"http://unknown.test/"}}));
    const CliRun run = runCli(QStringList{"health", db} + limits());
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const auto lines = byDirectory(run.out);
    // An entry for each of the nine rows, the failing ones included; without this a missing line
    // would only show up below as an empty state.
    ASSERT_EQ(lines.size(), 9) << run.out.toStdString();
    const QList<QPair<QString, QString>> expected = {
        {at("alive.test", "/"), "alive"},       {at("parked.test", "/"), "parked"},
        {at("plain.test", "/plain"), "noForm"}, {at("missing.test", "/missing"), "httpError"},
        {at("slow.test", "/slow"), "timeout"},  {at("away.test", "/away"), "redirectOffDomain"},
        {at("busy.test", "/busy"), "tryLater"}, {at("liveparking.test", "/liveparking"), "alive"},
        {"http://unknown.test/", "dnsFailure"},
    };
    for (const auto &[directory, state] : expected) {
        SCOPED_TRACE(directory.toStdString());
        EXPECT_EQ(lines[directory].value("state").toString(), state);
    }
    EXPECT_EQ(lines[at("alive.test", "/")].value("probed").toString(), at("alive.test", "/submit"));
    EXPECT_FALSE(lines[at("alive.test", "/")].value("dead").toBool());
    EXPECT_TRUE(lines[at("parked.test", "/")].value("dead").toBool());
    EXPECT_EQ(lines[at("missing.test", "/missing")].value("httpStatus").toInt(), 404);
    // A time-out or a 503 may pass, so neither counts as dead, unlike the 404, the parked page or
    // the name that does not resolve.
    EXPECT_FALSE(lines[at("slow.test", "/slow")].value("dead").toBool());
    EXPECT_FALSE(lines[at("busy.test", "/busy")].value("dead").toBool());
    EXPECT_TRUE(lines["http://unknown.test/"].value("dead").toBool());
    EXPECT_EQ(lines[at("away.test", "/away")].value("finalUrl").toString(), "http://parking.test/");
}

TEST_F(CheckCli, VerifyPrintsEachDirectorysResultAndKeepsThemInTheProject)
{
    const QString db = folder.filePath("dBase.xml");
    // Only search.test has a database row, with a search address and the name of its query field.
    // Its submission below names no page, so the link can be found only by way of that search.
    ASSERT_TRUE(checkdata::writeDatabase(
        db, {{at("search.test", "/"), {}, 3, at("search.test", "/search"), "q"}}));
    // The second value is the page that should hold the link. Where it is empty the directory's
    // own address is looked at, which is why those rows carry the path of the page under test.
    const QList<checkdata::Submission> submissions = {
        {at("live.test", "/"), at("live.test", "/follow")},
        {at("nofollow.test", "/"), at("nofollow.test", "/nofollow")},
        {at("redir.test", "/"), at("redir.test", "/redir")},
        {at("absent.test", "/absent"), ""},
        {at("slow.test", "/slow"), ""},
        {at("missing.test", "/missing"), ""},
        {at("large.test", "/large"), ""},
        {at("search.test", "/"), ""},
        {"http://nowhere.test/", ""},
        {at("tagged.test", "/tagged"), ""},
        {at("wide.test", "/wide"), ""},
    };
    const QString project = checkdata::createProject(folder.filePath("PROJECTS"), "site",
                                                     "http://www.example.org/", submissions);
    ASSERT_FALSE(project.isEmpty());
    const CliRun run = runCli(QStringList{"verify", project, db} + limits());
    // Errors of single directories do not fail the run: the exit status is 0 although several rows
    // below expect "error".
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const auto lines = byDirectory(run.out);
    ASSERT_EQ(lines.size(), submissions.size()) << run.out.toStdString();
    struct Expected
    {
        QString directory, result, rel, anchor, reason;
    };
    const Expected expected[] = {
        {at("live.test", "/"), "live", "follow", "Example", ""},
        {at("nofollow.test", "/"), "live", "nofollow", "N", ""},
        {at("redir.test", "/"), "live", "follow", "R", ""},
        {at("absent.test", "/absent"), "notFound", "", "", ""},
        {at("slow.test", "/slow"), "error", "", "", "no answer within 0.5 s"},
        {at("missing.test", "/missing"), "error", "", "", "HTTP 404"},
        {at("large.test", "/large"), "error", "", "", "larger than 4096"},
        {at("search.test", "/"), "live", "follow", "Found", ""},
        {"http://nowhere.test/", "error", "", "", "does not resolve"},
        {at("tagged.test", "/tagged"), "live", "follow", "T", ""},
        {at("wide.test", "/wide"), "live", "follow", "W", ""},
    };
    for (const Expected &e : expected) {
        SCOPED_TRACE(e.directory.toStdString());
        const QJsonObject line = lines[e.directory];
        EXPECT_EQ(line.value("result").toString(), e.result);
        EXPECT_EQ(line.value("rel").toString(), e.rel);
        EXPECT_EQ(line.value("anchor").toString(), e.anchor);
        // The reason is compared as a part of the text, and an empty expectation is contained in
        // any text. The rows with "" therefore say nothing about the reason.
        EXPECT_TRUE(line.value("reason").toString().contains(e.reason));
        EXPECT_EQ(line.value("checked").toString(), QDate::currentDate().toString(Qt::ISODate));
    }
    EXPECT_EQ(lines[at("live.test", "/")].value("page").toString(), at("live.test", "/follow"));
    // The search went out with the project's address as the query.
    bool searched = false;
    // The query is compared as it was recorded, and one matching request among all of them is
    // enough.
    for (const guitest::RecordedRequest &r : server.requests())
        searched |= r.path == "/search" && r.query == "q=http://www.example.org/";
    EXPECT_TRUE(searched);

    // The results are read back from the project's files, which shows that the run stored them and
    // did not just print them.
    RecordTable kept;
    VerificationResults::load(kept, project);
    EXPECT_EQ(kept.recordCount(), int(submissions.size()));
    ASSERT_TRUE(kept.locate("directory_url", at("nofollow.test", "/")));
    EXPECT_EQ(kept.fieldByName("result").asString(), "live");
    EXPECT_EQ(kept.fieldByName("rel").asString(), "nofollow");
    EXPECT_EQ(kept.fieldByName("date").asDate(), QDate::currentDate());
}

TEST_F(CheckCli, HealthWithoutANetworkCallsNoShippedDirectoryDead)
{
    // A machine that resolves no name: the hosts file maps none of the shipped directories.
    const QString noNames = folder.filePath("no-names");
    ASSERT_TRUE(writeAll(noNames, "# nothing resolves\n"));
    // This test does not write the database but takes the one already in the folder. The check for
    // more than zero records below matters, since with an empty one the loop over the lines would
    // prove nothing.
    const QString shipped = folder.filePath("dBase.xml");
    const CliRun run = runCli({"health", shipped, "--hosts", noNames, "--timeout", "2"});
    // Status 1 tells a run without a network from refused arguments, which give 2. The lines are
    // still printed, one per directory.
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.startsWith("no network")) << run.err.toStdString();
    const auto lines = byDirectory(run.out);
    RecordTable directories;
    directories.loadFromFile(shipped);
    ASSERT_GT(directories.recordCount(), 0);
    ASSERT_EQ(lines.size(), directories.recordCount()) << run.out.toStdString();
    for (const QJsonObject &line : lines) {
        SCOPED_TRACE(line.value("directory").toString().toStdString());
        EXPECT_EQ(line.value("state").toString(), "noNetwork");
        EXPECT_FALSE(line.value("dead").toBool());
    }
}

TEST_F(CheckCli, RefusesLimitsOutOfTheirRangeWithAMessage)
{
    // No file is read: a refused option ends the run before anything else.
    const QString db = folder.filePath("no-such-dBase.xml");
    // The values lie just outside a limit (0, 3601, 101), far outside it, or are no whole number
    // (0.5, 1.5). "nan" needs a case of its own because each comparison of a NaN with a bound is
    // false, so a plain "too small or too large" test would let it through.
    const struct
    {
        QStringList option;
        const char *message;
    } cases[] = {
        {{"--timeout", "1e10"}, "--timeout needs a number of seconds"},
        {{"--timeout", "inf"}, "--timeout needs a number of seconds"},
        {{"--timeout", "nan"}, "--timeout needs a number of seconds"},
        {{"--timeout", "0"}, "--timeout needs a number of seconds"},
        {{"--timeout", "3601"}, "--timeout needs a number of seconds"},
        {{"--max-bytes", "0.5"}, "--max-bytes needs a whole number"},
        {{"--max-bytes", "0"}, "--max-bytes needs a whole number"},
        {{"--max-bytes", "1e12"}, "--max-bytes needs a whole number"},
        {{"--concurrency", "2e7"}, "--concurrency needs a whole number from 1 to 100"},
        {{"--concurrency", "101"}, "--concurrency needs a whole number from 1 to 100"},
        {{"--per-host", "1.5"}, "--per-host needs a whole number from 1 to 100"},
        {{"--per-host", "-1"}, "--per-host needs a whole number from 1 to 100"},
    };
    for (const auto &c : cases) {
        for (const char *command : {"health", "verify"}) {
            // verify takes a project and a database, health only a database. Each command gets the
            // arguments it needs, so the bad option is the one thing left to refuse; 12 cases with
            // two commands make 24 runs.
            const QStringList args =
                QStringList{command} +
                (command == QLatin1String("verify") ? QStringList{folder.filePath("PROJECTS"), db}
                                                    : QStringList{db}) +
                QStringList{"--hosts", hostsFile} + c.option;
            SCOPED_TRACE(args.join(' ').toStdString());
            const CliRun run = runCli(args);
            EXPECT_EQ(run.status, 2);
            EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
            EXPECT_TRUE(run.err.contains("usage: quorvane-cli")) << run.err.toStdString();
            EXPECT_TRUE(run.out.isEmpty());
        }
    }
}

TEST_F(CheckCli, RefusesBadArgumentsWithUsage)
{
    const QString db = folder.filePath("dBase.xml");
    // In turn: no database, a number below the range, an option without its value, an unknown
    // option, one path where verify needs two, and a hosts file that does not exist.
    const QList<QStringList> bad = {
        {"health"},
        {"health", db, "--concurrency", "0"},
        {"health", db, "--timeout"},
        {"health", db, "--bogus", "1"},
        {"verify", db},
        {"health", db, "--hosts", folder.filePath("no-such-file")},
    };
    for (const QStringList &args : bad) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const CliRun run = runCli(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.err.contains("usage: quorvane-cli")) << run.err.toStdString();
        // Refused arguments leave standard output empty, so a reader of the JSON lines never gets
        // part of a result.
        EXPECT_TRUE(run.out.isEmpty());
    }
}

} // namespace
