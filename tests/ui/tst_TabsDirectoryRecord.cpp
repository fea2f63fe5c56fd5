// The tab change ties the active tab to its directory record: the record whose URL is the tab's
// directory key becomes current and "Submit Page" follows that record's SubmitLink.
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
        action("DirSubmitBtn")->setEnabled(!c.submitPageEnabled);
        ASSERT_NE(tabs().NewTab(page, caption, true), nullptr);
        ASSERT_TRUE(waitForComplete(activeBrowser(), page));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return action("DirSubmitBtn")->isEnabled() == c.submitPageEnabled; }, 5000));
        EXPECT_EQ(currentDirectoryURL(), caption);
        EXPECT_TRUE(action("ToolBtnHome")->isEnabled());
    }
}

TEST_F(TabsTest, ABackgroundTabCompletingLeavesTheActiveTabsRecordAndButtonsAlone)
{
    startWithWelcomePage();
    loadDirectories();
    const QString page = tabsUrl(QStringLiteral("status.html"));
    ASSERT_NE(tabs().NewTab(page, QStringLiteral("http://submit.example/"), true), nullptr);
    TWebbrowser *active = activeBrowser();
    ASSERT_TRUE(waitForComplete(active, page));
    ASSERT_TRUE(QTest::qWaitFor([&] { return action("DirSubmitBtn")->isEnabled(); }, 5000));

    // Something else moved the table and the buttons meanwhile.
    directories().last();
    action("DirSubmitBtn")->setEnabled(false);
    action("ToolBtnHome")->setEnabled(false);

    // A tab of another directory loads in the background: only the active tab's own change
    // may touch the record and the buttons.
    ASSERT_NE(tabs().NewTab(page, QStringLiteral("http://empty.example/"), false), nullptr);
    TWebbrowser *background = tabs().browserOfTab(2);
    ASSERT_NE(background, nullptr);
    ASSERT_TRUE(waitForComplete(background, page));
    QTest::qWait(100); // let queued handlers of the completed load run
    EXPECT_EQ(activeBrowser(), active);
    EXPECT_EQ(currentDirectoryURL(), QStringLiteral("http://nolink.example/"));
    EXPECT_FALSE(action("DirSubmitBtn")->isEnabled());
    EXPECT_FALSE(action("ToolBtnHome")->isEnabled());

    // The active tab's change shows its own directory again.
    tabs().PageControlChange();
    EXPECT_EQ(currentDirectoryURL(), QStringLiteral("http://submit.example/"));
    EXPECT_TRUE(action("DirSubmitBtn")->isEnabled());
    EXPECT_TRUE(action("ToolBtnHome")->isEnabled());
}

TEST_F(TabsTest, ACaptionWithoutARecordLeavesTheRecordAndSubmitPageAsTheyWere)
{
    startWithWelcomePage();
    loadDirectories();
    ASSERT_TRUE(
        directories().locate(QStringLiteral("URL"), QStringLiteral("http://submit.example/")));
    action("DirSubmitBtn")->setEnabled(true);
    const QString page = tabsUrl(QStringLiteral("status.html"));
    ASSERT_NE(tabs().NewTab(page, QStringLiteral("http://unknown.example/"), true), nullptr);
    ASSERT_TRUE(waitForComplete(activeBrowser(), page));
    ASSERT_TRUE(QTest::qWaitFor([&] { return action("ToolBtnHome")->isEnabled(); }, 5000));
    EXPECT_EQ(currentDirectoryURL(), QStringLiteral("http://submit.example/"));
    EXPECT_TRUE(action("DirSubmitBtn")->isEnabled());
}

TEST_F(TabsTest, WithoutADirectoryTableTheTabChangeLeavesSubmitPageAlone)
{
    startWithWelcomePage();
    action("DirSubmitBtn")->setEnabled(true);
    tabs().setActiveDirectory(QStringLiteral("http://submit.example/"));
    tabs().PageControlChange();
    EXPECT_TRUE(action("DirSubmitBtn")->isEnabled());
    EXPECT_TRUE(action("ToolBtnHome")->isEnabled());
}

} // namespace
