// What the window does on each event of a tab's browser: the status bar, the progress bar, the
// navigation buttons, the address and the title follow the pages.
#include "DirectorySubmitter.h"

#include "TStatusBar.h"
#include "TWebbrowser.h"
#include "TabBrowserAccess.h"
#include "WBFuncs.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QTabWidget>
#include <QToolButton>

TabBrowserEvents TDirectorySubmitter::browserEventHandlers(TWebbrowser *browser, bool firstTab)
{
    TabBrowserEvents events;
    events.progressChange = [this, browser](int progress, int maximum) {
        WebBrowser1ProgressChange(browser, progress, maximum);
    };
    events.statusTextChange = [this, browser](const QString &text) {
        WebBrowser1StatusTextChange(browser, text);
    };
    events.titleChange = [this, browser](const QString &text) {
        WebBrowser1TitleChange(browser, text);
    };
    events.commandStateChange = [this, browser](int command, bool enabled) {
        WebBrowser1CommandStateChange(browser, command, enabled);
    };
    events.downloadBegin = [this, browser] { WebBrowser1DownloadBegin(browser); };
    events.downloadComplete = [this, browser] { WebBrowser1DownloadComplete(browser); };
    events.documentComplete = [this, browser](const QString &address) {
        WebBrowser1DocumentComplete(browser, address);
    };
    // New windows are the tabs' own business.
    if (firstTab) {
        events.beforeNavigate = [this, browser](const QString &address) {
            WebBrowser1BeforeNavigate2(browser, address);
        };
        events.navigateComplete = [this, browser](const QString &address) {
            WebBrowser1NavigateComplete2(browser, address);
        };
    }
    return events;
}

void TDirectorySubmitter::WebBrowser1TitleChange(TWebbrowser *sender, const QString &text)
{
    setWindowTitle(QStringLiteral("Quorvane - ") + text);
    sender->PageTitle = text;
}

void TDirectorySubmitter::WebBrowser1ProgressChange(TWebbrowser *, int progress, int maximum)
{
    if (maximum <= 0)
        return; // a report that gives no percentage changes nothing
    const qint64 percent = qint64(progress) * 100 / maximum;
    if (percent < 0 || percent > 100)
        return;
    ProgressBar1->setValue(int(percent));
    ProgressBar1->show();
    StatusBar1->setPanelText(0, QString::number(percent) + QStringLiteral(" % loaded..."));
}

void TDirectorySubmitter::WebBrowser1StatusTextChange(TWebbrowser *sender, const QString &text)
{
    TWebbrowser *active = ActiveBrowser();
    if (active && active == sender)
        StatusBar1->setPanelText(1, text);
}

void TDirectorySubmitter::WebBrowser1CommandStateChange(TWebbrowser *sender, int command,
                                                        bool enabled)
{
    if (command == CSC_NAVIGATEFORWARD) {
        sender->CanGoForward = enabled;
        ToolBtnForward->setEnabled(enabled);
    } else if (command == CSC_NAVIGATEBACK) {
        sender->CanGoBack = enabled;
        ToolbtnBack->setEnabled(enabled);
    }
}

void TDirectorySubmitter::WebBrowser1DownloadBegin(TWebbrowser *)
{
    LogEvent(QStringLiteral("OnDownloadBegin"));
}

void TDirectorySubmitter::WebBrowser1DownloadComplete(TWebbrowser *)
{
    applyBodySwitches();
    StatusBar1->update(); // redraws the security zone panels
    ToolBtnStop->setEnabled(false);
    PageControlChange();
}

void TDirectorySubmitter::WebBrowser1DocumentComplete(TWebbrowser *, const QString &address)
{
    // The browser reports only its top-level document here; frames complete silently.
    LogEvent(QStringLiteral("OnDocumentComplete ") + address);
    ProgressBar1->setValue(0);
    ProgressBar1->hide();
    StatusBar1->setPanelText(0, QString());
    ToolBtnStop->setEnabled(false);
}

void TDirectorySubmitter::WebBrowser1BeforeNavigate2(TWebbrowser *, const QString &address)
{
    clearEventLog();
    LogEvent(QStringLiteral("OnBeforeNavigate2 ") + address);
    ToolBtnStop->setEnabled(true);
}

void TDirectorySubmitter::WebBrowser1NavigateComplete2(TWebbrowser *sender, const QString &address)
{
    LogEvent(QStringLiteral("OnNavigateComplete2 ") + address);
    // The page the last Auto Fill reported on is gone.
    if (sender == m_lastFill.browser)
        m_lastFill = {};
    edURL->setText(browserLocationURL(sender));
    ProgressBar1->setValue(0);
    ProgressBar1->hide();
    PageControlChange();
}
