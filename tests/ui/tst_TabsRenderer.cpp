// A tab whose page process dies stays usable: it shows that the page failed, Reload brings the
// page back, and the other tabs go on as before.
#include "tst_TabsFixture.h"

#include "GuiLoopbackServer.h"
#include "NavigationBar.h"
#include "StatusPanels.h"
#include "TStatusBar.h"
#include "WBFuncs.h"

#include <QAction>
#include <QLabel>
#include <QTimer>
#include <QWebEnginePage>

#include <csignal>
#include <sys/types.h>

namespace {

// SIGKILL cannot be caught, so the process ends without any orderly shutdown. The pid test must
// come before kill(): Qt reports 0 when there is no process, and kill() with 0 would signal the
// test's own process group.
bool killRenderer(TWebbrowser *browser)
{
    const qint64 pid = browser->page()->renderProcessPid();
    return pid > 0 && ::kill(pid_t(pid), SIGKILL) == 0;
}

// Found by object name among the browser's children; the result is null if there is none, so the
// test asserts it before the first use.
QLabel *failureNotice(TWebbrowser *browser)
{
    return browser->findChild<QLabel *>(QStringLiteral("failureNotice"));
}

TEST_F(TabsTest, AKilledRendererLeavesItsTabReloadableAndOtherTabsUntouched)
{
    startWithWelcomePage();
    // Pages of two different sites, so each tab has a process of its own.
    guitest::LoopbackServer server;
    server.setResponse(QStringLiteral("/page"),
                       "<html><head><title>Served page</title></head><body>served</body></html>");
    const QString local = tabsUrl(QStringLiteral("status.html"));
    firstBrowser()->Navigate(local);
    ASSERT_TRUE(waitForComplete(firstBrowser(), local));
    const QString served = server.url(QStringLiteral("/page")).toString();
    ASSERT_NE(tabs().NewTab(served, QStringLiteral("http://submit.example/"), true), nullptr);
    TWebbrowser *victim = activeBrowser();
    ASSERT_TRUE(waitForComplete(victim, served));
    // With a shared process the kill would take down the first tab too, and the checks that it
    // goes on running would mean nothing.
    ASSERT_NE(victim->page()->renderProcessPid(), firstBrowser()->page()->renderProcessPid());

    ASSERT_TRUE(killRenderer(victim));
    ASSERT_TRUE(QTest::qWaitFor([&] { return victim->RendererFailed(); }, PageTimeoutMs));
    ASSERT_NE(failureNotice(victim), nullptr);
    EXPECT_TRUE(failureNotice(victim)->isVisible());
    // A failed page still counts as complete, which lets waits on it end. Only RendererFailed()
    // tells it from a loaded page.
    EXPECT_EQ(victim->ReadyState(), READYSTATE_COMPLETE);
    EXPECT_FALSE(window->status().statusBar()->panelText(1).isEmpty()) << "the active tab says so";
    EXPECT_EQ(tabStrip()->count(), 2);

    // The other tab still runs its page.
    EXPECT_EQ(
        guitest::runPageScript(firstBrowser()->page(),
                               QStringLiteral("document.getElementById('marker').textContent")),
        QVariant(QStringLiteral("alive")));
    EXPECT_FALSE(firstBrowser()->RendererFailed());

    // Taken before the refresh, so that a higher count afterwards proves the page was fetched from
    // the server again.
    const int requestsBefore = int(server.requestsFor(QStringLiteral("/page")).size());
    window->navigation().ToolBtnRefreshClick();
    // The failure flag is awaited first because ReadyState() was already complete for the dead
    // page, so completion alone would not show that the reload had happened.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !victim->RendererFailed(); }, PageTimeoutMs));
    ASSERT_TRUE(waitForComplete(victim, served));
    EXPECT_GT(server.requestsFor(QStringLiteral("/page")).size(), requestsBefore);
    EXPECT_FALSE(failureNotice(victim)->isVisible());
    EXPECT_EQ(guitest::runPageScript(victim->page(), QStringLiteral("document.body.textContent")),
              QVariant(QStringLiteral("served")));
}

TEST_F(TabsTest, AWaitOnAPageWhoseRendererDiesEnds)
{
    startWithWelcomePage();
    guitest::LoopbackServer server;
    server.setResponse(QStringLiteral("/slow"), "<html><body><img src='/never'></body></html>");
    server.setHanging(QStringLiteral("/never"));
    // Opened without an address, so the browser exists for the timer's handler before
    // NavigateAndWait starts the load.
    ASSERT_NE(tabs().NewTab(QString(), QStringLiteral("Browser"), true), nullptr);
    TWebbrowser *browser = activeBrowser();
    bool killed = false;
    QTimer kill;
    // A request for the image shows that the page's process is running and has read the HTML. The
    // flag prevents a second kill, while a kill that failed leaves it false and is tried again at
    // the next tick.
    QObject::connect(&kill, &QTimer::timeout, [&] {
        // Once the page runs (its image still loading), its process dies.
        if (!server.requestsFor(QStringLiteral("/never")).isEmpty() && !killed)
            killed = killRenderer(browser);
    });
    kill.start(50);
    // The image never arrives, so the load cannot complete by itself. The timer ticks while this
    // call waits, and the death of the process is what ends it.
    NavigateAndWait(browser, server.url(QStringLiteral("/slow")).toString());
    EXPECT_TRUE(killed);
    EXPECT_TRUE(browser->RendererFailed());
    EXPECT_FALSE(action("ToolBtnStop")->isEnabled());
}

} // namespace
