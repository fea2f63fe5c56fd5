// Opening, activating and closing tabs: directories from the queue, Ctrl+N, local files, the
// tab strip's menu, and a tab closed while a wait on it runs.
#include "tst_TabsFixture.h"

#include "GuiLoopbackServer.h"
#include "QueuePanel.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QTimer>

namespace {

// The directory key alone decides whether a tab is reused. The second N12Click passes the same key
// with popup.html, finds the tab already there and only activates it, so the new page address has
// no effect.
TEST_F(TabsTest, OpeningADirectoryWhoseTabExistsOnlyActivatesIt)
{
    startWithWelcomePage();
    const QString page = tabsUrl(QStringLiteral("status.html"));
    const QString directory = QStringLiteral("http://submit.example/");
    window->queue().setCurrentDirectory(directory, page);
    window->queue().N12Click(); // waits for the page
    ASSERT_EQ(tabStrip()->count(), 2);
    EXPECT_EQ(activeCaption(), directory);
    TWebbrowser *directoryBrowser = activeBrowser();
    // The directory must have a browser of its own, otherwise the checks below would be made on
    // the first tab's browser.
    ASSERT_NE(directoryBrowser, firstBrowser());
    EXPECT_EQ(directoryBrowser->LocationURL(), page);
    EXPECT_EQ(directoryBrowser->ReadyState(), READYSTATE_COMPLETE);

    tabStrip()->setCurrentIndex(0); // the user goes back to the first tab
    // After the user's switch lastBrowser() is the browser of the tab just left. Together with the
    // window title saved next it shows further down whether a tab change ran: either value would
    // differ if it had.
    ASSERT_EQ(tabs().lastBrowser(), directoryBrowser);
    const QString firstTabTitle = window->windowTitle();

    // Same key, other page: a reload of the existing tab would show up as popup.html in
    // LocationURL().
    window->queue().setCurrentDirectory(directory, tabsUrl(QStringLiteral("popup.html")));
    window->queue().N12Click();
    EXPECT_EQ(tabStrip()->count(), 2);
    EXPECT_EQ(tabStrip()->currentIndex(), 1);
    EXPECT_EQ(directoryBrowser->LocationURL(), page) << "an existing tab is not reloaded";
    // Activated by code: the tab-change handlers did not run.
    EXPECT_EQ(tabs().lastBrowser(), directoryBrowser);
    EXPECT_EQ(window->windowTitle(), firstTabTitle);

    // Directory keys match exactly, case included.
    window->queue().setCurrentDirectory(QStringLiteral("http://SUBMIT.example/"),
                                        tabsUrl(QStringLiteral("popup.html")));
    window->queue().N12Click();
    EXPECT_EQ(tabs().tabCaptions(),
              QStringList({QStringLiteral("Browser"), QStringLiteral("http://submit.example/"),
                           QStringLiteral("http://SUBMIT.example/")}));
}

// The key is a space and a tab character, not an empty string, so whitespace alone has to count as
// blank. The page address is a usable one, so it is the key that stops the opening.
TEST_F(TabsTest, ABlankDirectoryAddressOpensNothing)
{
    startWithWelcomePage();
    window->queue().setCurrentDirectory(QStringLiteral(" \t"),
                                        tabsUrl(QStringLiteral("status.html")));
    window->queue().N12Click();
    EXPECT_EQ(tabs().tabCaptions(), QStringList{QStringLiteral("Browser")});
}

// ReadyState() is read straight after the call with no wait between, so the load must have ended
// inside NewTabNoFocus. In spite of its name the new tab becomes the current one.
TEST_F(TabsTest, NewTabNoFocusWaitsForTheNewActiveTab)
{
    startWithWelcomePage();
    const QString page = tabsUrl(QStringLiteral("status.html"));
    tabs().NewTabNoFocus(page, QStringLiteral("Browser"));
    ASSERT_EQ(tabStrip()->count(), 2);
    EXPECT_EQ(tabStrip()->currentIndex(), 1);
    TWebbrowser *browser = activeBrowser();
    EXPECT_EQ(browser->ReadyState(), READYSTATE_COMPLETE);
    EXPECT_EQ(browser->LocationURL(), page);
}

TEST_F(TabsTest, ClosingTheFirstTabResetsItAndItsTabMenuCannotCloseIt)
{
    startWithWelcomePage();
    // Turns the first tab into a directory tab in place: the caption changes while the strip still
    // holds one tab. This gives the close below something to reset.
    tabs().setActiveDirectory(QStringLiteral("http://submit.example/"));
    ASSERT_EQ(tabs().tabCaptions(), QStringList{QStringLiteral("http://submit.example/")});
    tabs().CloseTab1Click();
    EXPECT_TRUE(tabs().firstTab()->isFreeTab());
    EXPECT_EQ(tabs().tabCaptions(), QStringList{QStringLiteral("Browser")});
    EXPECT_TRUE(waitForComplete(firstBrowser(), QStringLiteral("about:blank")));
    EXPECT_FALSE(action("ToolBtnHome")->isEnabled());
    EXPECT_FALSE(action("ToolButton14")->isEnabled());

    QTabBar *strip = tabStrip()->tabBar();
    // tabRect() is in the tab bar's coordinates, so the click goes to the bar and not to the tab
    // widget. The menu does not block: mouseClick returns while it is still open, which is why the
    // test hides it itself.
    QTest::mouseClick(strip, Qt::RightButton, {}, strip->tabRect(0).center());
    EXPECT_TRUE(tabs().tabMenu()->isVisible());
    EXPECT_FALSE(action("CloseTab1")->isEnabled());
    tabs().tabMenu()->hide();

    ASSERT_NE(
        tabs().NewTab(QStringLiteral("about:blank"), QStringLiteral("http://two.example/"), false),
        nullptr);
    // The title is saved because a right click moves the current index to the clicked tab without
    // running the tab change. The index becomes 1, while lastBrowser() and the title stay as they
    // were, and CloseTab1 then closes the clicked tab.
    const QString titleBefore = window->windowTitle();
    QTest::mouseClick(strip, Qt::RightButton, {}, strip->tabRect(1).center());
    EXPECT_EQ(tabStrip()->currentIndex(), 1);
    EXPECT_TRUE(action("CloseTab1")->isEnabled());
    EXPECT_EQ(tabs().lastBrowser(), firstBrowser()) << "no tab change on a right click";
    EXPECT_EQ(window->windowTitle(), titleBefore);
    action("CloseTab1")->trigger();
    tabs().tabMenu()->hide();
    EXPECT_EQ(tabs().tabCaptions(), QStringList{QStringLiteral("Browser")});
}

TEST_F(TabsTest, ClosingATabWhileItsPageIsAwaitedEndsTheWait)
{
    startWithWelcomePage();
    guitest::LoopbackServer server;
    server.setHanging(QStringLiteral("/never"));
    window->queue().setCurrentDirectory(QStringLiteral("http://submit.example/"),
                                        server.url(QStringLiteral("/never")).toString());
    // Stays false if N12Click returns before the timer fires, so the test cannot pass without a
    // close that really happened during the wait.
    bool closedInsideTheWait = false;
    // A user's "Close Tab" arrives while N12Click still waits for the page.
    QTimer::singleShot(300, window.get(), [&] {
        // Read before the close: afterwards only one tab is left and the active browser is the
        // first one, so the condition could no longer hold.
        closedInsideTheWait =
            tabStrip()->count() == 2 && activeBrowser() && activeBrowser()->Busy();
        tabs().CloseTab1Click();
    });
    // Blocks while running events, which is what lets the timer above fire. The timer therefore
    // has to be started first.
    window->queue().N12Click();
    EXPECT_TRUE(closedInsideTheWait);
    EXPECT_EQ(tabs().tabCaptions(), QStringList{QStringLiteral("Browser")});
    EXPECT_EQ(activeBrowser(), firstBrowser());

    // The window goes on working.
    const QString page = tabsUrl(QStringLiteral("status.html"));
    firstBrowser()->Navigate(page);
    EXPECT_TRUE(waitForComplete(firstBrowser(), page));
}

// Open1Click does not return until its modal file dialog is answered, so a repeating timer started
// beforehand does the answering from within the dialog's event loop.
TEST_F(TabsTest, OpenLocalFileOffersTheDocumentTypesAndOpensTheChosenFile)
{
    startWithWelcomePage();
    const QString path = testfiles::fixturePath(QStringLiteral("tabs/status.html"));
    QStringList offered;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        // Ticks that come before the dialog is up find no modal QFileDialog and return; the next
        // one tries again 50 ms later.
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // This is the object name Qt gives the name field in the dialog it draws itself.
        auto *fileName = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (!dialog->isVisible() || !fileName)
            return;
        // Stopped before answering, so no later tick can answer a second time.
        answer.stop();
        offered = dialog->nameFilters();
        // As a user would: type the file's path and press Open.
        fileName->setText(path);
        // Queued, so the dialog closes after this handler has returned. The call goes by name
        // because accept() is protected in QFileDialog.
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
    answer.start(50);
    tabs().Open1Click();
    // Each entry carries its patterns twice: the first parentheses belong to the label, and Qt
    // takes the last ones as the filter, with patterns separated by spaces.
    EXPECT_EQ(offered, QStringList({QStringLiteral("HTML File (*.htm, *.html) (*.htm *.html)"),
                                    QStringLiteral("MS Word Document (*.doc) (*.doc)"),
                                    QStringLiteral("MS Excel (*.xls) (*.xls)"),
                                    QStringLiteral("MS Powerpoint (*.ppt) (*.ppt)")}));
    ASSERT_EQ(tabStrip()->count(), 2);
    EXPECT_EQ(activeCaption(), QStringLiteral("status.html"));
    EXPECT_TRUE(waitForComplete(activeBrowser(), tabsUrl(QStringLiteral("status.html"))));
}

} // namespace
