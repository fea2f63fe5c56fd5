// The window while it waits for pages: every wait ends (Stop, a closed tab, an address that
// loads nothing), a command started during another's wait is refused instead of running inside
// it, and a click that arrives during a page's script answer waits for its end.
#include "GuiDialogs.h"
#include "WorkflowFixture.h"

#include "AutoFillBar.h"
#include "StatusPanels.h"
#include "TStatusBar.h"
#include "TopPanel.h"
#include "WBFuncs.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

namespace {

// Records, for every click that reaches a widget, whether a command was running then.
class ClickWitness : public QObject
{
public:
    ClickWitness(QWidget *target, const ProgramState &state)
        : QObject(target), m_state(const_cast<ProgramState &>(state))
    {
        target->installEventFilter(this);
    }
    QList<bool> commandRunningAtClick;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease)
            commandRunningAtClick.append(m_state.commands().isBusy());
        return false;
    }

private:
    ProgramState &m_state;
};

// A left click on the widget as the window system delivers it: queued, to be dispatched by
// whatever event loop runs next (unlike QTest's clicks, which are sent at once).
void queueWindowSystemClick(QWidget *widget)
{
    QWindow *window = widget->window()->windowHandle();
    ASSERT_NE(window, nullptr);
    const QPoint local = widget->mapTo(widget->window(), widget->rect().center());
    const QPoint global = widget->mapToGlobal(widget->rect().center());
    QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
        window, local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress);
    QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
        window, local, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease);
}

} // namespace

class WaitsAndReentry : public WorkflowFixture
{
protected:
    void SetUp() override
    {
        writeDatabase(3);
        createProject(QStringLiteral("Site1"));
        startWindow();
        ASSERT_TRUE(openProject(QStringLiteral("Site1")));
        ASSERT_EQ(queueCount(), 3);
    }

    QString submitPath(int i) const { return QStringLiteral("/dir%1/submit.html").arg(i); }
    QString statusText() const { return window->status().statusBar()->panelText(1); }
};

// Stop pressed while "Next" waits for a page that never answers ends the wait: "Next" returns
// with the page stopped, not after the wait's time-out.
TEST_F(WaitsAndReentry, StopEndsTheWaitOfNext)
{
    server.setHanging(submitPath(0));
    bool stopWasEnabled = false;
    QTimer::singleShot(500, window.get(), [this, &stopWasEnabled] {
        stopWasEnabled = window->actions().action("ToolBtnStop")->isEnabled();
        window->actions().action("ToolBtnStop")->trigger();
    });
    window->queue().ToolButton3Click();
    EXPECT_TRUE(stopWasEnabled);
    EXPECT_EQ(activeCaption(), directoryUrl(0));
    EXPECT_EQ(window->tabs().ActiveBrowser()->ReadyState(), READYSTATE_COMPLETE);
    EXPECT_FALSE(state->commands().isBusy());
}

// Closing the tab whose page "Open in new tab" waits for ends the wait; the window goes on.
TEST_F(WaitsAndReentry, ClosingTheTabEndsTheWaitForItsPage)
{
    server.setHanging(submitPath(0));
    window->queue().queueTable()->setRecNo(1);
    window->queue().PopupMenu2Popup();
    bool closedWhileWaiting = false;
    QTimer::singleShot(500, window.get(), [&] {
        closedWhileWaiting = window->tabs().count() == 2;
        window->tabs().CloseTab1Click();
    });
    window->queue().N12Click();
    EXPECT_TRUE(closedWhileWaiting);
    EXPECT_EQ(window->tabs().tabCaptions(), QStringList({QStringLiteral("Browser")}));
    EXPECT_FALSE(state->commands().isBusy());
    // The next command runs as usual.
    window->queue().queueTable()->setRecNo(2);
    window->queue().OpenDoubleClick();
    EXPECT_EQ(activeCaption(), directoryUrl(1));
    EXPECT_EQ(window->tabs().ActiveBrowser()->ReadyState(), READYSTATE_COMPLETE);
}

// An address that loads no document (a script address) ends the wait at once and runs nothing
// in the page the tab shows.
TEST_F(WaitsAndReentry, AScriptAddressEndsTheWaitAndRunsNothing)
{
    TWebbrowser *browser = window->tabs().ActiveBrowser();
    ASSERT_TRUE(guitest::loadAndWait(browser, server.url(QStringLiteral("/dir1/"))));
    for (const QString address : {QStringLiteral("javascript:void(0)"),
                                  QStringLiteral("javascript:document.title='ran';void(0)"),
                                  QStringLiteral("JavaScript:document.title='ran'")}) {
        SCOPED_TRACE(address.toStdString());
        window->topPanel().addressEdit()->setText(address);
        window->topPanel().btnGoClick();
        EXPECT_EQ(browser->ReadyState(), READYSTATE_COMPLETE);
        QTest::qWait(200);
        EXPECT_EQ(
            guitest::runPageScript(browser->page(), QStringLiteral("document.title")).toString(),
            QStringLiteral("Directory 1"));
    }
    // The same through the helper the queue uses.
    NavigateAndWait(browser, QStringLiteral("javascript:void(0)"));
    EXPECT_EQ(browser->ReadyState(), READYSTATE_COMPLETE);
}

