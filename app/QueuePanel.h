#pragma once
// The directory queue beside the browser: the "Next" tool bar and its menu, the queue grid and
// its menu, the directory table and the queue built from it, loading the database, dropping
// the directories the open project handled, sorting by a column, opening directories in tabs
// ("Open", "Next", "Open Selected", "Open Next 5/10") and the plain-text export.
#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>

class BrowserTabs;
class ProgramState;
class QAction;
class QGroupBox;
class QMenu;
class QTableView;
class QToolBar;
class QToolButton;
class QWidget;
class QueueTabOpener;
class RecordTable;
class TWebbrowser;
struct SubmitterContext;

class QueuePanel : public QObject
{
    Q_OBJECT

public:
    // What the queue asks of the window's other parts.
    struct Neighbours
    {
        // The Site Info fields the focus passes through before it settles on the queue grid.
        std::function<void()> focusSiteInfoUrl;
        std::function<void()> focusSiteInfoEmail;
        // Rebuilds the candidate lists from a freshly loaded directory table; what it throws
        // fails the load.
        std::function<void()> refreshInputNames;
    };

    // Builds the tool bar and the group box as children of sidePage; the caller lays them out.
    QueuePanel(ProgramState &state, SubmitterContext &shared, BrowserTabs &tabs,
               Neighbours neighbours, QWidget *sidePage);

    QToolBar *ToolBar3 = nullptr;
    QToolButton *ToolButton3 = nullptr; // "Next"
    QMenu *PopupMenu1 = nullptr;
    QAction *OpenNext51 = nullptr, *OpenNext101 = nullptr;
    QGroupBox *GroupBox4 = nullptr;
    QTableView *DBGrid2 = nullptr; // the queue's grid
    QTableView *DBGrid1 = nullptr; // the directory table's grid; stays hidden and disabled
    QMenu *PopupMenu2 = nullptr;
    QAction *OpenSelected1 = nullptr, *N12 = nullptr;
    RecordTable *ClientDataSet2 = nullptr; // the queue: a copy minus processed directories

    // Reloads dBase.xml into a new directory table, copies it into the queue, rebuilds the
    // candidate lists and drops the directories the open project handled. Throws when the
    // database cannot be read; both grids then stay detached.
    void LoadDatabase();
    // Removes the open project's handled directories from the queue and shows the count.
    void CleearDirectoryList();
    // Empties the queue and its caption.
    void clearQueue();
    // Shows the queue in its grid (PR 23 wide, URL 300), or detaches the grid from it.
    void attachQueueGrid(bool attached);
    // Drops a directory whose outcome was recorded and shows the new count.
    void removeFromQueue(const QString &directoryUrl);
    // Makes the directory record whose URL is the caption current. Tells whether the record
    // has a submit page of its own, or nothing when the table cannot tell.
    std::optional<bool> locateDirectoryOfTab(const QString &caption);
    // Repaints the grid's rows (their colour follows the open tabs).
    void repaintGrid();

    void DBGrid1TitleClick(int column);
    void DBGrid1MouseEnter();
    void OpenDoubleClick();
    void PopupMenu2Popup();
    void OpenSelected1Click();
    // Opens the shared CurrentDirURL in a tab (loading CurrentOpenURL), or only activates its tab.
    void N12Click();
    void ToolButton3Click(); // "Next"
    void OpenNext51Click();
    void OpenNext101Click();
    // True while "Open Next 5/10" still has directories to open or a page to wait for.
    bool isOpeningNextTabs() const;
    void ExportDirList1Click();

Q_SIGNALS:
    // The export wrote these lines.
    void directoryListExported(const QStringList &lines);

private:
    QToolBar *createToolBar(QWidget *sidePage);
    QGroupBox *createQueueBox(QWidget *sidePage);
    void connectGrid();
    // Whether opening a directory waits, processing events, until its page is complete.
    enum class PageWait { UntilComplete, No };
    // Opens the queue's current row in the active tab, CurrentDirURL in a new tab, or the next
    // unopened queued directory as "Next" does. Each returns the browser left loading (only
    // when not waiting), or none.
    TWebbrowser *openQueueRow(PageWait wait);
    TWebbrowser *openInNewTab(PageWait wait);
    void openSelectedRows();
    TWebbrowser *openNextQueued(PageWait wait);
    TWebbrowser *navigateInPlace(TWebbrowser *browser, const QString &address, PageWait wait);
    // The grid holds the focus after it went through a Site Info field.
    void focusGridAfter(const std::function<void()> &siteInfoField);
    QueueTabOpener *queueTabOpener();

    ProgramState &m_state;
    SubmitterContext &m_shared;
    BrowserTabs &m_tabs;
    Neighbours m_neighbours;
    QueueTabOpener *m_queueTabOpener = nullptr;
    // "PR" and "URL": their starting widths, then the widths the user dragged them to.
    QList<int> m_queueColumnWidths{23, 300};
};
