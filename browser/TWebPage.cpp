#include "TWebPage.h"

#include "DownloadRequests.h"
#include "PageScripts.h"
#include "TWebbrowser.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QWebEngineSettings>

namespace {
// Debug output off by default: only info and above pass without a rule.
Q_LOGGING_CATEGORY(pageConsoleLog, "quorvane.page.console", QtInfoMsg)
} // namespace

TWebPage::TWebPage(TWebbrowser *browser) : QWebEnginePage(browser), m_browser(browser)
{
    // Directory pages are strangers: no local files, no clipboard, no plug-ins for them.
    QWebEngineSettings *s = settings();
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanPaste, false);
    s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
    s->setAttribute(QWebEngineSettings::AllowWindowActivationFromJavaScript, false);
    DownloadRequests::watch(profile());
    PageScripts::install(profile());
}

void TWebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message,
                                        int lineNumber, const QString &sourceID)
{
    qCDebug(pageConsoleLog).noquote() << sourceID + QLatin1Char(':') + QString::number(lineNumber)
                                      << "level" << int(level) << message;
}

QString TWebPage::leavePageQuestion()
{
    return QCoreApplication::translate(
        "QWebEnginePage",
        "Are you sure you want to leave this page? Changes that you made may not be saved.");
}

void TWebPage::triggerAction(WebAction action, bool checked)
{
    if (action == Back || action == Forward) {
        m_browser->stepThroughHistory(action == Back ? -1 : +1);
        return;
    }
    QWebEnginePage::triggerAction(action, checked);
}

bool TWebPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    if (!isMainFrame)
        return true;
    m_browser->noteNavigationRequest(type == NavigationTypeBackForward);
    return m_browser->askBeforeNavigate(url);
}

QWebEnginePage *TWebPage::createWindow(WebWindowType)
{
    return m_browser->askNewWindow();
}

void TWebPage::javaScriptAlert(const QUrl &securityOrigin, const QString &msg)
{
    if (!m_browser->Silent())
        QWebEnginePage::javaScriptAlert(securityOrigin, msg);
}

bool TWebPage::javaScriptConfirm(const QUrl &securityOrigin, const QString &msg)
{
    // The engine asks a page's "leave this page?" question through this same call. Refusing it
    // would let any page keep the browser for ever (every wait for the next page would hang),
    // so a silent browser always leaves; a page's own confirm() still gets "no".
    if (m_browser->Silent())
        return msg == leavePageQuestion();
    return QWebEnginePage::javaScriptConfirm(securityOrigin, msg);
}

bool TWebPage::javaScriptPrompt(const QUrl &securityOrigin, const QString &msg,
                                const QString &defaultValue, QString *result)
{
    if (m_browser->Silent())
        return false;
    return QWebEnginePage::javaScriptPrompt(securityOrigin, msg, defaultValue, result);
}
