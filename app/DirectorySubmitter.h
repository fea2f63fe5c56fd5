#pragma once
// The main window: a tabbed browser with the project's queue beside it. It is composed of parts,
// each a class in a file named after it: BrowserTabs (with one BrowserTab per tab), QueuePanel,
// SiteInfoPanel, OutcomeBar, MainMenus, the status bar TStatusBar, SetupMode with its
// application-wide SetupModeEventFilter, and InternalToolsActions behind the tools window's batch
// tools. The window creates and wires them (DirectorySubmitterWiring.cpp,
// DirectorySubmitterSetupMode.cpp) and keeps the names the rest of the program uses:
// controls as members pointing at the parts' objects, handlers as methods forwarding to them.
// Its own code is the window's life, its layout, the top panel, the navigation tool bar and
// opening a project.
#include "FormFilling.h"

#include <QIcon>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include "MainMenuItems.h"
#include "SubmitterContext.h"
#include "TabBrowserAccess.h"

class BrowserCommandMenus;
class InternalToolsActions;
class SetupMode;
class SetupModeEventFilter;
class MainMenus;
class BrowserTabs;
class OutcomeBar;
class ProgramState;
class SiteInfoPanel;
class QueuePanel;
class QAction;
class QActionGroup;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;
class QSplitter;
class QTabWidget;
class QTableView;
class QTimer;
class QToolBar;
class QToolButton;
class RecordTable;
class TCheckUpdate;
class TDatabaseEditor;
class THelp;
class TProject;
class TStatusBar;
class TnewProject;
class TprojectManager;
class Tfrm_progressbar;
class TWBContainer;
class TWebbrowser;
class TspecialForm;

// The main menu's items are the window's own names (MainMenuItems), held by the MainMenus part.
class TDirectorySubmitter : public QMainWindow, public MainMenuItems
{
    // Declared first: the public names bound to its fields below need it to exist.
    SubmitterContext m_shared;

public:
    // The window works on the program's state: its folders, open project and candidate lists.
    explicit TDirectorySubmitter(ProgramState &state, QWidget *parent = nullptr);
    ~TDirectorySubmitter() override;

    // Window events.
    void FormCreate();
    void FormShow();
    void FormResize();
    void FormClose();

    // File menu.
    void ToolButton12Click();
    void CloseProject();
    void DatabaseManager1Click();
    // "Verify Listings": the project window at its verification page, checking.
    void VerifyListings1Click();
    // Help menu.
    void N9Click();
    void ContactMe1Click();
    void Visittheforum1Click();
    void HomePage1Click();
    // Menus that enable their items on opening.
    void File1Click();
    void Extras1Click();
    static void EnableIfDocument(TWebbrowser *browser, QAction *item);

    // Tabs.
    TWebbrowser *ActiveBrowser() const;
    // The URL of the directory the active tab belongs to (its own, or for a free tab the one
    // whose address its page shows); empty when it belongs to none. Edits of a directory go to
    // this one, never to the directory table's current row.
    QString activeTabDirectory() const;
    // The browser of the tab at index, or none.
    TWebbrowser *browserOfTab(int index) const;
    QWidget *NewTab(const QString &url, const QString &caption, bool activate);
    void NewTabBlankClick();
    void CloseTab1Click();
    void PageControlChanging(int leavingIndex);
    void PageControlChange();
    // Browser tabs: more ways to open a tab, the tab strip's menu and the event log.
    // New active tab that loads url, waited for; its document does not get the focus.
    void NewTabNoFocus(const QString &url, const QString &caption);
    void Open1Click();
    QString &CurrentDirURL = m_shared.CurrentDirURL;   // the directory about to be opened
    QString &CurrentOpenURL = m_shared.CurrentOpenURL; // the address to load for it
    // Every tab's caption, in tab order; a directory tab's caption is its URL.
    QStringList tabCaptions() const;
    // Index of the first tab captioned exactly caption, or -1.
    int tabIndexOfCaption(const QString &caption) const;
    // Makes the tab at index active without running the tab-change handlers.
    void selectTabByCode(int index);
    void PageControlMouseDown(Qt::MouseButton button, const QPoint &pos);
    // Adds a line to the tools window's event log while that window is visible.
    void LogEvent(const QString &text);
    void clearEventLog();

