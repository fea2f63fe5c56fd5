// What the main window shows for its tabs' browser events: caption, load progress, status text.
#include "MainWindowFixture.h"
#include "TStatusBar.h"

#include <QProgressBar>
#include <QTabWidget>

#include <climits>

namespace {

TEST_F(MainWindowTest, ATabLoadingInTheBackgroundStillSetsTheCaption)
{
    startWithWelcomePage();
    const QString page = fixtureUrl(QStringLiteral("directory-b.html"));
    QWidget *tab = window->NewTab(page, QStringLiteral("http://b.example/"), false);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(window->PageControl->currentIndex(), 0); // not activated
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return window->windowTitle() ==
                   QStringLiteral("Quorvane - Directory B - Add your link");
        },
        PageTimeoutMs));
    EXPECT_EQ(window->ActiveBrowser(), window->WebBrowser1);

    // Switching back and forth shows each tab's own last title.
    window->PageControl->setCurrentIndex(1);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Quorvane - Directory B - Add your link"));
    window->PageControl->setCurrentIndex(0);
    EXPECT_EQ(window->windowTitle(),
              QStringLiteral("Quorvane - ") + window->WebBrowser1->PageTitle);
    EXPECT_EQ(window->LastBrowser, window->browserOfTab(1));
}

struct ProgressCase
{
    const char *name;
    int progress, maximum;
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
    window->WebBrowser1ProgressChange(window->WebBrowser1, c.progress, c.maximum);
    EXPECT_EQ(window->StatusBar1->panelText(0), c.panelText);
    EXPECT_EQ(window->ProgressBar1->isVisible(), c.shown);
    EXPECT_EQ(window->ProgressBar1->value(), c.barValue);
}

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
    QWidget *tab = window->NewTab(QStringLiteral("about:blank"), QStringLiteral("Browser"), false);
    ASSERT_NE(tab, nullptr);
    TWebbrowser *background = window->browserOfTab(1);
    ASSERT_NE(background, nullptr);

    Q_EMIT background->StatusTextChange(QStringLiteral("http://hidden.example/"));
    EXPECT_TRUE(window->StatusBar1->panelText(1).isEmpty());
    Q_EMIT window->WebBrowser1->StatusTextChange(QStringLiteral("http://shown.example/"));
    EXPECT_EQ(window->StatusBar1->panelText(1), QStringLiteral("http://shown.example/"));
}

} // namespace
