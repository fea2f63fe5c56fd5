// The tab change ties the active tab to its directory record: the record whose URL is the tab's
// caption becomes current and "Submit Page" follows that record's SubmitLink.
#include "tst_TabsFixture.h"

namespace {

struct SubmitPageCase
{
    const char *caption;
    bool submitPageEnabled;
};

TEST_F(TabsTest, SubmitPageNeedsASubmitLinkOtherThanTheDirectoryAddress)
{
    const SubmitPageCase cases[] = {
        {"http://submit.example/", true},  // a submission page of its own
        {"http://empty.example/", false},  // empty SubmitLink
        {"http://same.example/", false},   // SubmitLink equals URL
        {"http://blank.example/", false},  // SubmitLink of blanks only
        {"http://nolink.example/", false}, // no SubmitLink value at all
        {"http://submit.example/", true},  // and back
    };
    startWithWelcomePage();
    loadDirectories();
    const QString page = tabsUrl(QStringLiteral("status.html"));
    for (const SubmitPageCase &c : cases) {
        const QString caption = QString::fromLatin1(c.caption);
        SCOPED_TRACE(caption.toStdString());
        // Start from the opposite state, so the tab change has to set the button.
        window->DirSubmitBtn->setEnabled(!c.submitPageEnabled);
        ASSERT_NE(window->NewTab(page, caption, true), nullptr);
        ASSERT_TRUE(waitForComplete(window->ActiveBrowser(), page));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return window->DirSubmitBtn->isEnabled() == c.submitPageEnabled; }, 5000));
        EXPECT_EQ(currentDirectoryURL(), caption);
        EXPECT_TRUE(window->ToolBtnHome->isEnabled());
    }
}

TEST_F(TabsTest, ABackgroundTabCompletingRunsTheTabChangeForTheActiveTab)
{
    startWithWelcomePage();
    loadDirectories();
    const QString page = tabsUrl(QStringLiteral("status.html"));
    ASSERT_NE(window->NewTab(page, QStringLiteral("http://submit.example/"), true), nullptr);
    TWebbrowser *active = window->ActiveBrowser();
    ASSERT_TRUE(waitForComplete(active, page));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->DirSubmitBtn->isEnabled(); }, 5000));

    // Something else moved the table and the buttons meanwhile.
    window->ClientDataSet1->last();
    window->DirSubmitBtn->setEnabled(false);
    window->ToolBtnHome->setEnabled(false);

    ASSERT_NE(window->NewTab(page, QStringLiteral("http://empty.example/"), false), nullptr);
    TWebbrowser *background = window->browserOfTab(2);
    ASSERT_NE(background, nullptr);
    ASSERT_TRUE(waitForComplete(background, page));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->DirSubmitBtn->isEnabled(); }, 5000));
    EXPECT_EQ(window->ActiveBrowser(), active);
    EXPECT_EQ(currentDirectoryURL(), QStringLiteral("http://submit.example/"));
    EXPECT_TRUE(window->ToolBtnHome->isEnabled());
}

TEST_F(TabsTest, ACaptionWithoutARecordLeavesTheRecordAndSubmitPageAsTheyWere)
{
    startWithWelcomePage();
    loadDirectories();
    ASSERT_TRUE(window->ClientDataSet1->locate(QStringLiteral("URL"),
                                               QStringLiteral("http://submit.example/")));
    window->DirSubmitBtn->setEnabled(true);
    const QString page = tabsUrl(QStringLiteral("status.html"));
    ASSERT_NE(window->NewTab(page, QStringLiteral("http://unknown.example/"), true), nullptr);
    ASSERT_TRUE(waitForComplete(window->ActiveBrowser(), page));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->ToolBtnHome->isEnabled(); }, 5000));
    EXPECT_EQ(currentDirectoryURL(), QStringLiteral("http://submit.example/"));
    EXPECT_TRUE(window->DirSubmitBtn->isEnabled());
}

TEST_F(TabsTest, WithoutADirectoryTableTheTabChangeLeavesSubmitPageAlone)
{
    startWithWelcomePage();
    window->DirSubmitBtn->setEnabled(true);
    window->PageControl->setTabText(0, QStringLiteral("http://submit.example/"));
    window->PageControlChange();
    EXPECT_TRUE(window->DirSubmitBtn->isEnabled());
    EXPECT_TRUE(window->ToolBtnHome->isEnabled());
}

} // namespace