    // Navigation buttons on the active tab.
    void ToolbtnBackClick();
    void ToolBtnForwardClick();
    void ToolBtnStopClick();
    void ToolBtnRefreshClick();
    void ToolBtnHomeClick();
    void DirectorySubmitPage();
    void btnGoClick();
    void edURLDblClick();

    // Events of every tab's browser.
    void WebBrowser1TitleChange(TWebbrowser *sender, const QString &text);
    void WebBrowser1ProgressChange(TWebbrowser *sender, int progress, int maximum);
    void WebBrowser1StatusTextChange(TWebbrowser *sender, const QString &text);
    void WebBrowser1CommandStateChange(TWebbrowser *sender, int command, bool enabled);
    void WebBrowser1DownloadComplete(TWebbrowser *sender);
    void WebBrowser1DocumentComplete(TWebbrowser *sender, const QString &address);
    void WebBrowser1DownloadBegin(TWebbrowser *sender);
    void WebBrowser1NewWindow2(TWebbrowser *sender, TWebbrowser **ppDisp, bool *cancel);
    void WebBrowser1BeforeNavigate2(TWebbrowser *sender, const QString &address);
    void WebBrowser1NavigateComplete2(TWebbrowser *sender, const QString &address);

    // Puts the window and its splitter where the last run left them; false when no run saved
    // them (the window keeps its starting sizes). Closing the window saves them.
    bool restorePlacement();

    // Shows or hides the side page "Submitter" (shown while a project is open).
    void setSidePageVisible(bool visible);

    // Status bar.
    void StatusBar1DrawPanel(QPainter &painter, int panel, const QRect &rect);
    // The 16 x 16 icon of the security zone of browser's page (it may hold no image); when the
    // zone's icon could be loaded, panel 4 shows the zone's display name.
    QIcon ActiveZoneIcon(TWebbrowser *browser);

    // Controls. The top panel and its buttons stay hidden; edURL holds the active address.
    QWidget *Panel1 = nullptr;
    QLineEdit *edURL = nullptr;
    QPushButton *btnGo = nullptr;
    QPushButton *SpeedButton3 = nullptr;
    QListWidget *ListBox1 = nullptr;
    QWidget *ProjectSelected = nullptr;
    QToolButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton4 = nullptr;
    QToolButton *SpeedButton5 = nullptr, *SpeedButton6 = nullptr, *SpeedButton7 = nullptr;
    QToolButton *SpeedButton8 = nullptr;

    QWidget *Panel12 = nullptr;
    QToolBar *ToolBar1 = nullptr;
    QToolButton *ToolbtnBack = nullptr, *ToolBtnForward = nullptr, *ToolBtnStop = nullptr;
    QToolButton *ToolBtnRefresh = nullptr, *ToolBtnHome = nullptr, *DirSubmitBtn = nullptr;
    QToolButton *ToolButton14 = nullptr;
    QToolButton *ToolButton2 = nullptr, *ToolButton7 = nullptr, *ToolBtnFavorites = nullptr;

    QSplitter *Splitter1 = nullptr;
    QWidget *Panel8 = nullptr;
    QTabWidget *PageControl = nullptr;
    QWidget *TabSheet1 = nullptr;
    TWebbrowser *WebBrowser1 = nullptr;

    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheet10 = nullptr;
    QToolBar *ToolBar3 = nullptr;
    QToolButton *ToolButton3 = nullptr; // "Next"
    QMenu *PopupMenu1 = nullptr;
    QAction *OpenNext51 = nullptr, *OpenNext101 = nullptr;
    QGroupBox *GroupBox4 = nullptr;
    QTableView *DBGrid2 = nullptr;
    QToolBar *ToolBar2 = nullptr;
    QToolButton *AutoFill = nullptr, *ReloadValues = nullptr;
    QMenu *PopupMenu3 = nullptr;
    QGroupBox *GroupBox5 = nullptr;

    TStatusBar *StatusBar1 = nullptr;
    QProgressBar *ProgressBar1 = nullptr;

    // The tab strip's context menu.
    QMenu *PCPopup = nullptr;
    QAction *CloseTab1 = nullptr;
    // The internal tools window; the program sets it at start-up (tests set their own).
    TspecialForm *&specialForm = m_shared.specialForm;
    // Connects the tools window's controls that work on the pages (Doc Info, search and
    // highlight, border and scroll bars); call once after setting specialForm.
    void connectToolsWindow();
    // "Doc Info" of the tools window: fills its showing inner page from LastBrowser.
    void PageControlInfosChange();
    // Runs PageControlInfosChange when the inner page changes and when the tools window turns to
    // "Doc Info" (part of connectToolsWindow).
    void connectDocInfoPages();
    // The tools window's page commands on the active tab.
    void btnSearchAndHighlightClick();
    void chk3DBorderStyleClick();
    void chkNoScrollBarsClick();
    // Applies "no border" and "no scrollbars" as they stand to the active tab's page.
    void applyBodySwitches();

