#pragma once
// The main window: a tabbed browser with the project's queue beside it. The window lays out its
// parts, wires the menus and tool buttons to them, and handles its own life (start-up, showing,
// closing), opening and closing a project and showing the other windows. Everything else belongs
// to a part, reached through the accessors below:
//  - actions(): every menu item and tool button as a named action (MainActions);
//  - tabs(): the browser tabs, each tied to a directory by its key (BrowserTabs, BrowserTab);
//  - topPanel(), navigation(), status(): the address edit, the navigation buttons and the status
//    bar, each following the active tab only;
//  - queue(), siteInfo(), autoFill(), outcomes(): the side page's queue, Site Info values, Auto
//    Fill, and the outcome buttons;
//  - menus(), browserCommands(): the Help menu's own items and the browser commands;
//  - setupMode(), internalTools(), toolsLink(): teaching field mappings, the tools window's batch
//    tools, and the link to the tools window.
// Parts share the program state (ProgramState: folders, project, directory table, candidate
// lists, the one page-waiting command) and tell each other what happened through signals.
#include "SecondaryWindows.h"

#include <QMainWindow>

class AutoFillBar;
class BrowserCommandMenus;
class BrowserTabs;
class InternalToolsActions;
class MainActions;
class MainMenus;
class NavigationBar;
class OutcomeBar;
class ProgramState;
class QSplitter;
class QTabWidget;
class QueuePanel;
class SetupMode;
class SetupModeEventFilter;
class SiteInfoPanel;
class StatusPanels;
class ToolsWindowLink;
class TopPanel;

class TDirectorySubmitter : public QMainWindow
{
public:
    // The window works on the program's state: its folders, open project and candidate lists.
    explicit TDirectorySubmitter(ProgramState &state, QWidget *parent = nullptr);
    ~TDirectorySubmitter() override;

    // The other windows the menus show and the parts use.
    void setSecondaryWindows(const SecondaryWindows &windows);
    const SecondaryWindows &secondaryWindows() const { return m_windows; }

    // Every menu item and tool button as a named action: actions().action("ToolButton3").
    MainActions &actions() const { return *m_actions; }
    BrowserTabs &tabs() const { return *m_tabs; }
    TopPanel &topPanel() const { return *m_topPanel; }
    NavigationBar &navigation() const { return *m_navigation; }
    StatusPanels &status() const { return *m_status; }
    QueuePanel &queue() const { return *m_queue; }
    SiteInfoPanel &siteInfo() const { return *m_siteInfo; }
    AutoFillBar &autoFill() const { return *m_autoFill; }
    OutcomeBar &outcomes() const { return *m_outcomes; }
    MainMenus &menus() const { return *m_menus; }
    BrowserCommandMenus &browserCommands() const { return *m_browserCommands; }
    SetupMode &setupMode() const { return *m_setupMode; }
    InternalToolsActions &internalTools() const { return *m_internalTools; }
    ToolsWindowLink &toolsLink() const { return *m_toolsLink; }
    // The splitter between the browser and the side panel; its sizes are part of the placement.
    QSplitter *splitter() const { return m_splitter; }
    // The side page "Submitter", shown while a project is open.
    QWidget *sidePage() const { return m_sidePage; }

    // Puts the window and its splitter where the last run left them; false when no run saved
    // them (the window keeps its starting sizes). Closing the window saves them.
    bool restorePlacement();

    // Opens the project in `folder` named `name`: the project load, new Site Info values, the
    // database load, then the side panel and tool bar. False when the opening failed: a project
    // that cannot be read leaves the open one (or none) as it was; a database that cannot be
    // read leaves no project open, an empty queue and the side panel closed.
    bool OpenCurrentProject(const QString &folder, const QString &name);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The window's life.
    void FormCreate();
    void FormShow();
    void FormClose();
    // Building the window: the parts, their places, and what ties them together.
    void createParts();
    void layOutWindow();
    void connectParts();
    void wireWindowCommands();
    void setSidePageVisible(bool visible);

    // The window's own commands: the File and Help menu items that open and close projects and
    // show the other windows.
    void CloseProject();
    void ToolButton12Click();     // "Project Settings"
    void VerifyListings1Click();  // "Verify Listings"
    void DatabaseManager1Click(); // "Database Manager"
    void ToolButton8Click();      // "New Project"
    void OpenProject();           // "Open Project"
    void CheckforUpdates1Click(); // "Check for Updates"
    void Help1Click();            // "Help", without blocking

    ProgramState &m_state;
    SecondaryWindows m_windows;
    MainActions *m_actions = nullptr;
    BrowserTabs *m_tabs = nullptr;
    TopPanel *m_topPanel = nullptr;
    NavigationBar *m_navigation = nullptr;
    StatusPanels *m_status = nullptr;
    QueuePanel *m_queue = nullptr;
    SiteInfoPanel *m_siteInfo = nullptr;
    AutoFillBar *m_autoFill = nullptr;
    OutcomeBar *m_outcomes = nullptr;
    MainMenus *m_menus = nullptr;
    BrowserCommandMenus *m_browserCommands = nullptr;
    SetupMode *m_setupMode = nullptr;
    SetupModeEventFilter *m_eventFilter = nullptr;
    InternalToolsActions *m_internalTools = nullptr;
    ToolsWindowLink *m_toolsLink = nullptr;
    QWidget *m_browserArea = nullptr;  // "Panel8", holding the tab strip
    QTabWidget *m_sidePanel = nullptr; // "PageControl1", holding the side page
    QWidget *m_sidePage = nullptr;     // "TabSheet10"
    QSplitter *m_splitter = nullptr;   // "Splitter1"
    bool m_shownOnce = false;
};
