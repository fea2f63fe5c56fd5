// Opening, activating and closing tabs: directories from the queue, Ctrl+N, local files, the
// tab strip's menu, and a tab closed while a wait on it runs.
#include "tst_TabsFixture.h"

#include "GuiLoopbackServer.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QTimer>

namespace {

TEST_F(TabsTest, OpeningADirectoryWhoseTabExistsOnlyActivatesIt)
{
    startWithWelcomePage();
    const QString page = tabsUrl(QStringLiteral("status.html"));
    window->CurrentDirURL = QStringLiteral("http://submit.example/");
    window->CurrentOpenURL = page;
    window->N12Click(); // waits for the page
    ASSERT_EQ(window->PageControl->count(), 2);
    EXPECT_EQ(activeCaption(), window->CurrentDirURL);
    TWebbrowser *directoryBrowser = window->ActiveBrowser();
    ASSERT_NE(directoryBrowser, window->WebBrowser1);
    EXPECT_EQ(directoryBrowser->LocationURL(), page);
    EXPECT_EQ(directoryBrowser->ReadyState(), READYSTATE_COMPLETE);

    window->PageControl->setCurrentIndex(0); // the user goes back to the first tab
    ASSERT_EQ(window->LastBrowser, directoryBrowser);
    const QString firstTabTitle = window->windowTitle();

    window->CurrentOpenURL = tabsUrl(QStringLiteral("popup.html"));
    window->N12Click();
    EXPECT_EQ(window->PageControl->count(), 2);
    EXPECT_EQ(window->PageControl->currentIndex(), 1);
    EXPECT_EQ(directoryBrowser->LocationURL(), page) << "an existing tab is not reloaded";
    // Activated by code: the tab-change handlers did not run.
    EXPECT_EQ(window->LastBrowser, directoryBrowser);
    EXPECT_EQ(window->windowTitle(), firstTabTitle);

    // Captions match exactly, case included.
    window->CurrentDirURL = QStringLiteral("http://SUBMIT.example/");
    window->N12Click();
    EXPECT_EQ(window->tabCaptions(),
              QStringList({QStringLiteral("Browser"), QStringLiteral("http://submit.example/"),
                           QStringLiteral("http://SUBMIT.example/")}));
}

TEST_F(TabsTest, ABlankDirectoryAddressOpensNothing)
{
    startWithWelcomePage();
    window->CurrentDirURL = QStringLiteral(" \t");
    window->CurrentOpenURL = tabsUrl(QStringLiteral("status.html"));
    window->N12Click();
    EXPECT_EQ(window->tabCaptions(), QStringList{QStringLiteral("Browser")});
}

TEST_F(TabsTest, NewTabNoFocusWaitsForTheNewActiveTab)
{
    startWithWelcomePage();
    const QString page = tabsUrl(QStringLiteral("status.html"));
    window->NewTabNoFocus(page, QStringLiteral("Browser"));
    ASSERT_EQ(window->PageControl->count(), 2);
    EXPECT_EQ(window->PageControl->currentIndex(), 1);
    TWebbrowser *browser = window->ActiveBrowser();
    EXPECT_EQ(browser->ReadyState(), READYSTATE_COMPLETE);
    EXPECT_EQ(browser->LocationURL(), page);
}

TEST_F(TabsTest, ClosingTheFirstTabResetsItAndItsTabMenuCannotCloseIt)
{
    startWithWelcomePage();
    window->PageControl->setTabText(0, QStringLiteral("http://submit.example/"));
    window->CloseTab1Click();
    EXPECT_EQ(window->tabCaptions(), QStringList{QStringLiteral("Browser")});
    EXPECT_TRUE(waitForComplete(window->WebBrowser1, QStringLiteral("about:blank")));
    EXPECT_FALSE(window->ToolBtnHome->isEnabled());
    EXPECT_FALSE(window->ToolButton14->isEnabled());

    QTabBar *strip = window->PageControl->tabBar();
    QTest::mouseClick(strip, Qt::RightButton, {}, strip->tabRect(0).center());
    EXPECT_TRUE(window->PCPopup->isVisible());
    EXPECT_FALSE(window->CloseTab1->isEnabled());
    window->PCPopup->hide();

    ASSERT_NE(
        window->NewTab(QStringLiteral("about:blank"), QStringLiteral("http://two.example/"), false),
        nullptr);
    const QString titleBefore = window->windowTitle();
    QTest::mouseClick(strip, Qt::RightButton, {}, strip->tabRect(1).center());
    EXPECT_EQ(window->PageControl->currentIndex(), 1);
    EXPECT_TRUE(window->CloseTab1->isEnabled());
    EXPECT_EQ(window->LastBrowser, window->WebBrowser1) << "no tab change on a right click";
    EXPECT_EQ(window->windowTitle(), titleBefore);
    window->CloseTab1->trigger();
    window->PCPopup->hide();
    EXPECT_EQ(window->tabCaptions(), QStringList{QStringLiteral("Browser")});
}

TEST_F(TabsTest, ClosingATabWhileItsPageIsAwaitedEndsTheWait)
{
    startWithWelcomePage();
    guitest::LoopbackServer server;
    server.setHanging(QStringLiteral("/never"));
    window->CurrentDirURL = QStringLiteral("http://submit.example/");
    window->CurrentOpenURL = server.url(QStringLiteral("/never")).toString();
    bool closedInsideTheWait = false;
    // A user's "Close Tab" arrives while N12Click still waits for the page.
    QTimer::singleShot(300, window.get(), [&] {
        closedInsideTheWait = window->PageControl->count() == 2 && window->ActiveBrowser() &&
                              window->ActiveBrowser()->Busy();
        window->CloseTab1Click();
    });
    window->N12Click();
    EXPECT_TRUE(closedInsideTheWait);
    EXPECT_EQ(window->tabCaptions(), QStringList{QStringLiteral("Browser")});
    EXPECT_EQ(window->ActiveBrowser(), window->WebBrowser1);

    // The window goes on working.
    const QString page = tabsUrl(QStringLiteral("status.html"));
    window->WebBrowser1->Navigate(page);
    EXPECT_TRUE(waitForComplete(window->WebBrowser1, page));
}

TEST_F(TabsTest, OpenLocalFileOffersTheDocumentTypesAndOpensTheChosenFile)
{
    startWithWelcomePage();
    const QString path = testfiles::fixturePath(QStringLiteral("tabs/status.html"));
    QStringList offered;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        auto *fileName = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (!dialog->isVisible() || !fileName)
            return;
        answer.stop();
        offered = dialog->nameFilters();
        // As a user would: type the file's path and press Open.
        fileName->setText(path);
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
    answer.start(50);
    window->Open1Click();
    EXPECT_EQ(offered, QStringList({QStringLiteral("HTML File (*.htm, *.html) (*.htm *.html)"),
                                    QStringLiteral("MS Word Document (*.doc) (*.doc)"),
                                    QStringLiteral("MS Excel (*.xls) (*.xls)"),
                                    QStringLiteral("MS Powerpoint (*.ppt) (*.ppt)")}));
    ASSERT_EQ(window->PageControl->count(), 2);
    EXPECT_EQ(activeCaption(), QStringLiteral("status.html"));
    EXPECT_TRUE(waitForComplete(window->ActiveBrowser(), tabsUrl(QStringLiteral("status.html"))));
}

} // namespace
