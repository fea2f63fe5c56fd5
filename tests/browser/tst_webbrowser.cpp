// The tab browser on real pages: its state before and after a load, the events of one
// navigation in the classic order, cancelling, new windows, closing and quiet dialogs.
#include "GuiLoopbackServer.h"
#include "GuiWait.h"
#include "HtmlDocument.h"
#include "TWebbrowser.h"

#include <QStringList>
#include <QWebEnginePage>
#include <gtest/gtest.h>

using namespace guitest;

namespace {

// Records the browser's events as readable lines.
struct EventLog
{
    QStringList events;

    explicit EventLog(TWebbrowser &b)
    {
        QObject::connect(&b, &TWebbrowser::BeforeNavigate2, &b,
                         [this](const QString &url) { add("BeforeNavigate2 " + url); });
        QObject::connect(&b, &TWebbrowser::DownloadBegin, &b, [this] { add("DownloadBegin"); });
        QObject::connect(&b, &TWebbrowser::NavigateComplete2, &b,
                         [this](const QString &url) { add("NavigateComplete2 " + url); });
        QObject::connect(&b, &TWebbrowser::DownloadComplete, &b,
                         [this] { add("DownloadComplete"); });
        QObject::connect(&b, &TWebbrowser::DocumentComplete, &b,
                         [this](const QString &url) { add("DocumentComplete " + url); });
        QObject::connect(&b, &TWebbrowser::CommandStateChange, &b, [this](int command, bool on) {
            add(QStringLiteral("CommandStateChange %1 %2").arg(command).arg(on));
        });
        QObject::connect(&b, &TWebbrowser::TitleChange, &b,
                         [this](const QString &title) { add("TitleChange " + title); });
        QObject::connect(&b, &TWebbrowser::ProgressChange, &b, [this](int progress, int max) {
            add(QStringLiteral("ProgressChange %1/%2").arg(progress).arg(max));
        });
    }
    void add(const QString &line) { events.append(line); }
};

QStringList only(const QStringList &events, const QStringList &names)
{
    QStringList kept;
    for (const QString &e : events) {
        if (names.contains(e.section(QLatin1Char(' '), 0, 0)))
            kept.append(e);
    }
    return kept;
}

} // namespace

TEST(TWebbrowser, NeverNavigatedBrowserHasNoDocumentAndNothingToWaitFor)
{
    TWebbrowser browser;
    EXPECT_EQ(browser.Document(), nullptr);
    EXPECT_TRUE(browser.LocationURL().isEmpty());
    EXPECT_FALSE(browser.Busy());
    EXPECT_EQ(browser.ReadyState(), READYSTATE_COMPLETE);
    EXPECT_EQ(browser.Application(), &browser);
    EXPECT_FALSE(browser.CanGoBack);
    EXPECT_FALSE(browser.CanGoForward);
    EXPECT_TRUE(browser.PageTitle.isEmpty());
}

TEST(TWebbrowser, OneNavigationRaisesTheEventsInTheClassicOrder)
{
    LoopbackServer server;
    ASSERT_TRUE(server.isListening());
    TWebbrowser browser;
    EventLog log(browser);
    const QUrl url = server.url(QStringLiteral("/simple.html"));

    browser.Navigate(url.toString());
    EXPECT_NE(browser.Document(), nullptr) << "the document exists once navigation starts";
    EXPECT_TRUE(browser.Busy());
    EXPECT_NE(browser.ReadyState(), READYSTATE_COMPLETE);
    ASSERT_TRUE(waitUntil([&] { return browser.ReadyState() == READYSTATE_COMPLETE; }));

    const QString u = url.toString();
    EXPECT_EQ(only(log.events, {"BeforeNavigate2", "DownloadBegin", "NavigateComplete2",
                                "DownloadComplete", "DocumentComplete"}),
              QStringList({"BeforeNavigate2 " + u, "DownloadBegin", "NavigateComplete2 " + u,
                           "DownloadComplete", "DocumentComplete " + u}));
    // Both history commands are reported after the navigation completes and before the end.
    const QStringList &events = log.events;
    const auto at = [&](const QString &e) { return events.indexOf(e); };
    EXPECT_GT(at(QStringLiteral("CommandStateChange 2 0")), at("NavigateComplete2 " + u));
    EXPECT_GT(at(QStringLiteral("CommandStateChange 1 0")), at("NavigateComplete2 " + u));
    EXPECT_LT(at(QStringLiteral("CommandStateChange 2 0")), at("DocumentComplete " + u));
    EXPECT_TRUE(events.contains(QStringLiteral("TitleChange Simple page")));
    const QStringList progress = only(events, {"ProgressChange"});
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(progress.last(), QStringLiteral("ProgressChange 100/100"));

    EXPECT_EQ(browser.LocationURL(), u);
    EXPECT_FALSE(browser.Busy());
    EXPECT_EQ(browser.Document()->readyState(), QStringLiteral("complete"));
    EXPECT_EQ(browser.Document()->url(), u);
    EXPECT_EQ(server.requestsFor(QStringLiteral("/simple.html")).size(), 1);
}