// A load wait stays bounded even for a page that never answers.
TEST_F(WaitsAndReentry, AWaitForAPageEndsAtItsTimeOut)
{
    server.setHanging(submitPath(2));
    TWebbrowser *browser = window->tabs().ActiveBrowser();
    browser->Navigate(server.url(submitPath(2)).toString());
    WaitUntilComplete(browser, 700);
    EXPECT_NE(browser->ReadyState(), READYSTATE_COMPLETE);
    BrowserStop(browser);
    EXPECT_TRUE(guitest::waitUntil([&] { return browser->ReadyState() == READYSTATE_COMPLETE; }));
}

// While "Next" waits for its page, Auto Fill, a second "Next" and "Open" are refused with a
// message; once the page is there they run as usual.
TEST_F(WaitsAndReentry, CommandsDuringALoadWaitAreRefused)
{
    server.setDelay(submitPath(0), 1500);
    QStringList refusals;
    QObject::connect(&state->commands(), &CommandGate::refused, window.get(),
                     [&](const QString &message) { refusals << message; });
    QString statusDuringWait;
    QTimer::singleShot(300, window.get(), [&] {
        window->actions().action("AutoFill")->trigger();
        window->actions().action("ToolButton3")->trigger();
        window->queue().OpenDoubleClick();
        statusDuringWait = statusText();
    });
    window->queue().ToolButton3Click();
    EXPECT_EQ(
        refusals,
        QStringList(
            {QStringLiteral("Wait until \"Next\" has finished, then try \"Auto Fill\" again."),
             QStringLiteral("Wait until \"Next\" has finished, then try \"Next\" again."),
             QStringLiteral("Wait until \"Next\" has finished, then try \"Open\" again.")}));
    EXPECT_EQ(statusDuringWait, refusals.last());
    // Only the first "Next" opened a tab.
    EXPECT_EQ(window->tabs().tabCaptions(), QStringList({directoryUrl(0)}));
    ASSERT_TRUE(waitForActivePage());

    window->actions().action("AutoFill")->trigger();
    EXPECT_EQ(pageValue(QStringLiteral("site_title")), QStringLiteral("My Site"));
    EXPECT_EQ(refusals.size(), 3);
}

// A click on Auto Fill that arrives while a page call waits for the page's answer is dispatched
// after that call, not inside it.
TEST_F(WaitsAndReentry, AClickDuringAPageCallWaitsForItsEnd)
{
    window->queue().ToolButton3Click();
    ASSERT_TRUE(waitForActivePage());
    TWebbrowser *browser = window->tabs().ActiveBrowser();
    // The page keeps its own thread busy for a while, so the fill's call waits for an answer.
    guitest::runPageScript(browser->page(),
                           QStringLiteral("setTimeout(function () { var end = Date.now() + 2000;"
                                          " while (Date.now() < end) {} }, 0); 1"));
    QToolButton *autoFillButton = window->findChild<QToolButton *>(QStringLiteral("AutoFill"));
    ASSERT_NE(autoFillButton, nullptr);
    ClickWitness witness(autoFillButton, *state);
    bool clickQueued = false;
    QTimer::singleShot(300, window.get(), [&] {
        queueWindowSystemClick(autoFillButton);
        clickQueued = true;
    });
    window->autoFill().AutoFillClick();
    EXPECT_TRUE(clickQueued) << "the page answered before the click was made";
    EXPECT_TRUE(witness.commandRunningAtClick.isEmpty());
    ASSERT_TRUE(guitest::waitUntil([&] { return !witness.commandRunningAtClick.isEmpty(); }));
    EXPECT_EQ(witness.commandRunningAtClick, QList<bool>({false}));
    EXPECT_EQ(pageValue(QStringLiteral("site_title")), QStringLiteral("My Site"));
}

// A page that keeps its thread busy for good after it loaded: Auto Fill gives up on it, and
// closing its tab afterwards (when late answers may still come) harms nothing.
TEST_F(WaitsAndReentry, ALoopingPageFailsTheFillAndItsTabClosesSafely)
{
    server.setResponse(submitPath(0),
                       "<html><head><title>Loops</title></head><body>"
                       "<form><input name='site_title'></form>"
                       "<script>setTimeout(function () { for (;;) {} }, 200);</script>"
                       "</body></html>");
    window->queue().queueTable()->setRecNo(1);
    window->queue().PopupMenu2Popup();
    window->queue().N12Click();
    ASSERT_EQ(activeCaption(), directoryUrl(0));
    QTest::qWait(500); // the page's loop has started
    // Filling never stops the user: the fill gives up on the page without a word.
    window->actions().action("AutoFill")->trigger();
    EXPECT_FALSE(state->commands().isBusy());
    EXPECT_TRUE(gui::visibleDialogs().isEmpty()) << gui::visibleDialogs().join(',').toStdString();

    window->tabs().CloseTab1Click();
    QTest::qWait(500);
    EXPECT_EQ(window->tabs().tabCaptions(), QStringList({QStringLiteral("Browser")}));
    window->queue().queueTable()->setRecNo(2);
    window->queue().OpenDoubleClick();
    EXPECT_EQ(activeCaption(), directoryUrl(1));
    EXPECT_EQ(window->tabs().ActiveBrowser()->ReadyState(), READYSTATE_COMPLETE);
}
