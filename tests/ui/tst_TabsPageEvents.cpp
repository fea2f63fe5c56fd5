// What pages do to their tabs: windows they open, window.close(), and the event log and the
// address edit that follow the first tab.
#include "tst_TabsFixture.h"

#include "GuiLoopbackServer.h"

#include <QLineEdit>
#include <QSignalSpy>

namespace {

TEST_F(TabsTest, APopupOpenedWhileThePageLoadsGetsNoTab)
{
    startWithWelcomePage();
    guitest::LoopbackServer server;
    // The page asks for a window at once and then keeps loading (an image that never comes).
    server.setResponse(QStringLiteral("/loading"),
                       "<!DOCTYPE html><html><head><title>Loading</title>"
                       "<script>window.open('/popup', '_blank');</script></head>"
                       "<body><img src='/never'></body></html>");
    server.setResponse(QStringLiteral("/popup"), "<html><title>Pop-up</title></html>");
    server.setHanging(QStringLiteral("/never"));
    QSignalSpy requests(window->tabs().firstBrowser(), &TWebbrowser::NewWindow2);

    window->tabs().firstBrowser()->Navigate(server.url(QStringLiteral("/loading")).toString());
    ASSERT_TRUE(requests.wait(PageTimeoutMs) || requests.count() > 0);
    EXPECT_EQ(window->tabs().strip()->count(), 1);
    EXPECT_TRUE(window->tabs().firstBrowser()->Busy());
    window->tabs().firstBrowser()->Stop();
    QTest::qWait(200);
    EXPECT_EQ(window->tabs().strip()->count(), 1);
    EXPECT_TRUE(server.requestsFor(QStringLiteral("/popup")).isEmpty());
}

TEST_F(TabsTest, APopupOpenedByACompletedPageLoadsInANewBrowserTab)
{
    startWithWelcomePage();
    showTools();
    const QString opener = tabsUrl(QStringLiteral("opener.html"));
    window->tabs().firstBrowser()->Navigate(opener);
    ASSERT_TRUE(waitForComplete(window->tabs().firstBrowser(), opener));

    const QVariant opened = guitest::runPageScript(window->tabs().firstBrowser()->page(),
                                                   QStringLiteral("openPopup('popup.html')"));
    EXPECT_EQ(opened, QVariant(true));
    ASSERT_EQ(window->tabs().strip()->count(), 2);
    EXPECT_EQ(window->tabs().strip()->currentIndex(), 1);
    EXPECT_EQ(activeCaption(), QStringLiteral("Browser"));
    TWebbrowser *popup = window->tabs().ActiveBrowser();
    ASSERT_NE(popup, window->tabs().firstBrowser());
    EXPECT_TRUE(waitForComplete(popup, tabsUrl(QStringLiteral("popup.html"))));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return window->windowTitle() == QStringLiteral("Quorvane - Pop-up page"); }, 5000));
    EXPECT_TRUE(eventLog().contains(QStringLiteral("OnNewWindow")));
}

TEST_F(TabsTest, WindowCloseLeavesTheTabOnABlankPage)
{
    startWithWelcomePage();
    const QString page = tabsUrl(QStringLiteral("status.html"));
    ASSERT_NE(window->tabs().NewTab(page, QStringLiteral("http://submit.example/"), true), nullptr);
    TWebbrowser *browser = window->tabs().ActiveBrowser();
    ASSERT_TRUE(waitForComplete(browser, page));

    guitest::runPageScript(browser->page(), QStringLiteral("window.close()"));
    EXPECT_TRUE(waitForComplete(browser, QStringLiteral("about:blank")));
    EXPECT_EQ(window->tabs().tabCaptions(),
              QStringList({QStringLiteral("Browser"), QStringLiteral("http://submit.example/")}));
    EXPECT_EQ(window->tabs().ActiveBrowser(), browser);
}

TEST_F(TabsTest, TheEventLogFollowsTheFirstTabOnlyWhileTheToolsWindowIsVisible)
{
    startWithWelcomePage();
    showTools();
    tools->hide();
    const QString first = tabsUrl(QStringLiteral("status.html"));
    window->tabs().firstBrowser()->Navigate(first);
    ASSERT_TRUE(waitForComplete(window->tabs().firstBrowser(), first));
    EXPECT_TRUE(eventLog().isEmpty());

    tools->show();
    tools->lvEventLog->addItem(QStringLiteral("left from before"));
    const QString second = tabsUrl(QStringLiteral("popup.html"));
    window->tabs().firstBrowser()->Navigate(second);
    ASSERT_TRUE(waitForComplete(window->tabs().firstBrowser(), second));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return eventLog().contains(QStringLiteral("OnDocumentComplete ") + second); }, 5000));
    // A new navigation of the first tab starts a new log.
    EXPECT_EQ(eventLog().mid(0, 3), QStringList({QStringLiteral("OnBeforeNavigate2 ") + second,
                                                 QStringLiteral("OnDownloadBegin"),
                                                 QStringLiteral("OnNavigateComplete2 ") + second}));
    EXPECT_EQ(tools->lvEventLog->currentRow(), tools->lvEventLog->count() - 1);
}

