// The helpers that drive a browser: what they do without a browser or a document, navigation
// in place of the history entry, reload levels, stop, waits that end, commands.
#include "GuiLoopbackServer.h"
#include "GuiWait.h"
#include "HtmlDocument.h"
#include "QuorvaneError.h"
#include "TWebbrowser.h"
#include "WBFuncs.h"

#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <functional>
#include <gtest/gtest.h>

using namespace guitest;

namespace {

struct Helper
{
    const char *name;
    std::function<void(TWebbrowser *)> call;
};

// Every helper that has nothing to act on without a document.
const std::vector<Helper> &documentHelpers()
{
    static const std::vector<Helper> helpers = {
        {"WaitUntilComplete", [](TWebbrowser *b) { WaitUntilComplete(b); }},
        {"FocusDocument", [](TWebbrowser *b) { FocusDocument(b); }},
        {"BrowserGoBack", [](TWebbrowser *b) { BrowserGoBack(b); }},
        {"BrowserGoForward", [](TWebbrowser *b) { BrowserGoForward(b); }},
        {"BrowserStop", [](TWebbrowser *b) { BrowserStop(b); }},
        {"BrowserRefresh", [](TWebbrowser *b) { BrowserRefresh(b); }},
        {"RunBrowserCommand", [](TWebbrowser *b) { RunBrowserCommand(b, 1); }},
        {"ExecDocumentCommand",
         [](TWebbrowser *b) {
             QVariant out = QStringLiteral("untouched");
             ExecDocumentCommand(b, false, OLECMDID_ZOOM, OLECMDEXECOPT_DONTPROMPTUSER, QVariant(4),
                                 &out);
             if (out != QStringLiteral("untouched"))
                 ADD_FAILURE() << "ExecDocumentCommand ran without a document";
         }},
    };
    return helpers;
}

} // namespace

TEST(WBFuncs, NullBrowserIsIgnored)
{
    EXPECT_FALSE(HasHtmlDocument(nullptr));
    EXPECT_FALSE(IsEditCommandEnabled(nullptr, QStringLiteral("Copy")));
    EXPECT_NO_THROW(NavigateAndWait(nullptr, QStringLiteral("about:blank")));
    for (const Helper &helper : documentHelpers())
        EXPECT_NO_THROW(helper.call(nullptr)) << helper.name;
}

TEST(WBFuncs, BrowserThatNeverNavigatedIsLeftAlone)
{
    TWebbrowser browser;
    EXPECT_FALSE(HasHtmlDocument(&browser));
    EXPECT_FALSE(IsEditCommandEnabled(&browser, QStringLiteral("Copy")));
    for (const Helper &helper : documentHelpers()) {
        EXPECT_NO_THROW(helper.call(&browser)) << helper.name;
        EXPECT_EQ(browser.Document(), nullptr) << helper.name;
        EXPECT_FALSE(browser.Busy()) << helper.name;
    }
    EXPECT_EQ(browser.page()->zoomFactor(), 1.0);
}

TEST(WBFuncs, NavigateAndWaitReplacesTheCurrentHistoryEntry)
{
    LoopbackServer server;
    const auto web = [&](const QString &page) { return server.url("/" + page); };
    const auto file = [](const QString &page) { return fixturePage(page); };
    using UrlOf = std::function<QUrl(const QString &)>;
    struct Case
    {
        const char *name;
        UrlOf first, second, third; // A and B by plain navigations, then C in place of B
    };
    const std::vector<Case> cases = {
        {"web pages", web, web, web},
        {"local files", file, file, file},
        {"local files, then a web page", file, file, web},
        {"web page, local file, web page", web, file, web},
    };
    for (const Case &c : cases) {
        TWebbrowser browser;
        ASSERT_TRUE(loadAndWait(&browser, c.first(QStringLiteral("simple.html")))) << c.name;
        ASSERT_TRUE(loadAndWait(&browser, c.second(QStringLiteral("second.html")))) << c.name;

        NavigateAndWait(&browser, c.third(QStringLiteral("third.html")).toString());
        EXPECT_EQ(browser.ReadyState(), READYSTATE_COMPLETE) << c.name;
        EXPECT_EQ(browser.Document()->title(), QStringLiteral("Third page")) << c.name;

        BrowserGoBack(&browser);
        ASSERT_TRUE(waitUntil([&] { return !browser.Busy(); })) << c.name;
        EXPECT_EQ(browser.Document()->title(), QStringLiteral("Simple page"))
            << c.name << ": Back must skip the replaced page";
        EXPECT_FALSE(browser.page()->history()->canGoBack()) << c.name;

        BrowserGoForward(&browser);
        ASSERT_TRUE(waitUntil([&] { return !browser.Busy(); })) << c.name;
        EXPECT_EQ(browser.Document()->title(), QStringLiteral("Third page"))
            << c.name << ": Forward must skip the replaced page too";
    }
}

