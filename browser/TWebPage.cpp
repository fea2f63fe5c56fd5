#include "TWebPage.h"

#include "DownloadRequests.h"
#include "TWebbrowser.h"

#include <QWebEngineSettings>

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
}

bool TWebPage::acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame)
{
    if (!isMainFrame)
        return true;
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
    if (m_browser->Silent())
        return false;
    return QWebEnginePage::javaScriptConfirm(securityOrigin, msg);
}

bool TWebPage::javaScriptPrompt(const QUrl &securityOrigin, const QString &msg,
                                const QString &defaultValue, QString *result)
{
    if (m_browser->Silent())
        return false;
    return QWebEnginePage::javaScriptPrompt(securityOrigin, msg, defaultValue, result);
}
