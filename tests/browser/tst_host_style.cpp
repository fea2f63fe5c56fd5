// The host's answers take effect in the page: scroll bars, border, text selection, the host
// style sheet, and who shows the context menu.
#include "GuiWait.h"
#include "HtmlDocument.h"
#include "TWebbrowser.h"
#include "UContainer.h"
#include "WBFuncs.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QMenu>
#include <QTest>
#include <QWebEngineView>
#include <gtest/gtest.h>

using namespace guitest;

namespace {

// A host that keeps the X key for itself.
class KeyTakingHost : public TWBContainer
{
public:
    using TWBContainer::TWBContainer;
    HRESULT TranslateAccelerator(const QEvent *message, const QString &, std::uint32_t) override
    {
        const auto *key = static_cast<const QKeyEvent *>(message);
        return key->key() == Qt::Key_X ? ole::S_OK : ole::S_FALSE;
    }
};

class HostStyle : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(500, 400);
        browser = new TWebbrowser(&window);
        browser->resize(500, 400);
        container = std::make_unique<TWBContainer>(browser);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void TearDown() override
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (qobject_cast<QMenu *>(w))
                w->hide();
        }
    }

    QString bodyStyle(const QString &property)
    {
        THtmlDocument *doc = browser->Document();
        return doc->computedStyle(doc->body().value(), property);
    }

    // The width the vertical scroll bar takes from the page.
    int scrollBarWidth()
    {
        return runPageScript(
                   browser->page(),
                   QStringLiteral("window.innerWidth - document.documentElement.clientWidth"))
            .toInt();
    }

    QList<QMenu *> visibleMenus()
    {
        QList<QMenu *> menus;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *menu = qobject_cast<QMenu *>(w); menu && menu->isVisible())
                menus.append(menu);
        }
        return menus;
    }

    void rightClickInPage()
    {
        QWidget *target = browser->view()->focusProxy();
        ASSERT_NE(target, nullptr);
        const QPoint at(60, 60);
        QTest::mousePress(target, Qt::RightButton, {}, at);
        QTest::mouseRelease(target, Qt::RightButton, {}, at);
    }

    QWidget window;
    TWebbrowser *browser = nullptr;
    std::unique_ptr<TWBContainer> container;
};

} // namespace

TEST_F(HostStyle, DefaultOptionsLeaveThePageItsScrollBarsBorderAndSelection)
{
    NavigateAndWait(browser, fixturePage(QStringLiteral("long.html")).toString());
    EXPECT_EQ(bodyStyle(QStringLiteral("overflow")), QStringLiteral("visible"));
    EXPECT_NE(bodyStyle(QStringLiteral("user-select")), QStringLiteral("none"));
    EXPECT_GT(scrollBarWidth(), 0);
    auto *frame = browser->findChild<QFrame *>();
    ASSERT_NE(frame, nullptr);
    EXPECT_NE(frame->frameShape(), QFrame::NoFrame);
}

TEST_F(HostStyle, OptionsAndHostStyleSheetReachTheNextDocument)
{
    container->ScrollBarsVisible = false;
    container->BorderVisible = false;
    container->TextSelectable = false;
    container->HostStyleSheet = "body { background-color: rgb(1, 2, 3) } p { color: red }";
    NavigateAndWait(browser, fixturePage(QStringLiteral("long.html")).toString());

    THtmlDocument *doc = browser->Document();
    const THtmlElement body = *doc->body();
    EXPECT_EQ(doc->computedStyle(body, QStringLiteral("overflow")), QStringLiteral("hidden"));
    EXPECT_EQ(doc->computedStyle(THtmlElement{}, QStringLiteral("overflow")),
              QStringLiteral("hidden"));
    EXPECT_EQ(scrollBarWidth(), 0);
    EXPECT_EQ(doc->computedStyle(body, QStringLiteral("user-select")), QStringLiteral("none"));
    EXPECT_EQ(doc->computedStyle(body, QStringLiteral("background-color")),
              QStringLiteral("rgb(1, 2, 3)"));
    // The host sheet is a default: the page's own rule for its paragraph still wins.
    const QString paragraphColour =
        runPageScript(browser->page(), QStringLiteral("getComputedStyle(document.querySelector("
                                                      "'p.page-rule')).color"))
            .toString();
    EXPECT_EQ(paragraphColour, QStringLiteral("rgb(0, 128, 0)"));
    EXPECT_EQ(browser->findChild<QFrame *>()->frameShape(), QFrame::NoFrame);

    // Re-binding restores the defaults for the following documents.
    container->Rebind(browser);
    NavigateAndWait(browser, fixturePage(QStringLiteral("simple.html")).toString());
    EXPECT_EQ(doc->computedStyle(*doc->body(), QStringLiteral("overflow")),
              QStringLiteral("visible"));
}

TEST_F(HostStyle, HostStyleSheetIsNeverPastedIntoScript)
{
    container->HostStyleSheet = "body { color: rgb(4, 5, 6) } /* '); throw 1; (' \" */";
    NavigateAndWait(browser, fixturePage(QStringLiteral("simple.html")).toString());
    THtmlDocument *doc = browser->Document();
    EXPECT_EQ(doc->computedStyle(*doc->body(), QStringLiteral("color")),
              QStringLiteral("rgb(4, 5, 6)"));
}

TEST_F(HostStyle, RightClickShowsTheMenuTheHostAnswersFor)
{
    NavigateAndWait(browser, fixturePage(QStringLiteral("simple.html")).toString());
    QMenu popup;
    popup.addAction(QStringLiteral("Custom item"));
    browser->setPopupMenu(&popup);

    // Default: the engine's own menu.
    rightClickInPage();
    ASSERT_TRUE(waitUntil([&] { return !visibleMenus().isEmpty(); }, 5000));
    EXPECT_FALSE(visibleMenus().contains(&popup));
    TearDown();

    // Custom menu on: the assigned popup, nothing else.
    container->CustomMenuEnabled = true;
    rightClickInPage();
    ASSERT_TRUE(waitUntil([&] { return popup.isVisible(); }, 5000));
    EXPECT_EQ(visibleMenus(), QList<QMenu *>{&popup});
    popup.hide();

    // Custom menu on but none assigned: no menu at all.
    browser->setPopupMenu(nullptr);
    rightClickInPage();
    EXPECT_FALSE(waitUntil([&] { return !visibleMenus().isEmpty(); }, 1500));
}

TEST_F(HostStyle, KeysTheHostTakesNeverReachThePage)
{
    struct Case
    {
        const char *name;
        bool hostTakesX;
        const char *typed;
    };
    for (const Case &c :
         {Case{"default host", false, "axb"}, Case{"key-taking host", true, "ab"}}) {
        std::unique_ptr<TWBContainer> host;
        if (c.hostTakesX)
            host = std::make_unique<KeyTakingHost>(browser);
        NavigateAndWait(browser, fixturePage(QStringLiteral("simple.html")).toString());
        runPageScript(browser->page(), QStringLiteral("var i = document.getElementById('site-url');"
                                                      "i.value = ''; i.focus(); true"));
        QWidget *target = browser->view()->focusProxy();
        ASSERT_NE(target, nullptr);
        QTest::keyClicks(target, QStringLiteral("axb"));
        EXPECT_TRUE(waitUntil(
            [&] {
                return runPageScript(browser->page(),
                                     QStringLiteral("document.getElementById('site-url').value"))
                           .toString() == QLatin1String(c.typed);
            },
            5000))
            << c.name;
        if (host)
            container->Rebind(browser);
    }
}
