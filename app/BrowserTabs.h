#pragma once
// The browser tabs: the tab strip, creating and closing tabs, the tab-change routine, the active
// and last-left browsers, and what each tab's browser keeps for its own tab (its title and its
// history state) and tells the event log. A tab belongs to a directory by the directory's key
// (BrowserTab); the parts that show the active tab follow currentTabChanged.
#include "ReentryGuard.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

class BrowserTab;
class MainActions;
class ProgramState;
class QMenu;
class QTabWidget;
class TWBContainer;
class TWebbrowser;

class BrowserTabs : public QObject
{
    Q_OBJECT

public:
    // Builds the tab strip as a child of parent; dialogs and the tab menu show over window.
    BrowserTabs(ProgramState &state, MainActions &actions, QWidget *parent, QWidget *window);

    QTabWidget *strip() const { return m_strip; }
    BrowserTab *firstTab() const { return m_firstTab; }
    // The first tab's browser, which is never closed.
    TWebbrowser *firstBrowser() const { return m_firstBrowser; }
    // The one container that hosts every tab's browser.
    TWBContainer *container() const { return m_container; }
    QMenu *tabMenu() const { return m_tabMenu; } // the strip's context menu

    // The first tab ("Browser") with its browser and the container bound to it.
    void createFirstTab();
    // Destroys every tab's browser (the window is going).
    void destroyBrowsers();
    void deleteBrowserContainer();
    // Closes every tab but the first, and resets the first one to about:blank, "Browser".
    void closeAllTabs();
    // The first tab's browser is the last one left, with no history and no title.
    void resetFirstTab();

    BrowserTab *currentTab() const;
    BrowserTab *tabAt(int index) const;
    int count() const;
    TWebbrowser *ActiveBrowser() const;
    TWebbrowser *browserOfTab(int index) const;
    // The browser of the tab last left by a tab switch; none after a tab closed.
    TWebbrowser *lastBrowser() const;
    // Every tab's caption, in tab order.
    QStringList tabCaptions() const;
    // Index of the first tab that belongs to the directory key, or -1.
    int tabIndexOfDirectory(const QString &key) const;
    bool isDirectoryOpen(const QString &key) const { return tabIndexOfDirectory(key) >= 0; }
    // The keys of the directories open in tabs, in tab order.
    QStringList openDirectories() const;
    // The key of the directory the active tab belongs to: its own, or for a free tab the one
    // whose address its page shows; empty when it belongs to none. Commands that change a
    // directory take this one, never the directory table's current row.
    QString activeDirectory() const;
    // The active tab takes over the directory key (an empty key frees it).
    void setActiveDirectory(const QString &key);
    // Makes the tab at index active without running the tab-change routine.
    void selectTabByCode(int index);

    // A new tab after the active one, belonging to the directory `caption` names ("Browser":
    // none), loading url; none when it could not be built.
    BrowserTab *NewTab(const QString &url, const QString &caption, bool activate);
    void NewTabBlankClick();
    // A new active tab loading url, waited for (one page-waiting command at a time).
    void NewTabNoFocus(const QString &url, const QString &caption);
    void Open1Click();
    void CloseTab1Click();
    void PageControlChanging(int leavingIndex);
    // The tab-change routine: the parts show the active tab (currentTabChanged).
    void PageControlChange();
    void PageControlMouseDown(Qt::MouseButton button, const QPoint &pos);
    // A page of sender asks for a new window: a new free tab takes it, or none.
    TWebbrowser *WebBrowser1NewWindow2(TWebbrowser *sender);

    void LogEvent(const QString &text);
    void clearEventLog();

Q_SIGNALS:
    // The tab-change routine ran: tab is the active tab (it may have no browser).
    void currentTabChanged(BrowserTab *tab);
    // A tab's browser reported a new page title (also a tab in the background).
    void titleChanged(const QString &title);
    // A tab's browser finished loading a page (any tab, active or not).
    void pageLoaded(TWebbrowser *browser);
    // Tabs came, went or changed their directory.
    void tabsChanged();
    // A line for the browser event log, and the log's clearing.
    void eventLogged(const QString &text);
    void eventLogCleared();

private:
    void connectBrowser(TWebbrowser *browser, bool firstTab);
    void connectTabStrip();
    void createTabMenu();
    void onCurrentPageChanged(int index);
    bool isActive(TWebbrowser *browser) const;
    static void resetBrowserFields(TWebbrowser *browser);

    ProgramState &m_state;
    MainActions &m_actions;
    QWidget *m_window;
    QTabWidget *m_strip = nullptr;
    BrowserTab *m_firstTab = nullptr;
    TWebbrowser *m_firstBrowser = nullptr;
    TWBContainer *m_container = nullptr;
    QMenu *m_tabMenu = nullptr;
    QPointer<TWebbrowser> m_lastBrowser;
    ReentryGuard m_selectingByCode;
    QPointer<QWidget> m_activePage;
};
