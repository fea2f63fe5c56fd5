#include "WBFuncs.h"

#include "HtmlDocument.h"
#include "QuorvaneError.h"
#include "SafeScript.h"
#include "TWebbrowser.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <optional>

bool HasHtmlDocument(TWebbrowser *browser)
{
    return browser && browser->Document() != nullptr;
}

bool LoadPageAndWait(TWebbrowser &browser, const QUrl &url, int timeoutMs)
{
    QEventLoop loop;
    std::optional<bool> loaded;
    QObject::connect(browser.page(), &QWebEnginePage::loadFinished, &loop, [&](bool ok) {
        loaded = ok;
        loop.quit();
    });
    QObject::connect(&browser, &QObject::destroyed, &loop, &QEventLoop::quit);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    browser.Navigate(url.toString());
    // An address that starts no load leaves nothing to wait for.
    if (!loaded && browser.ReadyState() != READYSTATE_COMPLETE)
        loop.exec();
    return loaded.value_or(false);
}

void WaitUntilComplete(TWebbrowser *browser, int timeoutMs)
{
    QPointer<TWebbrowser> guard(browser);
    const QDeadlineTimer deadline(timeoutMs);
    while (guard && guard->ReadyState() != READYSTATE_COMPLETE) {
        if (QCoreApplication::closingDown() || deadline.hasExpired())
            return;
        // Sleep on the event queue; any of these wakes the check up again.
        QEventLoop loop;
        bool wokenHere = false;
        auto wake = [&] {
            wokenHere = true;
            loop.quit();
        };
        QObject::connect(guard, &TWebbrowser::DocumentComplete, &loop, wake);
        QObject::connect(guard, &TWebbrowser::DownloadComplete, &loop, wake);
        QObject::connect(guard, &QObject::destroyed, &loop, wake);
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, wake);
        poll.start(100);
        loop.exec();
        // The loop also ends when the application is told to quit: then stop waiting.
        if (!wokenHere)
            return;
    }
}

void NavigateAndWait(TWebbrowser *browser, const QString &address)
{
    if (!browser)
        return;
    browser->Navigate(address, navNoHistory);
    WaitUntilComplete(browser);
}

void FocusDocument(TWebbrowser *browser)
{
    if (!HasHtmlDocument(browser))
        return;
    browser->view()->setFocus();
    // Fire and forget: the page's own window takes the focus when it can.
    browser->page()->runJavaScript(QStringLiteral("window.focus();"), SafeScript::SafeJsWorld);
}

namespace {
template <typename Action> void swallowing(TWebbrowser *browser, Action action)
{
    try {
        if (HasHtmlDocument(browser))
            action();
    } catch (const QuorvaneError &) {
        // The navigation buttons never report failures.
    }
}
} // namespace

void BrowserGoBack(TWebbrowser *browser)
{
    swallowing(browser, [browser] { browser->GoBack(); });
}

void BrowserGoForward(TWebbrowser *browser)
{
    swallowing(browser, [browser] { browser->GoForward(); });
}

void BrowserStop(TWebbrowser *browser)
{
    swallowing(browser, [browser] { browser->Stop(); });
}

void BrowserRefresh(TWebbrowser *browser)
{
    if (!HasHtmlDocument(browser))
        return;
    const bool ctrlHeld = QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
    swallowing(browser, [browser, ctrlHeld] {
        if (ctrlHeld)
            browser->Refresh2(REFRESH_COMPLETELY);
        else
            browser->Refresh();
    });
}

void ExecDocumentCommand(TWebbrowser *browser, bool inBrowserGroup, int commandId, int option,
                         const QVariant &in, QVariant *out)
{
    const QString group = inBrowserGroup ? CGID_WebBrowser : QString();
    swallowing(browser, [&] { browser->ExecCommand(group, commandId, option, in, out); });
}

void RunBrowserCommand(TWebbrowser *browser, int commandId)
{
    QVariant out;
    ExecDocumentCommand(browser, true, commandId, OLECMDEXECOPT_DODEFAULT, QVariant(), &out);
}

bool IsEditCommandEnabled(TWebbrowser *browser, const QString &command)
{
    if (!HasHtmlDocument(browser))
        return false;
    return browser->Document()->queryCommandEnabled(command);
}
