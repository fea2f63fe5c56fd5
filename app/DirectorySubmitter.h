#pragma once
// The main window: a tabbed browser with the project's queue beside it. Its code is split by
// concern over DirectorySubmitter*.cpp; controls keep the names the rest of the program uses.
#include <QMainWindow>
#include <QPointer>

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
class QToolBar;
class QToolButton;
class RecordTable;
class TProject;
class TStatusBar;
class Tfrm_progressbar;
class TWBContainer;
class TWebbrowser;

class TDirectorySubmitter : public QMainWindow
{
public:
    explicit TDirectorySubmitter(QWidget *parent = nullptr);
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
    // The browser of the tab at index, or none.
    TWebbrowser *browserOfTab(int index) const;
    QWidget *NewTab(const QString &url, const QString &caption, bool activate);
    void NewTabBlankClick();
    void CloseTab1Click();
    void PageControlChanging(int leavingIndex);
    void PageControlChange();

    // Navigation buttons on the active tab.
    void ToolbtnBackClick();
    void ToolBtnForwardClick();
    void ToolBtnStopClick();
    void ToolBtnRefreshClick();
    void ToolBtnHomeClick();

    // Events of every tab's browser.
    void WebBrowser1TitleChange(TWebbrowser *sender, const QString &text);
    void WebBrowser1ProgressChange(TWebbrowser *sender, int progress, int maximum);
    void WebBrowser1StatusTextChange(TWebbrowser *sender, const QString &text);
    void WebBrowser1CommandStateChange(TWebbrowser *sender, int command, bool enabled);
    void WebBrowser1DownloadComplete(TWebbrowser *sender);
    void WebBrowser1DocumentComplete(TWebbrowser *sender, const QString &address);

    // Shows or hides the side page "Submitter" (shown while a project is open).
    void setSidePageVisible(bool visible);

    // Status bar.
    void StatusBar1DrawPanel(QPainter &painter, int panel, const QRect &rect);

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

    // Main menu.
    QMenu *File1 = nullptr, *Browser1 = nullptr, *Edit2 = nullptr, *Extras1 = nullptr;
    QMenu *N9 = nullptr, *Feedback1 = nullptr, *CharacterSet1 = nullptr, *Zoom1 = nullptr;
    QAction *DirectorySubmitterroject1 = nullptr, *OpenProject1 = nullptr;
    QAction *ProjectSettings1 = nullptr, *CloseProject1 = nullptr, *ExportDirList1 = nullptr;
    QAction *DatabaseManager1 = nullptr, *Exit1 = nullptr;
    QAction *NewTabBlank = nullptr, *Open1 = nullptr, *CloseCurrentTab1 = nullptr;
    QAction *Print1 = nullptr, *PrintPreview1 = nullptr, *PageSetup1 = nullptr;
    QAction *DesignMode1 = nullptr;
    QActionGroup *CharacterSetGroup = nullptr;
    QAction *Largest1 = nullptr, *Large1 = nullptr, *Medium1 = nullptr, *Small1 = nullptr;
    QAction *Smallest1 = nullptr;
    QAction *Cut1 = nullptr, *Copy1 = nullptr, *Paste1 = nullptr, *SelectAll1 = nullptr;
    QAction *Search1 = nullptr;
    QAction *settings = nullptr, *InternetOptions1 = nullptr;
    QAction *Help1 = nullptr, *ContactMe1 = nullptr, *Visittheforum1 = nullptr;
    QAction *CheckforUpdates1 = nullptr, *About1 = nullptr, *HomePage1 = nullptr;

    // The tab strip's context menu.
    QMenu *PCPopup = nullptr;
    QAction *CloseTab1 = nullptr;

    // Windows and tables the workflow reaches. The program sets the two windows at start-up
    // (tests set their own); the window owns both tables.
    TProject *Project = nullptr;                  // holds the open project's tables
    Tfrm_progressbar *frm_progressbar = nullptr; // the shared progress window
    RecordTable *ClientDataSet1 = nullptr;        // directory table; replaced by every load
    RecordTable *ClientDataSet2 = nullptr;        // the queue: a copy minus processed directories

    // Opens the project named by ProjectFolder/ProjectName: the project load, new Site Info
    // values, the database load, then the side panel and tool bar. False when the load failed.
    bool OpenCurrentProject();

    // The browser of the tab last left by a tab switch; not owned.
    TWebbrowser *LastBrowser = nullptr;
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
    void createMainMenu();
    void createFileMenu();
    void createBrowserMenu();
    void createEditMenu();
    void createSettingsMenu();
    void createHelpMenu();
    void createTabPopup();
    void layOutWindow();
    void connectNavigationButtons();

    TWebbrowser *createFirstTab();
    void connectBrowserEvents(TWebbrowser *browser, bool firstTab);
    void resetBrowserFields(TWebbrowser *browser);
    void setTopPanelHiddenAndDisabled();
    void setDirectoryButtonsEnabled(bool enabled);
    // Selecting a tab from code runs neither PageControlChanging nor PageControlChange.
    void selectPageByCode(int index);
    void onCurrentPageChanged(int index);

    bool m_shownOnce = false;
    bool m_selectingByCode = false;
    QPointer<QWidget> m_activePage;
};
