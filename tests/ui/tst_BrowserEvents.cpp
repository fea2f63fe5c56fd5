// What the main window shows for its tabs' browser events: caption, load progress, status text.
#include "MainWindowFixture.h"
#include "StatusPanels.h"
#include "TStatusBar.h"

#include <QProgressBar>
#include <QTabWidget>

#include <climits>

namespace {

// Drives the main window through its tabs and status panels and checks what reaches the caption
// and the status bar. A title takes the whole path from a loading page to the caption, progress
// reports are handed straight to the status handler, and status texts are emitted by the browsers
// themselves. The tabs differ in what they may change: a background tab sets the caption, but its
// status text is dropped.
TEST_F(MainWindowTest, ATabLoadingInTheBackgroundStillSetsTheCaption)
{
    startWithWelcomePage();
    const QString page = fixtureUrl(QStringLiteral("directory-b.html"));
    // The last argument, false, opens the tab without activating it.
    QWidget *tab = tabs().NewTab(page, QStringLiteral("http://b.example/"), false);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tabStrip()->currentIndex(), 0); // not activated
    // The page loads asynchronously, so the caption is polled until the title arrives or the time
    // runs out.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return window->windowTitle() ==
                   QStringLiteral("Quorvane - Directory B - Add your link");
        },
        PageTimeoutMs));
    EXPECT_EQ(activeBrowser(), firstBrowser());

    // Switching back and forth shows each tab's own last title.
    tabStrip()->setCurrentIndex(1);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Quorvane - Directory B - Add your link"));
    tabStrip()->setCurrentIndex(0);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Quorvane - ") + firstBrowser()->PageTitle);
    EXPECT_EQ(tabs().lastBrowser(), tabs().browserOfTab(1));
}

struct ProgressCase
{
    const char *name;
    int progress, maximum;
    // False for a report that is refused; the panel text is then empty and the bar value 0, as
    // before the report.
    bool shown;
    QString panelText;
    int barValue;
};

class ProgressTest : public MainWindowTest, public ::testing::WithParamInterface<ProgressCase>
{
};

TEST_P(ProgressTest, ProgressReportsShowAPercentageOrChangeNothing)
{
    startWithWelcomePage();
    const ProgressCase c = GetParam();
    window->status().WebBrowser1ProgressChange(c.progress, c.maximum);
    EXPECT_EQ(window->status().statusBar()->panelText(0), c.panelText);
    EXPECT_EQ(window->status().progressBar()->isVisible(), c.shown);
    EXPECT_EQ(window->status().progressBar()->value(), c.barValue);
}

// The percentage is progress * 100 / maximum, cut to a whole number: 50 of 200 gives 25, and 2 of
// 3 gives 66, not 67. INT_MAX * 100 does not fit an int, so that case needs wider arithmetic.
INSTANTIATE_TEST_SUITE_P(
    Reports, ProgressTest,
    ::testing::Values(ProgressCase{"Quarter", 50, 200, true, "25 % loaded...", 25},
                      ProgressCase{"TruncatesTowardZero", 2, 3, true, "66 % loaded...", 66},
                      ProgressCase{"LargeValuesDoNotOverflow", INT_MAX, INT_MAX, true,
                                   "100 % loaded...", 100},
                      ProgressCase{"MaximumZero", 10, 0, false, "", 0},
                      ProgressCase{"MoreThanAll", 300, 100, false, "", 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, StatusTextOfABackgroundTabIsIgnored)
{
    startWithWelcomePage();
    QWidget *tab = tabs().NewTab(QStringLiteral("about:blank"), QStringLiteral("Browser"), false);
    ASSERT_NE(tab, nullptr);
    TWebbrowser *background = tabs().browserOfTab(1);
    ASSERT_NE(background, nullptr);

    // The background tab goes first, while panel 1 is still empty, so a text that leaked through
    // would show.
    Q_EMIT background->StatusTextChange(QStringLiteral("http://hidden.example/"));
    EXPECT_TRUE(window->status().statusBar()->panelText(1).isEmpty());
    Q_EMIT firstBrowser()->StatusTextChange(QStringLiteral("http://shown.example/"));
    EXPECT_EQ(window->status().statusBar()->panelText(1), QStringLiteral("http://shown.example/"));
}

} // namespace
