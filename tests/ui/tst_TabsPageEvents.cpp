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
    QSignalSpy requests(window->WebBrowser1, &TWebbrowser::NewWindow2);

    window->WebBrowser1->Navigate(server.url(QStringLiteral("/loading")).toString());
    ASSERT_TRUE(requests.wait(PageTimeoutMs) || requests.count() > 0);
    EXPECT_EQ(window->PageControl->count(), 1);
    EXPECT_TRUE(window->WebBrowser1->Busy());
    window->WebBrowser1->Stop();
    QTest::qWait(200);
    EXPECT_EQ(window->PageControl->count(), 1);
    EXPECT_TRUE(server.requestsFor(QStringLiteral("/popup")).isEmpty());
}

TEST_F(TabsTest, APopupOpenedByACompletedPageLoadsInANewBrowserTab)
{
    startWithWelcomePage();
    showTools();
    const QString opener = tabsUrl(QStringLiteral("opener.html"));
    window->WebBrowser1->Navigate(opener);
    ASSERT_TRUE(waitForComplete(window->WebBrowser1, opener));

    const QVariant opened = guitest::runPageScript(window->WebBrowser1->page(),
                                                   QStringLiteral("openPopup('popup.html')"));
    EXPECT_EQ(opened, QVariant(true));
    ASSERT_EQ(window->PageControl->count(), 2);
    EXPECT_EQ(window->PageControl->currentIndex(), 1);
    EXPECT_EQ(activeCaption(), QStringLiteral("Browser"));
    TWebbrowser *popup = window->ActiveBrowser();
    ASSERT_NE(popup, window->WebBrowser1);
    EXPECT_TRUE(waitForComplete(popup, tabsUrl(QStringLiteral("popup.html"))));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return window->windowTitle() == QStringLiteral("Quorvane - Pop-up page"); }, 5000));
    EXPECT_TRUE(eventLog().contains(QStringLiteral("OnNewWindow")));
}

TEST_F(TabsTest, WindowCloseLeavesTheTabOnABlankPage)
{
    startWithWelcomePage();
    const QString page = tabsUrl(QStringLiteral("status.html"));
    ASSERT_NE(window->NewTab(page, QStringLiteral("http://submit.example/"), true), nullptr);
    TWebbrowser *browser = window->ActiveBrowser();
    ASSERT_TRUE(waitForComplete(browser, page));

    guitest::runPageScript(browser->page(), QStringLiteral("window.close()"));
    EXPECT_TRUE(waitForComplete(browser, QStringLiteral("about:blank")));
    EXPECT_EQ(window->tabCaptions(),
              QStringList({QStringLiteral("Browser"), QStringLiteral("http://submit.example/")}));
    EXPECT_EQ(window->ActiveBrowser(), browser);
}

TEST_F(TabsTest, TheEventLogFollowsTheFirstTabOnlyWhileTheToolsWindowIsVisible)
{
    startWithWelcomePage();
    showTools();
    tools->hide();
    const QString first = tabsUrl(QStringLiteral("status.html"));
    window->WebBrowser1->Navigate(first);
    ASSERT_TRUE(waitForComplete(window->WebBrowser1, first));
    EXPECT_TRUE(eventLog().isEmpty());

    tools->show();
    tools->lvEventLog->addItem(QStringLiteral("left from before"));
    const QString second = tabsUrl(QStringLiteral("popup.html"));
    window->WebBrowser1->Navigate(second);
    ASSERT_TRUE(waitForComplete(window->WebBrowser1, second));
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
    window->Panel1->setEnabled(true);
    window->Panel1->show();
    const QString page = tabsUrl(QStringLiteral("status.html"));
    window->edURL->setText(page);
    tools->lvEventLog->addItem(QStringLiteral("left from before"));

    QTest::keyClick(window->edURL, Qt::Key_Return); // "GO" waits for the page
    EXPECT_EQ(window->WebBrowser1->LocationURL(), page);
    EXPECT_EQ(window->WebBrowser1->ReadyState(), READYSTATE_COMPLETE);
    EXPECT_FALSE(eventLog().contains(QStringLiteral("left from before")));

    window->edURL->setText(page);
    window->edURL->deselect();
    QTest::mouseDClick(window->edURL, Qt::LeftButton);
    EXPECT_EQ(window->edURL->selectedText(), page);
}

} // namespace
