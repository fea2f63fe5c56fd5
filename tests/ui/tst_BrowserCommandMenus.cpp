// The main window's browser commands on the active tab: text sizes, the encoding radio group,
// design mode, the tools window's body switches and search, the Edit menu's enabling, printing a
// page that is still loading, and the keys that reach the same handlers.
#include "BrowserCommandMenus.h"
#include "FindBar.h"
#include "GuiDialogs.h"
#include "GuiLoopbackServer.h"
#include "GuiWait.h"
#include "HtmlDocument.h"
#include "InternalToolsWindow.h"
#include "MainWindowFixture.h"
#include "ResourceCache.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWebEnginePage>
#include <QWebEngineProfile>

namespace {

// The base class's TearDown() destroys the window before the members here go, so the server and
// the cache folder outlive every page that uses them.
class BrowserCommandMenusTest : public MainWindowTest
{
protected:
    // The order matters: createTools() attaches to the main window, which exists only after
    // startWithWelcomePage(). The tools window is created but not shown; click() on its buttons
    // works on hidden widgets too.
    void SetUp() override
    {
        // Showing a page in another encoding keeps a copy of its bytes: in a scratch folder.
        ResourceCache::attach(QWebEngineProfile::defaultProfile(), cacheFolder.path());
        startWithWelcomePage();
        createTools();
    }

    TWebbrowser *browser() const { return activeBrowser(); }

    // Registers the page under the path and waits until the active tab has loaded it. A failed
    // ASSERT_TRUE leaves only this helper, so the calling test is marked as failed but still runs
    // on.
    void load(const QString &path, const QByteArray &body,
              const QByteArray &type = "text/html; charset=utf-8")
    {
        server.setResponse(path, body, type);
        ASSERT_TRUE(guitest::loadAndWait(browser(), server.url(path)));
    }

    // Returns every marked item and not just the first, so a mark left behind on the previous size
    // turns up as an extra entry.
    QStringList checkedTextSizes() const
    {
        QStringList checked;
        for (QAction *size : window->actions().menu(QStringLiteral("Zoom1"))->actions())
            if (size->isChecked())
                checked << size->text();
        return checked;
    }

    // Evaluates the script in the live page, so tests see what the page holds now and not what the
    // server sent.
    QString pageText(const QString &script)
    {
        return guitest::runPageScript(browser()->page(), script).toString();
    }

    QTemporaryDir cacheFolder;
    guitest::LoopbackServer server;
};

} // namespace

