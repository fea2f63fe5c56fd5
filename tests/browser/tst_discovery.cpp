// Discovery on a loopback test web: a dozen directory sites built as the known scripts print
// them (tests/fixtures/discover), each on a host name of its own that only the test's host map
// resolves. One table says what each site yields; the engine and quorvane-cli discover must
// both yield it. Then what the command writes (a taught mapping survives, --dry-run writes
// nothing) and what Cancel leaves.
#include "DirectoryDatabase.h"
#include "DirectoryDiscovery.h"
#include "EngineProxy.h"
#include "ResolvingProxy.h"
#include "TestCli.h"
#include "TestFiles.h"
#include "ThreadedLoopbackServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QTimer>
#include <cstring>
#include <gtest/gtest.h>

using namespace testfiles;

namespace {

// One site of the test web: its host, its home page's path and what discovery must say.
// Cell values may hold {base}, the site's "http://host:port".
struct Site
{
    const char *host;
    const char *home;
    const char *outcome;
    const char *submitPath; // "" when there is no submission page
    const char *script;
    QList<QPair<QString, QString>> cells; // a subset of the row, values as the JSON has them
};

const QList<Site> &testWeb()
{
    static const QList<Site> sites = {
        {"phpld.test",
         "/phpld/",
         "found",
         "/phpld/submit.php",
         "phpLD 3",
         {{"_URL", "URL"},
          {"_Title", "TITLE"},
          {"_Description", "DESCRIPTION"},
          {"_Name", "OWNER_NAME"},
          {"_Email", "OWNER_EMAIL"},
          {"_META_Keywords", "META_KEYWORDS"},
          {"ScriptMapped", "true"},
          {"SubmitOnHome", "false"},
          {"SubmitLink", "{base}/phpld/submit.php"},
          {"_SearchPostField", "search"},
          {"SearchLink", "{base}/phpld/search.php"},
          {"LoginRequired", "false"},
          {"ReciprocialRequired", "false"},
          {"Title", "Green Links Directory"},
          {"Language", "en"},
          {"ScriptHome", "{base}/phpld/"},
          {"AddedOn", "2026-03-04"}}},
        // No known script: the classifier's confident answers, from the labels.
        {"german.test",
         "/german/",
         "found",
         "/german/eintragen.html",
         "",
         {{"_URL", "feld2"},
          {"_Title", "feld1"},
          {"_Description", "feld3"},
          {"_Email", "feld4"},
          {"ScriptMapped", "false"},
          {"Language", "de"},
          {"Title", "Webkatalog Sonnenschein"}}},
        // Two hops: "Web Links", then "Add Link".
        {"nuke.test",
         "/nuke/",
         "found",
         "/nuke/weblinks/add?l_op=AddLink",
         "PHP-Nuke Web Links",
         {{"_URL", "url"}, {"_Title", "title"}, {"_Name", "auth_name"}, {"SubmitOnHome", "false"}}},
        // The form on the home page, reached by "#addlink".
        {"cplinks.test",
         "/cplinks/",
         "found",
         "/cplinks/",
         "cpLinks",
         {{"_URL", "website_url"},
          {"_Title", "link_title"},
          {"SubmitOnHome", "true"},
          {"_SearchPostField", "search_text"},
          {"SearchLink", "{base}/cplinks/search.php"}}},
        {"login.test",
         "/login/",
         "loginRequired",
         "/login/submit.php",
         "",
         {{"LoginRequired", "true"}, {"SubmitLink", "{base}/login/submit.php"}}},
        // The form exists only once the page's script built it.
        {"scriptbuilt.test",
         "/scriptbuilt/",
         "found",
         "/scriptbuilt/addurl.html",
         "",
         {{"_URL", "site_address"}, {"_Title", "site_name"}, {"_Description", "site_about"}}},
        {"linkx.test",
         "/linkx/",
         "found",
         "/linkx/suggest.php",
         "LinkX",
         {{"_URL", "site_url"}, {"ReciprocialRequired", "true"}}},
        {"plain.test", "/plain/", "noSubmissionPage", "", "", {}},
        {"gone.test", "/gone/", "dead", "", "", {}},   // no name for it
        {"moved.test", "/moved/", "dead", "", "", {}}, // redirected to another site
        {"adp.test",
         "/adp/",
         "found",
         "/adp/addurl.php",
         "ADP",
         {{"_URL", "url"},
          {"_SearchPostField", "swords"},
          {"SearchLink", "{base}/adp/search.php"}}},
        // A return link it asks for but does not require.
        {"arfooo.test",
         "/arfooo/",
         "found",
         "/arfooo/site/proposer",
         "Arfooo",
         {{"_Title", "siteTitle"}, {"ReciprocialRequired", "false"}, {"Language", "fr"}}},
        {"slow.test", "/slow/", "error", "", "", {}}, // never answers
        // The submission link answers "401 log in first".
        {"members.test",
         "/members/",
         "loginRequired",
         "/members/add",
         "",
         {{"LoginRequired", "true"}, {"Title", "Members"}}},
    };
    return sites;
}

const QDate addedOn(2026, 3, 4);

class Discovery : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Every page of this process resolves names by the host map, through our proxy; the
        // engine takes its proxy as it starts, with the first page.
        proxy = new ResolvingProxy(resolver());
        ASSERT_TRUE(proxy->listen());
        EngineProxy::routeThroughLoopbackPort(proxy->port());
    }
    static void TearDownTestSuite()
    {
        delete proxy;
        proxy = nullptr;
    }

    static std::shared_ptr<HostMapResolver> resolver()
    {
        auto map = std::make_shared<HostMapResolver>();
        for (const Site &site : testWeb()) {
            if (QByteArray(site.host) != "gone.test")
                map->map(QString::fromLatin1(site.host), QHostAddress::LocalHost);
        }
        map->map(QStringLiteral("elsewhere.test"), QHostAddress::LocalHost);
        return map;
    }

    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        server.configure([](guitest::LoopbackServer &s) {
            const QString root = fixturePath(QStringLiteral("discover"));
            for (QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
                const QString file = it.next();
                QString path = file.mid(root.size());
                s.setResponse(path, readAll(file));
                if (path.endsWith(QLatin1String("/index.html")))
                    s.setResponse(path.chopped(int(strlen("index.html"))), readAll(file));
            }
            s.setResponse(QStringLiteral("/moved/"), "");
            s.setStatus(QStringLiteral("/moved/"), "301 Moved Permanently");
            s.setHanging(QStringLiteral("/slow/"));
            s.setResponse(QStringLiteral("/members/"),
                          "<html><head><title>Members</title></head><body><a href=\"add\">Add "
                          "URL</a></body></html>");
            s.setResponse(QStringLiteral("/members/add"), "log in first");
            s.setStatus(QStringLiteral("/members/add"), "401 Unauthorized");
        });
        server.configure([this](guitest::LoopbackServer &s) {
            s.setExtraHeaders(QStringLiteral("/moved/"),
                              "Location: " + base("elsewhere.test").toLatin1() + "/parked/\r\n");
        });
    }

    QString base(const char *host) const
    {
        return QStringLiteral("http://%1:%2").arg(QLatin1String(host)).arg(server.port());
    }
    QString addressOf(const Site &site) const { return base(site.host) + site.home; }
    QStringList addresses() const
    {
        QStringList list;
        for (const Site &site : testWeb())
            list.append(addressOf(site));
        return list;
    }

    // Checks the JSON objects of a run, one per address, against the table.
    void expectTable(const QHash<QString, QJsonObject> &byAddress) const
    {
        EXPECT_EQ(byAddress.size(), testWeb().size());
        for (const Site &site : testWeb()) {
            SCOPED_TRACE(site.host);
            const QJsonObject result = byAddress.value(addressOf(site));
            EXPECT_EQ(result.value("outcome").toString(), QLatin1String(site.outcome))
                << QJsonDocument(result).toJson().toStdString();
            const QString submit = QLatin1String(site.submitPath);
            EXPECT_EQ(result.value("submitPage").toString(),
                      submit.isEmpty() ? QString() : base(site.host) + submit);
            EXPECT_EQ(result.value("script").toString(), QLatin1String(site.script));
            const QJsonObject cells = result.value("cells").toObject();
            EXPECT_EQ(cells.isEmpty(), site.cells.isEmpty() && QByteArray(site.outcome) != "found");
            for (const auto &[column, value] : site.cells) {
                const QJsonValue cell = cells.value(column);
                const QString text =
                    cell.isBool() ? (cell.toBool() ? "true" : "false") : cell.toString();
                EXPECT_EQ(text, QString(value).replace("{base}", base(site.host)))
                    << column.toStdString();
            }
        }
    }

    DiscoveryOptions options() const
    {
        DiscoveryOptions options;
        options.fetching.timeoutMs = 15000; // a page loading under a busy machine still counts
        options.fetching.recheckDelayMs = 100;
        options.today = addedOn;
        return options;
    }

    QStringList cliLimits() const { return {"--timeout", "15", "--hosts", hostsFile()}; }

    QString hostsFile() const
    {
        const QString path = folder.filePath("hosts");
        QByteArray hosts = "127.0.0.1 elsewhere.test";
        for (const Site &site : testWeb()) {
            if (QByteArray(site.host) != "gone.test")
                hosts += QByteArray(" ") + site.host;
        }
        writeAll(path, hosts + "\n");
        return path;
    }

    QString listFile(const QStringList &addresses) const
    {
        const QString path = folder.filePath("list.txt");
        writeAll(path, ("# directories to try\n" + addresses.join("\n") + "\n\n").toUtf8());
        return path;
    }

    static QHash<QString, QJsonObject> linesByAddress(const QString &out)
    {
        QHash<QString, QJsonObject> objects;
        for (const QString &line : out.split(u'\n', Qt::SkipEmptyParts)) {
            const QJsonObject object = QJsonDocument::fromJson(line.toUtf8()).object();
            objects.insert(object.value("address").toString(), object);
        }
        return objects;
    }

    static inline ResolvingProxy *proxy = nullptr;
    TempProgramFolder folder;
    guitest::ThreadedLoopbackServer server;
};