    // Setup mode (SetupMode) and the tools window's batch tools (InternalToolsActions).
    // Shows the top panel with the "INTERNAL" button for the whole run (--internal); without
    // it the panel stays hidden and disabled.
    void showInternalPanel(bool shown);
    SetupMode *setupMode() const { return m_setupMode; }
    InternalToolsActions *internalTools() const { return m_internalTools; }
    QMenu *SET_MODE_MENU = nullptr;   // the role menu of setup mode
    QMenu *SET_MODE_MENU_2 = nullptr; // the address field's menu in setup mode
    QTimer *Timer1 = nullptr;         // the element probe, once a second
    void chkDisablePopupMenuClick();
    void Timer1Timer();
    void SetSEARCH1Click(const QString &roleColumn);
    void SClick(const QString &column);
    void phpLDq1Click();
    void phpLDsearch1Click();
    void cpLinks1Click();
    void ADP1Click();
    void Button1Click(); // the tools window's "get curr record"

    // Browser commands on the active tab (BrowserCommandMenus).
    void Print1Click();
    void PrintPreview1Click();
    void PageSetup1Click();
    void Copy1Click();
    void Paste1Click();
    void Cut1Click();
    void SelectAll1Click();
    void Search1Click();
    void InternetOptions1Click();
    void SpeedButtonScrollTopClick();
    void SpeedButtonScrollBottomClick();
    void Zoom1Click();
    void Smallest1Click(QAction *item);
    void urkishWindows1Click(QAction *item);
    void DesignMode1Click();
    void Edit2Click();

    // Windows and tables the workflow reaches. The program sets the two windows at start-up
    // (tests set their own); the queue panel owns both tables.
    TProject *&Project = m_shared.Project; // holds the open project's tables
    Tfrm_progressbar *&frm_progressbar = m_shared.frm_progressbar; // the shared progress window
    RecordTable *&ClientDataSet1 = m_shared.ClientDataSet1; // directory table; replaced by loads
    RecordTable *ClientDataSet2 = nullptr; // the queue: a copy minus processed directories

    // Secondary windows the menus show. The program sets them at start-up (ProgramWindows);
    // a menu item whose window is not set does nothing.
    TnewProject *newProject = nullptr;
    TprojectManager *projectManager = nullptr;
    TDatabaseEditor *DatabaseEditor = nullptr;
    TCheckUpdate *CheckUpdate = nullptr;
    THelp *Help = nullptr;
    void ToolButton8Click();      // "New Project": the new project wizard
    void OpenProject();           // "Open Project": the project manager
    void CheckforUpdates1Click(); // "Check for Updates": the update window
    void Help1Click();            // "Help": the help window, without blocking

    // Opens the project in `folder` named `name`: the project load, new Site Info values, the
    // database load, then the side panel and tool bar. False when the opening failed: a project
    // that cannot be read leaves the open one (or none) as it was; a database that cannot be
    // read leaves no project open, an empty queue and the side panel closed.
    bool OpenCurrentProject(const QString &folder, const QString &name);

    // Site Info and Auto Fill.
    // Picks the values from the project's tables and shows them in the nine Site Info fields.
    void Refresh_Values();
    // Rebuilds the shared candidate lists from every record of ClientDataSet1 (after a load).
    void Refresh_Input_Names();
    // Shared click handler of the nine fields: drops every selection, then selects the clicked
    // field's text and copies it to the clipboard.
    void Edit1Click(QLineEdit *clicked);
    void AutoFillClick();
    void SearchURL1Click();
    void SearchTitle1Click();
    void SpeedButton5Click(); // Test Fill
    // The fields, top to bottom: URL, Title, Description, Long Desc, Name, E-mail, Keywords,
    // meta keyw., meta descr.
    QLineEdit *Edit3 = nullptr, *Edit4 = nullptr, *Edit5 = nullptr, *Edit6 = nullptr;
    QLineEdit *Edit10 = nullptr, *Edit1 = nullptr, *Edit7 = nullptr, *Edit8 = nullptr;
    QLineEdit *Edit9 = nullptr;
    QAction *SearchURL1 = nullptr, *SearchTitle1 = nullptr; // PopupMenu3's radio items
    // What the last Auto Fill did, and keeping what it learned as the directory's mapping.
    QAction *ShowFillReport1 = nullptr, *SaveMapping1 = nullptr;
    void ShowFillReport1Click();
    void SaveMapping1Click();

