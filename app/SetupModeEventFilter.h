#pragma once
// The main window's application-wide event filter: it sees every event of the application
// before its receiver does.
//  - Setup mode: a right-button press or double-click (and the context-menu request and the
//    release that go with it) on a widget inside the active tab's browser (the web view's
//    render widget) never reaches the page; the role menu opens at the mouse instead.
//  - Ctrl+N in any window of the program opens a new blank tab, while the active tab holds a
//    document and no modal window is open.
// The menu and the new tab come after the event has been dealt with, never inside its delivery:
// both wait for the page.
// Keys need no routing here: the focused render widget gets Tab, Enter, the editing keys and
// Ctrl combinations itself. The window's only shortcuts are the browser commands (find, print,
// text size), which act on the page as a browser's own accelerators do. A page's request to
// close its window is refused by the tab's browser itself.
#include <QObject>
#include <QPoint>

class BrowserTabs;
class SetupMode;
class TWebbrowser;

class SetupModeEventFilter : public QObject
{
public:
    // Installs itself on the application; removed when destroyed (with `parent`).
    SetupModeEventFilter(BrowserTabs &tabs, SetupMode &setupMode, QObject *parent);
    ~SetupModeEventFilter() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // True for the web view of the active tab and the widgets inside it, while it holds a
    // document.
    bool isInActivePage(QObject *watched) const;
    bool takeRightClick(QObject *watched, QEvent *event);
    bool takeNewTabKey(QEvent *event);

    BrowserTabs &m_tabs;
    SetupMode &m_setupMode;
};
