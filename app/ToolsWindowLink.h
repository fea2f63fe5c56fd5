#pragma once
// The main window's link to the internal tools window: showing it, its browser event log, its
// "Doc Info" page (read from the tab last left), its search and highlight, and its body switches
// ("no border", "no scrollbars") applied to the active tab's page and to every page that loads.
// The setup mode and the batch tools reach the tools window through this link.
#include <QObject>
#include <QPointer>

class BrowserTabs;
class TWebbrowser;
class TspecialForm;

class ToolsWindowLink : public QObject
{
    Q_OBJECT

public:
    ToolsWindowLink(BrowserTabs &tabs, QObject *parent);

    // The tools window, or none (then its commands do nothing).
    TspecialForm *toolsWindow() const;
    // Connects the tools window's page commands; the program's tools window once at start-up,
    // a test's own. The batch tools and setup mode connect theirs on `attached`.
    void attach(TspecialForm *tools);
    // Shows the tools window without blocking the main window.
    void showToolsWindow();

    // "Doc Info": fills the showing inner page from the tab last left.
    void PageControlInfosChange();
    void btnSearchAndHighlightClick();
    void chk3DBorderStyleClick();
    void chkNoScrollBarsClick();
    // Applies "no border" and "no scrollbars" as they stand to browser's page.
    void applyBodySwitches(TWebbrowser *browser);

Q_SIGNALS:
    void attached(TspecialForm *tools);

private:
    void connectDocInfoPages();
    void appendToLog(const QString &text);
    void clearLog();

    BrowserTabs &m_tabs;
    QPointer<TspecialForm> m_tools;
};