TEST(TWebbrowser, SecondPageEnablesBackThroughCommandState)
{
    TWebbrowser browser;
    EventLog log(browser);
    ASSERT_TRUE(loadAndWait(&browser, fixturePage(QStringLiteral("simple.html"))));
    ASSERT_TRUE(loadAndWait(&browser, fixturePage(QStringLiteral("second.html"))));
    EXPECT_EQ(only(log.events, {"CommandStateChange"}).last(),
              QStringLiteral("CommandStateChange 2 1"));
}

TEST(TWebbrowser, PageBackActionPassesOverReplacedEntries)
{
    // Local pages A and B, then a web page C in place of B: the page's own Back action (the
    // one its menus and the view use) lands on A.
    LoopbackServer server;
    TWebbrowser browser;
    EventLog log(browser);
    ASSERT_TRUE(loadAndWait(&browser, fixturePage(QStringLiteral("simple.html"))));
    ASSERT_TRUE(loadAndWait(&browser, fixturePage(QStringLiteral("second.html"))));
    bool complete = false;
    QObject::connect(&browser, &TWebbrowser::DocumentComplete, &browser,
                     [&complete] { complete = true; });
    browser.Navigate(server.url(QStringLiteral("/third.html")).toString(), navNoHistory);
    ASSERT_TRUE(waitUntil([&] { return complete; }));
    EXPECT_EQ(only(log.events, {"CommandStateChange"}).last(),
              QStringLiteral("CommandStateChange 2 1"));

    browser.page()->triggerAction(QWebEnginePage::Back);
    ASSERT_TRUE(waitUntil([&] { return !browser.Busy() && !browser.LocationURL().isEmpty(); }));
    EXPECT_TRUE(browser.LocationURL().endsWith(QLatin1String("simple.html")))
        << browser.LocationURL().toStdString();
    EXPECT_EQ(only(log.events, {"CommandStateChange"}).last(),
              QStringLiteral("CommandStateChange 2 0"));

    browser.page()->triggerAction(QWebEnginePage::Forward);
    ASSERT_TRUE(waitUntil([&] { return browser.LocationURL().endsWith("/third.html"); }))
        << browser.LocationURL().toStdString();
}

TEST(TWebbrowser, CancelledNavigationKeepsThePageAndEndsTheWait)
{
    for (const QString &target :
         {fixturePage(QStringLiteral("second.html")).toString(), QStringLiteral("about:blank")}) {
        TWebbrowser browser;
        ASSERT_TRUE(loadAndWait(&browser, fixturePage(QStringLiteral("simple.html"))));
        QStringList asked;
        browser.setNavigationFilter([&asked](const QString &url) {
            asked.append(url);
            return false;
        });
        browser.Navigate(target);
        ASSERT_TRUE(waitUntil([&] { return !browser.Busy(); }, 5000)) << target.toStdString();
        EXPECT_EQ(asked, QStringList{target});
        EXPECT_EQ(browser.LocationURL(), fixturePage(QStringLiteral("simple.html")).toString());
        EXPECT_EQ(browser.ReadyState(), READYSTATE_COMPLETE);
    }
}

