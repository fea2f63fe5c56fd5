#pragma once
// The browser tabs: the tab strip, creating and closing tabs, the tab-change routine, the active
// and last-left browsers, the wiring of every tab's browser events and the tools window's event
// log. A tab's caption ties it to a directory: "Browser" is a free tab.
#include "ReentryGuard.h"
#include "TabBrowserAccess.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>

class BrowserTab;
class QAction;
class QMenu;
class QTabWidget;
class TWBContainer;
class TWebbrowser;
struct SubmitterContext;

class BrowserTabs : public QObject
{
    Q_OBJECT

public:
    // The window's own handlers of a browser's events (status bar, tool bar, address, title);
    // the first tab's browser also reports its navigations.
    using EventHandlers = std::function<TabBrowserEvents(TWebbrowser *browser, bool firstTab)>;

    // Builds the tab strip as a child of parent; dialogs and the tab menu show over window.
    BrowserTabs(SubmitterContext &shared, QWidget *parent, QWidget *window,
                EventHandlers eventHandlers);

    QTabWidget *PageControl = nullptr;
    BrowserTab *TabSheet1 = nullptr;
    TWebbrowser *WebBrowser1 = nullptr; // the first tab's browser, which is never closed
    // The one container that hosts every tab's browser.
    TWBContainer *BrowserContainer = nullptr;
    QMenu *PCPopup = nullptr; // the tab strip's context menu
    QAction *CloseTab1 = nullptr;

    // The first tab ("Browser") with its browser and the container bound to it.
    void createFirstTab();
    // Destroys every tab's browser (the window is going).
    void destroyBrowsers();
    void deleteBrowserContainer();
    // Closes every tab but the first, and resets the first one to about:blank, "Browser".
    void closeAllTabs();
    // The first tab's browser is the last one left, with no history and no title.
    void resetFirstTab();

    TWebbrowser *ActiveBrowser() const;
    TWebbrowser *browserOfTab(int index) const;
    QStringList tabCaptions() const;
    int tabIndexOfCaption(const QString &caption) const;
    QString activeTabCaption() const;
    void setActiveTabCaption(const QString &caption);
    // Makes the tab at index active without running the tab-change handlers.
    void selectTabByCode(int index);

    QWidget *NewTab(const QString &url, const QString &caption, bool activate);
    void NewTabBlankClick();
    void NewTabNoFocus(const QString &url, const QString &caption);
    void Open1Click();
    void CloseTab1Click();
    void PageControlChanging(int leavingIndex);
    void PageControlChange();
    void PageControlMouseDown(Qt::MouseButton button, const QPoint &pos);
    void WebBrowser1NewWindow2(TWebbrowser *sender, TWebbrowser **ppDisp, bool *cancel);

    void LogEvent(const QString &text);
    void clearEventLog();

Q_SIGNALS:
    // The tab-change routine: first no tab's history is known, then (when the active tab has
    // a browser) the tab is shown.
    void historyUnknown();
    void activeTabShown(TWebbrowser *browser, const QString &caption, const QString &title,
                        bool freeTab);

private:
    void connectBrowserEvents(TWebbrowser *browser, bool firstTab);
    void connectTabStrip();
    void createTabPopup();
    void onCurrentPageChanged(int index);
    static void resetBrowserFields(TWebbrowser *browser);

    SubmitterContext &m_shared;
    QWidget *m_window;
    EventHandlers m_eventHandlers;
    ReentryGuard m_selectingByCode;
    QPointer<QWidget> m_activePage;
};