TEST_F(Discovery, EachSiteOfTheTestWebYieldsItsPageMappingAndFlags)
{
    DirectoryDiscovery discovery(options(), resolver());
    QHash<QString, QJsonObject> results;
    QObject::connect(&discovery, &DirectoryDiscovery::discovered,
                     [&](const DiscoveryResult &result) {
                         EXPECT_FALSE(results.contains(result.address)) << "reported twice";
                         results.insert(result.address, DiscoveryResults::toJson(result));
                     });
    std::optional<bool> cancelled;
    QEventLoop loop;
    QObject::connect(&discovery, &DirectoryDiscovery::finished, &loop, [&](bool wasCancelled) {
        cancelled = wasCancelled;
        loop.quit();
    });
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    discovery.start(addresses());
    loop.exec();
    ASSERT_EQ(cancelled, false) << "the run did not end";
    EXPECT_EQ(discovery.doneCount(), testWeb().size());
    expectTable(results);
    EXPECT_TRUE(results.value(addressOf(testWeb()[8])).value("reason").toString().size() > 0);
}

TEST_F(Discovery, TheCommandPrintsTheSameTableAndSavesTheRows)
{
    const QString db = folder.filePath("dBase.xml");
    ASSERT_TRUE(writeAll(db, readAll(fixturePath("queue/dbase-columns.xml"))));
    const CliRun run =
        runCli(QStringList{"discover", db, listFile(addresses())} + cliLimits(), 180000);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    QHash<QString, QJsonObject> lines = linesByAddress(run.out);
    // The command dates its rows today.
    for (QJsonObject &line : lines) {
        QJsonObject cells = line.value("cells").toObject();
        if (cells.value("AddedOn").toString() == QDate::currentDate().toString(Qt::ISODate))
            cells.insert("AddedOn", addedOn.toString(Qt::ISODate));
        line.insert("cells", cells);
    }
    expectTable(lines);

    RecordTable saved;
    DirectoryDatabase::loadForManager(saved, db);
    // The rows added are those with a submission page or a log-in: found or loginRequired.
    EXPECT_EQ(saved.recordCount(), 10);
    ASSERT_TRUE(DirectoryDatabase::findByAddress(saved, base("linkx.test") + "/linkx/"));
    EXPECT_EQ(saved.fieldByName("_URL").asString(), "site_url");
    EXPECT_TRUE(saved.fieldByName("ReciprocialRequired").asBoolean());
    EXPECT_EQ(saved.fieldByName("SubmitLink").asString(),
              base("linkx.test") + "/linkx/suggest.php");
}