// A page still loading may end just after the program asked for the next page: here its
// image arrives the moment the next page is requested, and the next page takes a moment to
// come. The old page's end must not pass for the next page's, and the next page must report
// its own.
TEST(TWebbrowser, PageEndingWhileTheNextLoadsCompletesOnlyTheNext)
{
    LoopbackServer server;
    server.setResponse(QStringLiteral("/slow.html"),
                       "<html><body><img src='/late.png'></body></html>");
    server.setResponse(QStringLiteral("/late.png"), QByteArray(), "image/png");
    server.setHeldUntil(QStringLiteral("/late.png"), QStringLiteral("/next.html"));
    server.setResponse(QStringLiteral("/next.html"), plainPageBody);
    server.setDelay(QStringLiteral("/next.html"), 300);
    TWebbrowser browser;
    browser.Navigate(server.url(QStringLiteral("/slow.html")).toString());
    ASSERT_TRUE(
        waitUntil([&] { return !server.requestsFor(QStringLiteral("/late.png")).isEmpty(); }));
    EventLog log(browser);

    const QUrl next = server.url(QStringLiteral("/next.html"));
    browser.Navigate(next.toString());
    ASSERT_TRUE(waitUntil([&] { return !browser.Busy(); }));
    EXPECT_EQ(only(log.events, {QStringLiteral("DocumentComplete")}),
              QStringList{QStringLiteral("DocumentComplete ") + next.toString()});
    EXPECT_EQ(browser.LocationURL(), next.toString());
    EXPECT_EQ(runPageScript(browser.page(), QStringLiteral("document.title")).toString(),
              QStringLiteral("Plain"));
}

TEST(TWebbrowser, WindowCloseFromThePageLeavesTheTabOnAboutBlank)
{
    QWidget tab;
    auto *browser = new TWebbrowser(&tab);
    ASSERT_TRUE(loadAndWait(browser, fixturePage(QStringLiteral("simple.html"))));
    runPageScript(browser->page(), QStringLiteral("window.close(); true"));
    ASSERT_TRUE(waitUntil([&] {
        return browser->LocationURL() == QLatin1String("about:blank") && !browser->Busy();
    }));
    EXPECT_EQ(browser->parent(), &tab);
    EXPECT_NE(browser->Document(), nullptr);
}

TEST(TWebbrowser, NewWindowGoesToTheBrowserTheHandlerHandsBack)
{
    TWebbrowser opener;
    TWebbrowser target;
    opener.setNewWindowHandler([&target] { return &target; });
    ASSERT_TRUE(loadAndWait(&opener, fixturePage(QStringLiteral("simple.html"))));
    runPageScript(opener.page(), QStringLiteral("window.open('third.html'); true"));
    ASSERT_TRUE(waitUntil([&] {
        return target.LocationURL().endsWith(QLatin1String("third.html")) && !target.Busy();
    }));
    EXPECT_EQ(target.Document()->title(), QStringLiteral("Third page"));
    EXPECT_TRUE(opener.LocationURL().endsWith(QLatin1String("simple.html")));
}

TEST(TWebbrowser, NewWindowIsDroppedWhenRefusedOrUnanswered)
{
    for (const bool answered : {true, false}) {
        TWebbrowser opener;
        int asked = 0;
        QObject::connect(&opener, &TWebbrowser::NewWindow2, &opener, [&asked] { ++asked; });
        // A handler that answers "no browser" refuses; without a handler nothing is asked.
        if (answered)
            opener.setNewWindowHandler([] { return nullptr; });
        ASSERT_TRUE(loadAndWait(&opener, fixturePage(QStringLiteral("simple.html"))));
        runPageScript(opener.page(), QStringLiteral("window.w = window.open('third.html'); 1"));
        EXPECT_EQ(asked, 1);
        // The window the page asked for never comes to life.
        EXPECT_TRUE(waitUntil(
            [&] {
                return runPageScript(opener.page(), QStringLiteral("!window.w || window.w.closed"))
                    .toBool();
            },
            5000))
            << "answered=" << answered;
        EXPECT_TRUE(opener.LocationURL().endsWith(QLatin1String("simple.html")));
    }
}

TEST(TWebbrowser, SilentBrowserAnswersScriptDialogsWithoutShowingThem)
{
    TWebbrowser browser;
    browser.setSilent(true);
    ASSERT_TRUE(loadAndWait(&browser, fixturePage(QStringLiteral("simple.html"))));
    // A shown dialog would block the page script until the time-out.
    const QVariant answers = runPageScript(
        browser.page(),
        QStringLiteral("alert('x'); [confirm('sure?'), prompt('name?', 'd')].join('|')"), 5000);
    EXPECT_EQ(answers.toString(), QStringLiteral("false|"));
}