TEST_F(TabsTest, EnterInTheAddressEditLoadsTheAddressAndADoubleClickSelectsIt)
{
    startWithWelcomePage();
    showTools();
    // The top panel stays hidden in the program; shown here so the edit takes keys and clicks.
    window->topPanel().panel()->setEnabled(true);
    window->topPanel().panel()->show();
    const QString page = tabsUrl(QStringLiteral("status.html"));
    window->topPanel().addressEdit()->setText(page);
    tools->lvEventLog->addItem(QStringLiteral("left from before"));

    QTest::keyClick(window->topPanel().addressEdit(), Qt::Key_Return); // "GO" waits for the page
    EXPECT_EQ(window->tabs().firstBrowser()->LocationURL(), page);
    EXPECT_EQ(window->tabs().firstBrowser()->ReadyState(), READYSTATE_COMPLETE);
    EXPECT_FALSE(eventLog().contains(QStringLiteral("left from before")));

    window->topPanel().addressEdit()->setText(page);
    window->topPanel().addressEdit()->deselect();
    QTest::mouseDClick(window->topPanel().addressEdit(), Qt::LeftButton);
    EXPECT_EQ(window->topPanel().addressEdit()->selectedText(), page);
}

TEST_F(TabsTest, ABackgroundTabsLoadLeavesTheActiveTabsButtonsAndDirectoryRecordAlone)
{
    startWithWelcomePage();
    loadDirectories();
    const QString pageA = fixtureUrl(QStringLiteral("directory-a.html"));
    const QString pageB = fixtureUrl(QStringLiteral("directory-b.html"));
    BrowserTab *background = tabs().NewTab(pageA, QStringLiteral("http://same.example/"), true);
    ASSERT_NE(background, nullptr);
    ASSERT_TRUE(waitForComplete(background->browser(), pageA));
    // The active directory tab has one page: no history to go back or forward in.
    BrowserTab *active = tabs().NewTab(pageA, QStringLiteral("http://submit.example/"), true);
    ASSERT_NE(active, nullptr);
    ASSERT_TRUE(waitForComplete(active->browser(), pageA));
    ASSERT_TRUE(QTest::qWaitFor([&] { return currentDirectoryURL() == "http://submit.example/"; }));
    EXPECT_FALSE(action("ToolbtnBack")->isEnabled());
    // The user shows another directory's record (the tools window's record view follows it).
    ASSERT_TRUE(
        DirectoryDatabase::findByAddress(directories(), QStringLiteral("http://empty.example/")));

    // The tab in the background goes on to a second page and so gets a history of its own.
    background->browser()->Navigate(pageB);
    ASSERT_TRUE(waitForComplete(background->browser(), pageB));
    ASSERT_TRUE(QTest::qWaitFor([&] { return background->browser()->CanGoBack; }, PageTimeoutMs));
    QTest::qWait(200); // reports that come after the load

    EXPECT_EQ(tabs().currentTab(), active);
    EXPECT_FALSE(action("ToolbtnBack")->isEnabled()) << "the background tab's history showed";
    EXPECT_FALSE(action("ToolBtnForward")->isEnabled());
    EXPECT_EQ(currentDirectoryURL(), QStringLiteral("http://empty.example/"))
        << "the background tab's load moved the directory record";
    EXPECT_EQ(window->topPanel().addressEdit()->text(), pageA);

    // Switching to the tab shows its own history and its directory; the active tab's own
    // navigation still drives the buttons.
    tabStrip()->setCurrentWidget(background);
    EXPECT_TRUE(action("ToolbtnBack")->isEnabled());
    EXPECT_EQ(currentDirectoryURL(), QStringLiteral("http://same.example/"));
    EXPECT_EQ(window->topPanel().addressEdit()->text(), pageB);
    tabStrip()->setCurrentWidget(active);
    EXPECT_FALSE(action("ToolbtnBack")->isEnabled());
    active->browser()->Navigate(pageB);
    ASSERT_TRUE(waitForComplete(active->browser(), pageB));
    EXPECT_TRUE(QTest::qWaitFor([&] { return action("ToolbtnBack")->isEnabled(); }, PageTimeoutMs));
}

} // namespace