TEST_F(BrowserCommandMenusTest, TextSizeMenuMarksTheLevelAndChoosingOneLeavesOnlyIt)
{
    load(QStringLiteral("/size.html"), guitest::plainPageBody);
    // Called directly in place of opening the menu: it marks the level the page has at that
    // moment, Medium for a page nobody has resized.
    window->browserCommands().Zoom1Click();
    EXPECT_EQ(checkedTextSizes(), QStringList{QStringLiteral("Medium")});
    action("Largest1")->trigger();
    EXPECT_EQ(checkedTextSizes(), QStringList{QStringLiteral("Largest")});
    // The mark alone would not prove that the page was scaled.
    EXPECT_EQ(browser()->page()->zoomFactor(), 1.5);
    action("Smallest1")->trigger();
    EXPECT_EQ(checkedTextSizes(), QStringList{QStringLiteral("Smallest")});

    // The keys reach the same handler: Ctrl+0 is the middle size, Ctrl+Plus one larger.
    window->activateWindow();
    // The size is Smallest at this point, so landing on Medium shows that Ctrl+0 sets the level
    // and does not merely step it.
    QTest::keyClick(window.get(), Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(checkedTextSizes(), QStringList{QStringLiteral("Medium")});
    QTest::keyClick(window.get(), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(checkedTextSizes(), QStringList{QStringLiteral("Large")});
    // Two steps down from Large pass Medium and end at Small.
    QTest::keyClick(window.get(), Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(window.get(), Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(checkedTextSizes(), QStringList{QStringLiteral("Small")});
}

TEST_F(BrowserCommandMenusTest, EncodingItemIsCheckedOnlyWhenThePageTookIt)
{
    const QString russian = QStringLiteral("Привет");
    QStringEncoder cp1251("windows-1251");
    // The same bytes serve twice: read as windows-1251 they are the Russian word, read as Latin-1
    // they are "Ïðèâåò". The page text therefore tells which encoding is in force.
    const QByteArray shown = cp1251.encode(russian);
    load(QStringLiteral("/ru.html"), "<html><body><p id='w'>" + shown + "</p></body></html>",
         "text/html; charset=windows-1251");
    const QString word = QStringLiteral("document.getElementById('w').textContent");
    QAction *automatic = action("CharSetAutomatic");
    QAction *western = action("WesternEuropeanISO1");
    ASSERT_TRUE(automatic && western);
    EXPECT_TRUE(automatic->isChecked());

    // The marks are expected to change at once, while the text follows only when the page has been
    // shown again.
    western->trigger();
    EXPECT_TRUE(western->isChecked());
    EXPECT_FALSE(automatic->isChecked());
    // Both conditions are needed: the browser may not be busy yet when the change has only been
    // requested, and the text could be read halfway through a load.
    ASSERT_TRUE(guitest::waitUntil(
        [&] { return !browser()->Busy() && pageText(word) == QString::fromLatin1(shown); }));

    // Automatic goes back to the charset the server declared, so the Russian word returns.
    automatic->trigger();
    EXPECT_TRUE(automatic->isChecked());
    EXPECT_FALSE(western->isChecked());
    ASSERT_TRUE(
        guitest::waitUntil([&] { return !browser()->Busy() && pageText(word) == russian; }));

    // Big5 carries an empty charset name, which the page refuses: Automatic stays checked.
    QAction *big5 = action("ChineseTraditionalBIG51");
    EXPECT_EQ(big5->statusTip(), QString());
    // A checkable action takes the mark by itself when triggered, so after a refusal the mark has
    // to end up on Automatic again.
    big5->trigger();
    EXPECT_FALSE(big5->isChecked());
    EXPECT_TRUE(automatic->isChecked());
    EXPECT_EQ(pageText(word), russian);
}

// The menu mark and the document's own mode are separate states, so both are compared after each
// toggle.
TEST_F(BrowserCommandMenusTest, DesignModeToggledTwiceIsBackToOff)
{
    load(QStringLiteral("/design.html"), guitest::plainPageBody);
    // The item stays hidden and disabled, so its handler is run directly.
    window->browserCommands().DesignMode1Click();
    EXPECT_TRUE(action("DesignMode1")->isChecked());
    EXPECT_EQ(browser()->Document()->designMode(), QStringLiteral("On"));
    window->browserCommands().DesignMode1Click();
    EXPECT_FALSE(action("DesignMode1")->isChecked());
    EXPECT_EQ(browser()->Document()->designMode(), QStringLiteral("Off"));
}

TEST_F(BrowserCommandMenusTest, NoBorderAndNoScrollBarsHoldForEveryNewPage)
{
    load(QStringLiteral("/one.html"), guitest::plainPageBody);
    // With a page already open, the switches act on its body immediately; no reload or wait comes
    // in between.
    tools->chk3DBorderStyle->click();
    tools->chkNoScrollBars->click();
    EXPECT_EQ(browser()->Document()->body()->styleBorderStyle, QStringLiteral("none"));
    EXPECT_EQ(browser()->Document()->body()->styleOverflow, QStringLiteral("hidden"));

    // Body styles belong to one document, so a new page starts without them and they have to be
    // applied again.
    load(QStringLiteral("/two.html"), "<html><body><p>second</p></body></html>");
    // That may happen slightly after the load is reported, hence the polling. Only the border is
    // polled; the overflow check after it relies on both styles being set together.
    ASSERT_TRUE(guitest::waitUntil(
        [&] { return browser()->Document()->body()->styleBorderStyle == QStringLiteral("none"); }));
    EXPECT_EQ(browser()->Document()->body()->styleOverflow, QStringLiteral("hidden"));

    // The second click unticks the boxes. The inline styles must become empty, not some other
    // value, so that the page's own rules apply again.
    tools->chk3DBorderStyle->click();
    tools->chkNoScrollBars->click();
    EXPECT_EQ(browser()->Document()->body()->styleBorderStyle, QString());
    EXPECT_EQ(browser()->Document()->body()->styleOverflow, QString());
}

TEST_F(BrowserCommandMenusTest, ToolsWindowSearchHighlightsInTheActivePage)
{
    load(QStringLiteral("/find.html"), "<html><body><p>one fig, two figs</p></body></html>");
    tools->edSearchAndHighlight->setText(QStringLiteral("fig"));
    tools->btnSearchAndHighlight->click();
    // "fig" is found twice, once as a word and once inside "figs". The count looks for the exact
    // style text in the serialized page, so a change to its spacing or order breaks this test.
    EXPECT_EQ(pageText(QStringLiteral("document.body.innerHTML"))
                  .count(QStringLiteral("background-color: yellow; font-weight: bolder;")),
              2);
}

TEST_F(BrowserCommandMenusTest, EditMenuEnablesWhatThePageAllows)
{
    load(QStringLiteral("/edit.html"), guitest::plainPageBody);
    // Stands for opening the Edit menu, which is when the items are enabled or disabled. It has to
    // run again after SelectAll1Click() for Copy to notice the selection.
    window->browserCommands().Edit2Click();
    EXPECT_FALSE(action("Copy1")->isEnabled()) << "nothing selected";
    EXPECT_FALSE(action("Cut1")->isEnabled());
    EXPECT_FALSE(action("Paste1")->isEnabled()) << "nothing editable has the focus";
    EXPECT_TRUE(action("Search1")->isEnabled());
    window->browserCommands().SelectAll1Click();
    window->browserCommands().Edit2Click();
    EXPECT_TRUE(action("Copy1")->isEnabled());
}

TEST_F(BrowserCommandMenusTest, CtrlFOpensTheFindBar)
{
    load(QStringLiteral("/keys.html"), guitest::plainPageBody);
    window->activateWindow();
    // The key goes to the main window, not to the page, yet it must open the find bar of the
    // active tab's browser.
    QTest::keyClick(window.get(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(guitest::waitUntil([&] { return browser()->findBar()->isVisible(); }));
}

TEST_F(BrowserCommandMenusTest, PrintingAPageStillLoadingShowsNothing)
{
    load(QStringLiteral("/plain.html"), guitest::plainPageBody);
    // The server leaves this request unanswered, so the page is still loading when the print
    // commands run. load() cannot be used for it, since it waits for the load to finish.
    server.setHanging(QStringLiteral("/slow.html"));
    browser()->Navigate(server.url(QStringLiteral("/slow.html")).toString());
    // Created before the commands so that it is in place for a message box either of them might
    // open.
    gui::MessageBoxAnswerer answerer;
    window->browserCommands().Print1Click();
    window->browserCommands().PrintPreview1Click();
    // An absence cannot be polled for, so a dialog that opens late gets 100 ms to appear.
    QTest::qWait(100);
    EXPECT_TRUE(answerer.seen().isEmpty());
    EXPECT_TRUE(gui::visibleDialogs().isEmpty());
    // Ends the pending load before the window is torn down.
    browser()->Stop();
}
