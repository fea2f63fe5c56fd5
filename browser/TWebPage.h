#pragma once
// The policy half of a tab: asks its browser before navigating and before opening a window,
// and keeps script dialogs quiet while the browser is silent.
#include <QWebEnginePage>

class TWebbrowser;

class TWebPage : public QWebEnginePage
{
    Q_OBJECT
public:
    explicit TWebPage(TWebbrowser *browser);

    // Back and Forward from any route (the view's keys and mouse buttons, menus) go through the
    // browser, which passes over replaced history entries.
    void triggerAction(WebAction action, bool checked = false) override;

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage *createWindow(WebWindowType type) override;
    void javaScriptAlert(const QUrl &securityOrigin, const QString &msg) override;
    bool javaScriptConfirm(const QUrl &securityOrigin, const QString &msg) override;
    bool javaScriptPrompt(const QUrl &securityOrigin, const QString &msg,
                          const QString &defaultValue, QString *result) override;
    // What a page writes to its console is for whoever debugs that page, not for our user: it
    // goes to the debug output of "quorvane.page.console", off unless turned on (for example
    // QT_LOGGING_RULES="quorvane.page.console.debug=true").
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message,
                                  int lineNumber, const QString &sourceID) override;

private:
    // The engine's own text for a page's beforeunload question.
    static QString leavePageQuestion();
    TWebbrowser *m_browser;
};
