#pragma once
// The directory queue beside the browser: the "Next" tool bar and its menu, the queue grid and
// its menu, loading the directory database (into the program state) and the queue built from it,
// dropping the directories the open project handled, sorting by a column, opening directories in
// tabs ("Open", "Next", "Open Selected", "Open Next 5/10") and the plain-text export.
#include "ProjectStore.h"

#include <QObject>
#include <QStringList>

class BrowserTabs;
class MainActions;
class ProgramState;
class QAction;
class QGroupBox;
class QLineEdit;
class QMenu;
class QTableView;
class QToolBar;
class QWidget;
class QueueTabOpener;
class RecordTable;
class SiteInfoPanel;
class TWebbrowser;

class QueuePanel : public QObject
{
    Q_OBJECT

public:
    // Builds the tool bar and the group box as children of sidePage; the caller lays them out.
    // The focus passes through siteInfo's fields on its way to the grid.
    QueuePanel(ProgramState &state, MainActions &actions, BrowserTabs &tabs,
               SiteInfoPanel &siteInfo, QWidget *sidePage);

    QToolBar *toolBar() const { return m_toolBar; }   // "ToolBar3" with "Next"
    QGroupBox *groupBox() const { return GroupBox4; } // "Directories:" with the grid
    QTableView *queueGrid() const { return DBGrid2; }
    QTableView *directoryGrid() const { return DBGrid1; } // hidden and disabled
    QMenu *gridMenu() const { return PopupMenu2; }
    RecordTable *queueTable() const { return ClientDataSet2; } // a copy minus processed ones
    // The grid column whose title is bold (the sort column); -1: none.
    int SortedColumn() const { return m_sortedColumn; }
    // What a project opening reports its progress to while the queue is cleaned up.
    void setProgress(const ProjectProgress &progress) { m_progress = progress; }

    // The directory about to be opened in a new tab (its key) and the address to load for it.
    const QString &CurrentDirURL() const { return m_currentDirURL; }
    const QString &CurrentOpenURL() const { return m_currentOpenURL; }
    void setCurrentDirectory(const QString &dirUrl, const QString &openUrl);

    // Reloads dBase.xml into a new directory table, copies it into the queue, rebuilds the
    // candidate lists and drops the directories the open project handled. Throws when the
    // database cannot be read; both grids then stay detached and the table is empty.
    void LoadDatabase();
    // Removes the open project's handled directories from the queue and shows the count.
    void CleearDirectoryList();
    // Empties the queue and its caption.
    void clearQueue();
    // Shows the queue in its grid (PR 23 wide, URL 300), or detaches the grid from it.
    void attachQueueGrid(bool attached);
    // Drops a directory whose outcome was recorded and shows the new count.
    void removeFromQueue(const QString &directoryUrl);
    // Makes the directory record with that key current; the record stays where it was when
    // none has it.
    void locateDirectoryOfTab(const QString &key);
    // Repaints the grid's rows (their colour follows the open tabs).
    void repaintGrid();

    void DBGrid1TitleClick(int column);
    void DBGrid1MouseEnter();
    void OpenDoubleClick();
    void PopupMenu2Popup();
    void OpenSelected1Click();
    // Opens CurrentDirURL in a tab (loading CurrentOpenURL), or only activates its tab.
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
    // A database load succeeded: the directory table and the candidate lists are new.
    void databaseLoaded();

private:
    QAction *action(const char *name) const;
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
    void focusGridAfter(QLineEdit *siteInfoField);
    QueueTabOpener *queueTabOpener();

    ProgramState &m_state;
    MainActions &m_actions;
    BrowserTabs &m_tabs;
    SiteInfoPanel &m_siteInfo;
    QToolBar *m_toolBar = nullptr;
    QGroupBox *GroupBox4 = nullptr;
    QTableView *DBGrid2 = nullptr; // the queue's grid
    QTableView *DBGrid1 = nullptr; // the directory table's grid
    QMenu *PopupMenu2 = nullptr;
    RecordTable *ClientDataSet2 = nullptr;
    QueueTabOpener *m_queueTabOpener = nullptr;
    QString m_currentDirURL;
    QString m_currentOpenURL;
    int m_sortedColumn = -1;
    ProjectProgress m_progress;
    // "PR" and "URL": their starting widths, then the widths the user dragged them to.
    QList<int> m_queueColumnWidths{23, 300};
};