TEST_F(Discovery, ATaughtMappingSurvivesAndOnlyEmptyCellsAreFilled)
{
    const QString db = folder.filePath("dBase.xml");
    RecordTable table;
    table.loadFromFile(fixturePath("queue/dbase-columns.xml"));
    // Known as "www." and without the trailing slash: the same directory.
    table.append();
    table.fieldByName("URL").setValue(
        QString(base("phpld.test") + "/phpld").replace("http://", "http://www."));
    table.fieldByName("Title").setValue(QStringLiteral("My own name for it"));
    table.fieldByName("_URL").setValue(QStringLiteral("taught_url"));
    table.post();
    table.saveToFile(db);
    const QByteArray before = readAll(db);

    const QStringList list = {addressOf(testWeb()[0]), addressOf(testWeb()[6])};
    const CliRun dryRun =
        runCli(QStringList{"discover", db, listFile(list), "--dry-run"} + cliLimits(), 120000);
    ASSERT_EQ(dryRun.status, 0) << dryRun.err.toStdString();
    EXPECT_EQ(linesByAddress(dryRun.out).size(), 2);
    EXPECT_EQ(readAll(db), before) << "--dry-run wrote the database";

    const CliRun run = runCli(QStringList{"discover", db, listFile(list)} + cliLimits(), 120000);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    RecordTable saved;
    DirectoryDatabase::loadForManager(saved, db);
    ASSERT_EQ(saved.recordCount(), 2);
    saved.first();
    EXPECT_EQ(saved.fieldByName("Title").asString(), "My own name for it");
    EXPECT_EQ(saved.fieldByName("_URL").asString(), "taught_url");
    EXPECT_TRUE(saved.fieldByName("_Title").isNull()) << "a taught mapping was completed";
    EXPECT_FALSE(saved.fieldByName("ScriptMapped").asBoolean());
    EXPECT_EQ(saved.fieldByName("SubmitLink").asString(), base("phpld.test") + "/phpld/submit.php");
    EXPECT_EQ(saved.fieldByName("SearchLink").asString(), base("phpld.test") + "/phpld/search.php");
    saved.next();
    EXPECT_EQ(saved.fieldByName("URL").asString(), addressOf(testWeb()[6]));
    EXPECT_EQ(saved.fieldByName("_URL").asString(), "site_url");
}