TEST(WBFuncs, ReplacingTheWelcomePageLeavesNothingToGoBackTo)
{
    // The welcome page is a local file; the directory pages come from the web.
    LoopbackServer server;
    QList<bool> backStates;
    TWebbrowser browser;
    QObject::connect(&browser, &TWebbrowser::CommandStateChange, [&](int command, bool enabled) {
        if (command == CSC_NAVIGATEBACK)
            backStates.append(enabled);
    });
    ASSERT_TRUE(loadAndWait(&browser, fixturePage(QStringLiteral("simple.html"))));
    backStates.clear();

    NavigateAndWait(&browser, server.url(QStringLiteral("/second.html")).toString());
    EXPECT_EQ(browser.Document()->title(), QStringLiteral("Second page"));
    ASSERT_FALSE(backStates.isEmpty()) << "the history state is reported after the navigation";
    EXPECT_FALSE(backStates.last());
    EXPECT_THROW(browser.GoBack(), QuorvaneError);

    BrowserGoBack(&browser);
    // Any Back that went through would have started by now.
    QTest::qWait(300);
    ASSERT_TRUE(waitUntil([&] { return !browser.Busy(); }));
    EXPECT_EQ(browser.Document()->title(), QStringLiteral("Second page"));
    EXPECT_TRUE(browser.LocationURL().startsWith(QLatin1String("http:")));
}

TEST(WBFuncs, NavigateAndWaitLeavesAPageStuckInAScriptLoop)
{
    LoopbackServer server;
    server.setResponse(QStringLiteral("/spin.html"),
                       "<html><head><title>Spin</title><script>"
                       "setTimeout(function () { for (;;) {} }, 50);"
                       "</script></head><body>spinning</body></html>");
    QPointer<TWebbrowser> browser = new TWebbrowser;
    ASSERT_TRUE(loadAndWait(browser, server.url(QStringLiteral("/spin.html"))));
    // Timers of a hidden page may be slowed down: wait until the page stops answering.
    ASSERT_TRUE(waitUntil(
        [&] { return !runPageScript(browser->page(), QStringLiteral("1"), 500).isValid(); }, 8000))
        << "the page must be stuck before the navigation";

    // A wait that never ends fails here instead of holding the test.
    bool gaveUp = false;
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [&] {
        gaveUp = true;
        delete browser.data();
    });
    giveUp.start(30000);
    NavigateAndWait(browser, server.url(QStringLiteral("/third.html")).toString());
    ASSERT_FALSE(gaveUp) << "the wait did not end";
    ASSERT_FALSE(browser.isNull());
    EXPECT_TRUE(browser->LocationURL().endsWith(QLatin1String("/third.html")));
    EXPECT_EQ(browser->Document()->title(), QStringLiteral("Third page"));
    delete browser.data();
}

