// The fetching half of discovery on its own: which pages it hands to the browser (hops, limits),
// and the outcomes the fetches settle by themselves (nothing to judge, dead only when
// it repeats and some server answered).
#include "CheckFixture.h"
#include "DiscoverySearch.h"
#include "TestFiles.h"

#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

using namespace nettest;

namespace {

SubmitLinkWords words()
{
    return SubmitLinkWords::fromPatternsJson(testfiles::readAll(
        QStringLiteral(QUORVANE_SOURCE_DIR "/browser/scripts/fieldPatterns.json")));
}

const QByteArray form = "<form method=post><input name=url><input name=title></form>";

struct SearchRun
{
    QHash<QString, DiscoveryResult> concluded;
    QHash<QString, SiteLead> leads;
};

SearchRun runSearch(CheckFixture &f, const QStringList &addresses)
{
    DiscoverySearch search(f.options, f.resolver, words());
    SearchRun run;
    QObject::connect(&search, &DiscoverySearch::concluded, [&](const DiscoveryResult &result) {
        EXPECT_FALSE(run.concluded.contains(result.address));
        run.concluded.insert(result.address, result);
    });
    QObject::connect(&search, &DiscoverySearch::leadFound, [&](const SiteLead &lead) {
        run.leads.insert(lead.address, lead);
        // Judged at once, from the event loop, as a browser would answer.
        QTimer::singleShot(0, &search, [&search, lead] { search.leadDone(lead.index); });
    });
    QEventLoop loop;
    QObject::connect(&search, &CheckRun::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    search.start(addresses);
    loop.exec();
    EXPECT_TRUE(search.isFinished());
    return run;
}

TEST(DiscoverySearch, HandsTheBrowserTheLikelyPagesAndSettlesTheRest)
{
    CheckFixture f;
    auto &s = f.server;
    // A section one hop away leads to the page with the form.
    s.setResponse("/two/",
                  pageWith(R"(<a href="/two/links">Links</a> <a href="/two/faq">FAQ</a>)"));
    s.setResponse("/two/links", pageWith(R"(<a href="/two/suggest">Suggest a Site</a>)"));
    s.setResponse("/two/suggest", pageWith(form));
    // Many links say "submit": only the best few are fetched and judged.
    QByteArray many;
    for (int i = 1; i <= 8; ++i) {
        const QByteArray path = "/many/s" + QByteArray::number(i);
        many += "<a href=\"" + path + "\">Submit Link</a> ";
        s.setResponse(QString::fromLatin1(path), pageWith(form));
    }
    s.setResponse("/many/", pageWith(many));
    // The submission link answers "log in first".
    s.setResponse("/locked/", pageWith(R"(<a href="/locked/add">Add URL</a>)"));
    s.setResponse("/locked/add", "login");
    s.setStatus("/locked/add", "401 Unauthorized");
    // A page without a form or a script is not worth a browser.
    s.setResponse("/quiet/", pageWith(R"(<a href="/quiet/add">Add your site</a>)"));
    s.setResponse("/quiet/add", pageWith("Send us an e-mail."));
    s.setResponse("/gone/", "gone");
    s.setStatus("/gone/", "404 Not Found");

    const QString two = f.on("two.test", "/two/").toString();
    const QString many_ = f.on("many.test", "/many/").toString();
    const QString locked = f.on("locked.test", "/locked/").toString();
    const QString quiet = f.on("quiet.test", "/quiet/").toString();
    const QString gone = f.on("gone.test", "/gone/").toString();
    const QString nowhere = QStringLiteral("http://nowhere.test/");
    const SearchRun run = runSearch(f, {two, many_, locked, quiet, gone, nowhere});

    ASSERT_TRUE(run.leads.contains(two));
    EXPECT_EQ(run.leads[two].pages, QList<QUrl>{f.on("two.test", "/two/suggest")});
    EXPECT_EQ(run.leads[two].home, f.on("two.test", "/two/"));
    EXPECT_EQ(run.leads[two].title, "t");
    EXPECT_TRUE(s.requestsFor("/two/faq").isEmpty());

    ASSERT_TRUE(run.leads.contains(many_));
    EXPECT_EQ(run.leads[many_].pages.size(), DiscoveryLimits().pagesJudged);
    int fetched = 0;
    for (int i = 1; i <= 8; ++i)
        fetched += int(s.requestsFor(QStringLiteral("/many/s%1").arg(i)).size());
    EXPECT_EQ(fetched, DiscoveryLimits().linksFollowed);

    // Nothing to judge, but the browser side reports the log-in.
    ASSERT_TRUE(run.leads.contains(locked));
    EXPECT_TRUE(run.leads[locked].pages.isEmpty());
    EXPECT_EQ(run.leads[locked].loginAnswer, f.on("locked.test", "/locked/add"));

    ASSERT_TRUE(run.concluded.contains(quiet));
    EXPECT_EQ(run.concluded[quiet].outcome, DiscoveryResult::Outcome::NoSubmissionPage);

    // Dead only when the second answer is dead too.
    ASSERT_TRUE(run.concluded.contains(gone));
    EXPECT_EQ(run.concluded[gone].outcome, DiscoveryResult::Outcome::Dead);
    EXPECT_EQ(run.concluded[gone].state, "httpError");
    EXPECT_EQ(s.requestsFor("/gone/").size(), 2);
    ASSERT_TRUE(run.concluded.contains(nowhere));
    EXPECT_EQ(run.concluded[nowhere].outcome, DiscoveryResult::Outcome::Dead);
    EXPECT_EQ(run.concluded[nowhere].state, "dnsFailure");
    EXPECT_EQ(run.concluded.size() + run.leads.size(), 6);
}

TEST(DiscoverySearch, WithoutAnyServerAnsweringNothingIsDead)
{
    CheckFixture f;
    const QStringList addresses = {"http://one.test/", "http://two.test/",
                                   f.refused("closed.test").toString()};
    const SearchRun run = runSearch(f, addresses);
    ASSERT_EQ(run.concluded.size(), 3);
    for (const QString &address : addresses) {
        SCOPED_TRACE(address.toStdString());
        EXPECT_EQ(run.concluded[address].outcome, DiscoveryResult::Outcome::Error);
        EXPECT_TRUE(run.concluded[address].reason.contains("network looks down"));
    }
}

} // namespace