TEST_F(Discovery, TheCommandReadsStandardInputAndRefusesBadArguments)
{
    const QString db = folder.filePath("dBase.xml");
    ASSERT_TRUE(writeAll(db, readAll(fixturePath("queue/dbase-columns.xml"))));
    const QString list = folder.filePath("gone.txt");
    // Neither needs a browser; the redirect is a server's answer, so the name that does not
    // resolve counts as dead too.
    ASSERT_TRUE(writeAll(
        list, (base("moved.test") + "/moved/\n" + base("gone.test") + "/gone/\n").toUtf8()));
    const QString command = QStringLiteral("\"%1\" discover \"%2\" - --hosts \"%3\" < \"%4\"")
                                .arg(cliProgram(), db, hostsFile(), list);
    const CliRun piped = runProgram(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command},
                                    QProcessEnvironment::systemEnvironment(), 60000);
    ASSERT_EQ(piped.status, 0) << piped.err.toStdString();
    const auto lines = linesByAddress(piped.out);
    EXPECT_EQ(lines.value(base("gone.test") + "/gone/").value("state").toString(), "dnsFailure");
    EXPECT_EQ(lines.value(base("moved.test") + "/moved/").value("state").toString(),
              "redirectOffDomain");

    struct Case
    {
        QStringList args;
        int status;
        const char *err;
    };
    const QList<Case> cases = {
        {{"discover", db}, 2, "usage: quorvane-cli discover DBASE LIST"},
        {{"discover", db, list, "--concurrency", "0"}, 2, "--concurrency"},
        {{"discover", db, list, "--fast"}, 2, "usage"},
        {{"discover", db, folder.filePath("none.txt")}, 1, "none.txt"},
        {{"discover", folder.filePath("none.xml"), list}, 1, "none.xml"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CliRun run = runCli(c.args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_TRUE(run.err.contains(QLatin1String(c.err))) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
}

TEST_F(Discovery, CancelEndsTheRunAtOnceAndNothingComesAfterIt)
{
    DirectoryDiscovery discovery(options(), resolver());
    int results = 0;
    int afterCancel = 0;
    bool cancelCalled = false;
    std::optional<bool> cancelled;
    QObject::connect(&discovery, &DirectoryDiscovery::discovered, [&](const DiscoveryResult &) {
        ++results;
        if (cancelCalled)
            ++afterCancel;
        else if (results == 1) {
            cancelCalled = true;
            discovery.cancel();
        }
    });
    QObject::connect(&discovery, &DirectoryDiscovery::finished,
                     [&](bool wasCancelled) { cancelled = wasCancelled; });
    discovery.start(addresses());
    QElapsedTimer clock;
    clock.start();
    while (!cancelled && clock.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_EQ(cancelled, true);
    EXPECT_TRUE(discovery.isFinished());
    // The pages under way when it stopped come to nothing.
    clock.restart();
    while (clock.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(results, 1);
    EXPECT_EQ(afterCancel, 0);
    EXPECT_LT(discovery.doneCount(), testWeb().size());
}

TEST_F(Discovery, StartingAgainEndsTheRunUnderWayFirst)
{
    DirectoryDiscovery discovery(options(), resolver());
    QStringList reported;
    QList<bool> finishes;
    QObject::connect(&discovery, &DirectoryDiscovery::discovered,
                     [&](const DiscoveryResult &result) { reported.append(result.address); });
    QObject::connect(&discovery, &DirectoryDiscovery::finished,
                     [&](bool cancelled) { finishes.append(cancelled); });
    discovery.start(addresses());
    // Two sites the fetches settle without a browser.
    const QStringList second = {addressOf(testWeb()[8]), addressOf(testWeb()[9])};
    discovery.start(second);
    QElapsedTimer clock;
    clock.start();
    while (finishes.size() < 2 && clock.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(finishes, (QList<bool>{true, false}));
    reported.sort();
    QStringList expected = second;
    expected.sort();
    EXPECT_EQ(reported, expected);
    EXPECT_EQ(discovery.doneCount(), 2);
}

} // namespace