TEST(WBFuncs, ASlowLoadThroughAnAnsweringPageIsLeftToTheEngine)
{
    // Only a renderer that stops answering is ended; a slow server is not its fault.
    LoopbackServer server;
    server.setHanging(QStringLiteral("/never"));
    TWebbrowser browser;
    NavigateAndWait(&browser, server.url(QStringLiteral("/simple.html")).toString());
    const qint64 renderer = browser.page()->renderProcessPid();
    ASSERT_GT(renderer, 0);
    browser.Navigate(server.url(QStringLiteral("/never")).toString(), navNoHistory);
    QTest::qWait(4000); // beyond the grace time and the probe
    EXPECT_EQ(browser.page()->renderProcessPid(), renderer);
    EXPECT_EQ(server.requestsFor(QStringLiteral("/never")).size(), 1);
    EXPECT_TRUE(browser.Busy());
    EXPECT_FALSE(browser.RendererFailed());
    BrowserStop(&browser);
}

TEST(WBFuncs, NavigateAndWaitEndsForEveryKindOfTarget)
{
    LoopbackServer server;
    QUrl refused;
    {
        LoopbackServer gone;
        refused = gone.url(QStringLiteral("/simple.html"));
    }
    const QString web = server.url(QStringLiteral("/simple.html")).toString();
    struct Case
    {
        const char *name;
        QString from, to, expectedUrl;
    };
    const std::vector<Case> cases = {
        // A web page may not send itself to a local file; the load still happens.
        {"web page to local file", web, fixturePage(QStringLiteral("third.html")).toString(),
         fixturePage(QStringLiteral("third.html")).toString()},
        {"to about:blank", web, QStringLiteral("about:blank"), QStringLiteral("about:blank")},
        {"fragment of the same page", web, web + QStringLiteral("#bottom"),
         web + QStringLiteral("#bottom")},
        {"server that refuses", web, refused.toString(), refused.toString()},
    };
    for (const Case &c : cases) {
        TWebbrowser browser;
        NavigateAndWait(&browser, c.from);
        ASSERT_EQ(browser.LocationURL(), c.from) << c.name;
        NavigateAndWait(&browser, c.to);
        EXPECT_FALSE(browser.Busy()) << c.name;
        EXPECT_EQ(browser.ReadyState(), READYSTATE_COMPLETE) << c.name;
        EXPECT_EQ(browser.LocationURL(), c.expectedUrl) << c.name;
    }
}