    // Directory queue.
    // Reloads dBase.xml into a new directory table, copies it into the queue, rebuilds the
    // candidate lists and drops the directories the open project handled. Throws when the
    // database cannot be read; both grids then stay detached.
    void LoadDatabase();
    // Removes the open project's handled directories from the queue and shows the count.
    void CleearDirectoryList();
    void DBGrid1TitleClick(int column);
    void DBGrid1MouseEnter();
    void OpenDoubleClick();
    void PopupMenu2Popup();
    void OpenSelected1Click();
    void ToolButton3Click(); // "Next"
    void OpenNext51Click();
    void OpenNext101Click();
    // True while "Open Next 5/10" still has directories to open or a page to wait for.
    bool isOpeningNextTabs() const;
    void ExportDirList1Click();
    QTableView *DBGrid1 = nullptr; // the directory table's grid; stays hidden and disabled
    // Opens CurrentDirURL in a tab (loading CurrentOpenURL), or only activates its tab.
    void N12Click();
    QMenu *PopupMenu2 = nullptr;
    QAction *OpenSelected1 = nullptr, *N12 = nullptr;
    int &SortedColumn = m_shared.SortedColumn; // the queue grid's bold column; -1: none

    // Outcomes and statistics.
    void ToolBtnFavoritesClick(); // "Submitted"
    void ToolButton7Click();      // "Listed"
    void ToolButton2Click();      // "Bad Site"
    void SpeedButton6Click();     // "BAD"
    void SpeedButton7Click();     // "Login Required"
    void SpeedButton8Click();     // statistics

    // The browser of the tab last left by a tab switch; not owned.
    TWebbrowser *&LastBrowser = m_shared.LastBrowser;
    // The one container that hosts every tab's browser; lives as long as the window.
    TWBContainer *BrowserContainer = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Building the window, one concern each.
    void createTopPanel();
    void createMainToolBar();
    void createBrowserArea();
    void createSidePanel();
    void createStatusBar();
    void createMainMenus();
    void createBrowserCommands();
    void showInternetOptions();
    void autoFillActivePage();
    void layOutWindow();
    void connectNavigationButtons();
    void connectAddressEdit();
    // Auto Fill.
    void createAutoFillMenu();
    void connectSiteInfo();

    // Directory queue and outcomes.
    void createQueuePanel();
    void createOutcomeBar();
    void connectQueueCommands();
    void recordOutcome(int outcome);

    // The window's own handlers of a tab browser's events.
    TabBrowserEvents browserEventHandlers(TWebbrowser *browser, bool firstTab);
    // The tab-change routine's part for the tool bar, the address and the title.
    void showActiveTab(TWebbrowser *browser, const QString &caption, const QString &title,
                       bool freeTab);
    // Hides and disables the top panel, unless the run shows it (showInternalPanel).
    void resetTopPanel();
    // Setup mode, its event filter and the tools window's batch tools.
    void createSetupMode();
    void connectInternalTools();
    void setDirectoryButtonsEnabled(bool enabled);

    ProgramState &m_state;
    BrowserTabs *m_tabs = nullptr;
    SiteInfoPanel *m_siteInfo = nullptr;
    OutcomeBar *m_outcomes = nullptr;
    QueuePanel *m_queue = nullptr;
    MainMenus *m_menus = nullptr;
    BrowserCommandMenus *m_browserCommands = nullptr;
    SetupMode *m_setupMode = nullptr;
    SetupModeEventFilter *m_eventFilter = nullptr;
    InternalToolsActions *m_internalTools = nullptr;
    bool m_internalPanelShown = false;
    bool m_shownOnce = false;
    // The last Auto Fill: the page it filled (its browser and address), the directory it was
    // for, and what it did for each role.
    struct LastFill
    {
        QPointer<TWebbrowser> browser;
        QString pageAddress;
        QString directoryAddress;
        QList<FilledRole> report;
    };
    LastFill m_lastFill;
    // The last fill's report when it belongs to the active tab's present page; else empty.
    QList<FilledRole> activeFillReport() const;
};
