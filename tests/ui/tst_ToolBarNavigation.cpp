// The main tool bar's navigation and Close Tab buttons on real pages.
#include "MainWindowFixture.h"

#include <QTabWidget>
#include <QToolButton>

namespace {

TEST_F(MainWindowTest, BackAndForwardFollowTheActiveTabsHistory)
{
    startWithWelcomePage();
    const QString welcome = window->WebBrowser1->LocationURL();
    const QString directoryA = fixtureUrl(QStringLiteral("directory-a.html"));
    window->WebBrowser1->Navigate(directoryA);
    ASSERT_TRUE(waitForComplete(window->WebBrowser1, directoryA));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->ToolbtnBack->isEnabled(); }, 5000));
    EXPECT_FALSE(window->ToolBtnForward->isEnabled());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Quorvane - Directory A - Submit a site"));

    QTest::mouseClick(window->ToolbtnBack, Qt::LeftButton);
    ASSERT_TRUE(waitForComplete(window->WebBrowser1, welcome));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->ToolBtnForward->isEnabled(); }, 5000));
    EXPECT_FALSE(window->ToolbtnBack->isEnabled());

    QTest::mouseClick(window->ToolBtnForward, Qt::LeftButton);
    EXPECT_TRUE(waitForComplete(window->WebBrowser1, directoryA));
}

TEST_F(MainWindowTest, DirHomeReturnsADirectoryTabToItsOwnAddress)
{
    startWithWelcomePage();
    const QString home = fixtureUrl(QStringLiteral("directory-a.html"));
    const QString elsewhere = fixtureUrl(QStringLiteral("directory-b.html"));
    ASSERT_NE(window->NewTab(elsewhere, home, true), nullptr);
    TWebbrowser *browser = window->ActiveBrowser();
    ASSERT_TRUE(waitForComplete(browser, elsewhere));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->ToolBtnHome->isEnabled(); }, 5000));

    QTest::mouseClick(window->ToolBtnHome, Qt::LeftButton);
    EXPECT_TRUE(waitForComplete(browser, home));
}

struct CloseCase
{
    const char *name;
    int closeIndex;        // the tab made active before "Close Tab"
    QStringList remaining; // captions after closing
    QString activeAfter;   // caption of the tab active afterwards
};

class CloseTabTest : public MainWindowTest, public ::testing::WithParamInterface<CloseCase>
{
};

TEST_P(CloseTabTest, CloseTabButtonClosesTheActiveTab)
{
    startWithWelcomePage();
    // Each new tab stands right after the active one: Browser, one, two, three.
    for (const char *caption :
         {"http://one.example/", "http://two.example/", "http://three.example/"}) {
        ASSERT_NE(window->NewTab(QStringLiteral("about:blank"), QString::fromLatin1(caption), true),
                  nullptr);
        ASSERT_TRUE(waitForComplete(window->ActiveBrowser()));
    }
    const CloseCase c = GetParam();
    window->PageControl->setCurrentIndex(c.closeIndex); // a user switch: runs the tab change
    // A completed download runs the tab change too, so a directory tab enables the button.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->ToolButton14->isEnabled(); }, 5000));

    QTest::mouseClick(window->ToolButton14, Qt::LeftButton);

    QStringList captions;
    for (int i = 0; i < window->PageControl->count(); ++i)
        captions << window->PageControl->tabText(i);
    EXPECT_EQ(captions, c.remaining);
    EXPECT_EQ(window->PageControl->tabText(window->PageControl->currentIndex()), c.activeAfter);
    EXPECT_EQ(window->LastBrowser, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, CloseTabTest,
    ::testing::Values(CloseCase{"Middle",
                                2,
                                {"Browser", "http://one.example/", "http://three.example/"},
                                "http://three.example/"},
                      CloseCase{"Last",
                                3,
                                {"Browser", "http://one.example/", "http://two.example/"},
                                "http://two.example/"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, CloseTabOnTheFirstTabOnlyResetsIt)
{
    startWithWelcomePage();
    window->PageControl->setTabText(0, QStringLiteral("http://dir-zero.example/"));
    window->PageControlChange();
    ASSERT_TRUE(window->ToolButton14->isEnabled());

    QTest::mouseClick(window->ToolButton14, Qt::LeftButton);

    ASSERT_EQ(window->PageControl->count(), 1);
    EXPECT_EQ(window->PageControl->tabText(0), QStringLiteral("Browser"));
    EXPECT_TRUE(waitForComplete(window->WebBrowser1, QStringLiteral("about:blank")));
    EXPECT_FALSE(window->ToolButton14->isEnabled());
}

} // namespace