TEST(WBFuncs, RefreshIsCompleteOnlyWhileCtrlIsHeld)
{
    LoopbackServer server;
    QWidget window;
    window.resize(400, 300);
    auto *browser = new TWebbrowser(&window);
    browser->resize(400, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QString path = QStringLiteral("/simple.html");
    NavigateAndWait(browser, server.url(path).toString());
    ASSERT_EQ(server.requestsFor(path).size(), 1);

    BrowserRefresh(browser);
    ASSERT_TRUE(waitUntil([&] { return server.requestsFor(path).size() == 2; }));
    WaitUntilComplete(browser);
    EXPECT_EQ(server.requestsFor(path).at(1).headers.value("cache-control"), "max-age=0");
    EXPECT_FALSE(server.requestsFor(path).at(1).headers.contains("pragma"));

    QTest::keyPress(window.windowHandle(), Qt::Key_Control, Qt::ControlModifier);
    BrowserRefresh(browser);
    QTest::keyRelease(window.windowHandle(), Qt::Key_Control, Qt::NoModifier);
    ASSERT_TRUE(waitUntil([&] { return server.requestsFor(path).size() == 3; }));
    WaitUntilComplete(browser);
    EXPECT_EQ(server.requestsFor(path).at(2).headers.value("cache-control"), "no-cache");
    EXPECT_EQ(server.requestsFor(path).at(2).headers.value("pragma"), "no-cache");
}

TEST(WBFuncs, NavigationButtonsSwallowFailures)
{
    TWebbrowser browser;
    NavigateAndWait(&browser, fixturePage(QStringLiteral("simple.html")).toString());
    EXPECT_THROW(browser.GoBack(), QuorvaneError) << "the control itself reports it";
    EXPECT_NO_THROW(BrowserGoBack(&browser));
    EXPECT_NO_THROW(BrowserGoForward(&browser));
    EXPECT_FALSE(browser.Busy());
    EXPECT_TRUE(browser.LocationURL().endsWith(QLatin1String("simple.html")));
}

TEST(WBFuncs, StopEndsALoadThatNeverAnswers)
{
    LoopbackServer server;
    server.setHanging(QStringLiteral("/never"));
    TWebbrowser browser;
    browser.Navigate(server.url(QStringLiteral("/never")).toString());
    ASSERT_TRUE(waitUntil([&] { return !server.requestsFor(QStringLiteral("/never")).isEmpty(); }));
    EXPECT_TRUE(browser.Busy());
    QTimer::singleShot(200, &browser, [&] { BrowserStop(&browser); });
    WaitUntilComplete(&browser);
    EXPECT_EQ(browser.ReadyState(), READYSTATE_COMPLETE);
}

TEST(WBFuncs, WaitEndsWhenTheBrowserIsDestroyedDuringIt)
{
    LoopbackServer server;
    server.setHanging(QStringLiteral("/never"));
    QPointer<TWebbrowser> browser = new TWebbrowser;
    browser->Navigate(server.url(QStringLiteral("/never")).toString());
    // As when the user closes the tab from inside the wait.
    QTimer::singleShot(300, [browser] { delete browser.data(); });
    WaitUntilComplete(browser);
    EXPECT_TRUE(browser.isNull());
}

TEST(WBFuncs, EditCommandsFollowTheDocument)
{
    TWebbrowser browser;
    NavigateAndWait(&browser, fixturePage(QStringLiteral("simple.html")).toString());
    EXPECT_FALSE(IsEditCommandEnabled(&browser, QStringLiteral("Copy"))) << "nothing selected";
    EXPECT_FALSE(IsEditCommandEnabled(&browser, QStringLiteral("NoSuchCommand")));

    ExecDocumentCommand(&browser, false, OLECMDID_SELECTALL, OLECMDEXECOPT_DODEFAULT, QVariant(),
                        nullptr);
    EXPECT_TRUE(IsEditCommandEnabled(&browser, QStringLiteral("Copy")))
        << "select all reaches the document";
    EXPECT_FALSE(IsEditCommandEnabled(&browser, QStringLiteral("Cut"))) << "text is not editable";
    EXPECT_FALSE(IsEditCommandEnabled(&browser, QStringLiteral("Paste")));

    runPageScript(browser.page(), QStringLiteral("document.getElementsByName('url')[0].focus()"));
    EXPECT_TRUE(IsEditCommandEnabled(&browser, QStringLiteral("Paste"))) << "a text box has focus";
    EXPECT_FALSE(IsEditCommandEnabled(&browser, QStringLiteral("Cut"))) << "its text not selected";
    runPageScript(browser.page(), QStringLiteral("document.getElementsByName('url')[0].select()"));
    EXPECT_TRUE(IsEditCommandEnabled(&browser, QStringLiteral("Cut")));
}

TEST(WBFuncs, TextSizeCommandSetsAndReadsTheLevel)
{
    TWebbrowser browser;
    NavigateAndWait(&browser, fixturePage(QStringLiteral("simple.html")).toString());
    QVariant out;
    ExecDocumentCommand(&browser, false, OLECMDID_ZOOM, OLECMDEXECOPT_DODEFAULT, 4, &out);
    EXPECT_EQ(out.toInt(), 4);
    EXPECT_GT(browser.page()->zoomFactor(), 1.0);
    ExecDocumentCommand(&browser, false, OLECMDID_ZOOM, OLECMDEXECOPT_DONTPROMPTUSER, QVariant(),
                        &out);
    EXPECT_EQ(out.toInt(), 4) << "a null in-value only reads";
    // The browser group's dialogs do not exist here; the failure is swallowed.
    EXPECT_NO_THROW(RunBrowserCommand(&browser, 1));
}
