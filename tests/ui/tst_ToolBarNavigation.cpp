// The main tool bar's navigation and Close Tab buttons on real pages.
#include "MainWindowFixture.h"

#include <QTabWidget>
#include <QToolButton>

namespace {

// Searches by object name and gives null if there is no such button. The tests click the real
// button instead of triggering its action, so the link between the two is covered as well.
QToolButton *button(const TDirectorySubmitter &window, const char *name)
{
    return window.findChild<QToolButton *>(QString::fromLatin1(name));
}

// The history holds two entries, the welcome page and directory A. Back leads to the first, where
// only Forward is possible; Forward leads to the second again.
TEST_F(MainWindowTest, BackAndForwardFollowTheActiveTabsHistory)
{
    startWithWelcomePage();
    const QString welcome = firstBrowser()->LocationURL();
    const QString directoryA = fixtureUrl(QStringLiteral("directory-a.html"));
    firstBrowser()->Navigate(directoryA);
    ASSERT_TRUE(waitForComplete(firstBrowser(), directoryA));
    // The buttons may follow the history only after the load has completed, so the one expected to
    // become enabled is awaited. The opposite button is checked after that, when the state has
    // settled.
    ASSERT_TRUE(QTest::qWaitFor([&] { return action("ToolbtnBack")->isEnabled(); }, 5000));
    EXPECT_FALSE(action("ToolBtnForward")->isEnabled());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Quorvane - Directory A - Submit a site"));

    QTest::mouseClick(button(*window, "ToolbtnBack"), Qt::LeftButton);
    ASSERT_TRUE(waitForComplete(firstBrowser(), welcome));
    ASSERT_TRUE(QTest::qWaitFor([&] { return action("ToolBtnForward")->isEnabled(); }, 5000));
    EXPECT_FALSE(action("ToolbtnBack")->isEnabled());

    QTest::mouseClick(button(*window, "ToolBtnForward"), Qt::LeftButton);
    EXPECT_TRUE(waitForComplete(firstBrowser(), directoryA));
}

TEST_F(MainWindowTest, DirHomeReturnsADirectoryTabToItsOwnAddress)
{
    startWithWelcomePage();
    const QString home = fixtureUrl(QStringLiteral("directory-a.html"));
    const QString elsewhere = fixtureUrl(QStringLiteral("directory-b.html"));
    // The page comes first and the directory's address second. They differ on purpose: the tab
    // shows directory B but belongs to directory A, so Home must go by the tab's address and not
    // by the first page it loaded.
    ASSERT_NE(tabs().NewTab(elsewhere, home, true), nullptr);
    TWebbrowser *browser = activeBrowser();
    ASSERT_TRUE(waitForComplete(browser, elsewhere));
    ASSERT_TRUE(QTest::qWaitFor([&] { return action("ToolBtnHome")->isEnabled(); }, 5000));

    QTest::mouseClick(button(*window, "ToolBtnHome"), Qt::LeftButton);
    EXPECT_TRUE(waitForComplete(browser, home));
}

struct CloseCase
{
    const char *name;
    int closeIndex;        // the tab made active before "Close Tab"
    QStringList remaining; // captions after closing
    QString activeAfter;   // caption of the tab active afterwards
};

// Adds the parameter to the main window fixture; the setup is the fixture's own.
class CloseTabTest : public MainWindowTest, public ::testing::WithParamInterface<CloseCase>
{
};

TEST_P(CloseTabTest, CloseTabButtonClosesTheActiveTab)
{
    startWithWelcomePage();
    // Each new tab stands right after the active one: Browser, one, two, three.
    for (const char *caption :
         {"http://one.example/", "http://two.example/", "http://three.example/"}) {
        // Each new tab becomes the active one, so the next is placed to its right and the captions
        // end up in the order of the list.
        ASSERT_NE(tabs().NewTab(QStringLiteral("about:blank"), QString::fromLatin1(caption), true),
                  nullptr);
        ASSERT_TRUE(waitForComplete(activeBrowser()));
    }
    const CloseCase c = GetParam();
    tabStrip()->setCurrentIndex(c.closeIndex); // a user switch: runs the tab change
    // A completed download runs the tab change too, so a directory tab enables the button.
    ASSERT_TRUE(QTest::qWaitFor([&] { return action("ToolButton14")->isEnabled(); }, 5000));

    QTest::mouseClick(button(*window, "ToolButton14"), Qt::LeftButton);

    QStringList captions;
    for (int i = 0; i < tabStrip()->count(); ++i)
        captions << tabStrip()->tabText(i);
    EXPECT_EQ(captions, c.remaining);
    EXPECT_EQ(tabStrip()->tabText(tabStrip()->currentIndex()), c.activeAfter);
    // The close must also clear the remembered browser, which could otherwise be that of a tab
    // that is gone.
    EXPECT_EQ(tabs().lastBrowser(), nullptr);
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
    tabs().setActiveDirectory(QStringLiteral("http://dir-zero.example/"));
    // setActiveDirectory is called from code, not by a tab switch, so the tab change is run by
    // hand to bring the Close Tab button up to date before it is clicked.
    tabs().PageControlChange();
    ASSERT_TRUE(action("ToolButton14")->isEnabled());

    QTest::mouseClick(button(*window, "ToolButton14"), Qt::LeftButton);

    ASSERT_EQ(tabStrip()->count(), 1);
    EXPECT_EQ(tabStrip()->tabText(0), QStringLiteral("Browser"));
    EXPECT_TRUE(waitForComplete(firstBrowser(), QStringLiteral("about:blank")));
    EXPECT_FALSE(action("ToolButton14")->isEnabled());
}

} // namespace
