// The directory queue: its tool bar, grid and menus, loading the directory database behind it,
// opening directories from it in tabs, sorting by a column and the plain-text export.
#include "QueuePanel.h"

#include "TabBrowserAccess.h"

#include "AddressColumns.h"
#include "BoldTitleHeader.h"
#include "BrowserTab.h"
#include "BrowserTabs.h"
#include "DBGrid.h"
#include "DirectoryDatabase.h"
#include "MainActions.h"
#include "OpenInTabDelegate.h"
#include "OutcomeRecorder.h"
#include "ProgramState.h"
#include "ProgressWindow.h"
#include "QueueRules.h"
#include "QueueTabOpener.h"
#include "QuorvaneError.h"
#include "RecordTable.h"
#include "RecordTableModel.h"
#include "SiteInfoPanel.h"
#include "StandardErrorBox.h"
#include "TWebbrowser.h"
#include "TextRules.h"
#include "WBFuncs.h"

#include <QAction>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The queue grid's columns, in the order it shows them.
const QStringList QueueGridColumns = {QStringLiteral("PR"), QStringLiteral("URL")};
constexpr int UrlColumn = 1;
// The names the user knows the opening commands by, when refused during another's wait.
const QString OpenCommand = QStringLiteral("Open");
const QString OpenInNewTabCommand = QStringLiteral("Open in new tab");

// Menu captions show addresses literally: "&" is not an accelerator here.
QString literalMenuText(QString text)
{
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

DBGrid *asDBGrid(QTableView *grid)
{
    return qobject_cast<DBGrid *>(grid);
}

void attachGrid(QTableView *grid, RecordTable *table)
{
    if (auto *dbGrid = qobject_cast<DBGrid *>(grid))
        dbGrid->setTable(table);
}
} // namespace

QueuePanel::QueuePanel(ProgramState &state, MainActions &actions, BrowserTabs &tabs,
                       SiteInfoPanel &siteInfo, QWidget *sidePage)
    : QObject(sidePage), m_state(state), m_actions(actions), m_tabs(tabs), m_siteInfo(siteInfo)
{
    createToolBar(sidePage);
    createQueueBox(sidePage);
    connectGrid();
    // The grid's silver rows follow the tabs; the directory table's current row follows the
    // active tab's directory (the record view shows it).
    connect(&tabs, &BrowserTabs::tabsChanged, this, [this] { repaintGrid(); });
    connect(&tabs, &BrowserTabs::currentTabChanged, this, guarded([this](BrowserTab *tab) {
        repaintGrid();
        if (tab && tab->browser())
            locateDirectoryOfTab(tab->directoryKey());
    }));
}

QAction *QueuePanel::action(const char *name) const
{
    return m_actions.action(QString::fromLatin1(name));
}

QToolBar *QueuePanel::createToolBar(QWidget *sidePage)
{
    m_toolBar = new QToolBar(sidePage);
    m_toolBar->setObjectName(QStringLiteral("ToolBar3"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto *nextMenu = new QMenu(sidePage);
    nextMenu->setObjectName(QStringLiteral("PopupMenu1"));
    nextMenu->addAction(action("OpenNext51"));
    nextMenu->addAction(action("OpenNext101"));
    m_actions.addMenuButton(m_toolBar, QStringLiteral("ToolButton3"), nextMenu);
    m_actions.connectCommand("ToolButton3", this, &QueuePanel::ToolButton3Click);
    m_actions.connectCommand("OpenNext51", this, &QueuePanel::OpenNext51Click);
    m_actions.connectCommand("OpenNext101", this, &QueuePanel::OpenNext101Click);
    m_actions.connectCommand("OpenSelected1", this, &QueuePanel::OpenSelected1Click);
    m_actions.connectCommand("N12", this, &QueuePanel::N12Click);
    m_actions.connectCommand("SpeedButton4", this, &QueuePanel::LoadDatabase);
    m_actions.connectCommand("ExportDirList1", this, &QueuePanel::ExportDirList1Click);
    return m_toolBar;
}

QGroupBox *QueuePanel::createQueueBox(QWidget *sidePage)
{
    GroupBox4 = new QGroupBox(QStringLiteral("Directories:"), sidePage);
    GroupBox4->setObjectName(QStringLiteral("GroupBox4"));
    auto *gridBox = new QVBoxLayout(GroupBox4);
    gridBox->setContentsMargins(2, 2, 2, 2);

    ClientDataSet2 = new RecordTable(this);
    auto *grid = new DBGrid(GroupBox4);
    DBGrid2 = grid;
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    auto *titles = new BoldTitleHeader(DBGrid2);
    DBGrid2->setHorizontalHeader(titles);
    grid->setReadOnly(true);
    DBGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid2->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGrid2->verticalHeader()->setDefaultSectionSize(18);
    titles->setStretchLastSection(false);
    AddressColumns::showAddresses(DBGrid2);
    // The rank column is narrower than the style's smallest section for some fonts; the
    // queue's starting widths must hold.
    titles->setMinimumSectionSize(16);
    DBGrid2->setItemDelegate(new OpenInTabDelegate(
        UrlColumn, [this](const QString &url) { return m_tabs.isDirectoryOpen(url); }, DBGrid2));
    gridBox->addWidget(DBGrid2);

    // The directory table's grid is never shown.
    DBGrid1 = new DBGrid(GroupBox4);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEnabled(false);
    DBGrid1->hide();

    PopupMenu2 = new QMenu(DBGrid2);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    PopupMenu2->addAction(action("OpenSelected1"));
    PopupMenu2->addAction(action("N12"));
    DBGrid2->setContextMenuPolicy(Qt::CustomContextMenu);
    return GroupBox4;
}

void QueuePanel::connectGrid()
{
    connect(DBGrid2, &QWidget::customContextMenuRequested, this, guarded([this](const QPoint &pos) {
                PopupMenu2->popup(DBGrid2->viewport()->mapToGlobal(pos));
            }));
    connect(PopupMenu2, &QMenu::aboutToShow, this, guarded([this] { PopupMenu2Popup(); }));

    connect(DBGrid2->horizontalHeader(), &QHeaderView::sectionClicked, this,
            guarded([this](int column) { DBGrid1TitleClick(column); }));
    connect(DBGrid2, &QAbstractItemView::doubleClicked, this,
            guarded([this](const QModelIndex &index) {
                m_state.commands().run(OpenCommand, [&] {
                    if (index.isValid())
                        ClientDataSet2->setRecNo(index.row() + 1);
                    openQueueRow(PageWait::UntilComplete);
                });
            }));
    hookEvents(DBGrid2, this, [this](QEvent *event) {
        if (event->type() == QEvent::Enter)
            DBGrid1MouseEnter();
        return false;
    });
}

void QueuePanel::repaintGrid()
{
    DBGrid2->viewport()->update();
}

void QueuePanel::focusGridAfter(QLineEdit *siteInfoField)
{
    siteInfoField->setFocus();
    DBGrid2->setFocus();
}
void QueuePanel::attachQueueGrid(bool attached)
{
    // Attaching resets the grid's columns: the widths the user gave them come back after.
    if (DBGrid2->model()->columnCount() == m_queueColumnWidths.size()) {
        for (int column = 0; column < m_queueColumnWidths.size(); ++column)
            m_queueColumnWidths[column] = DBGrid2->columnWidth(column);
    }
    asDBGrid(DBGrid2)->setTable(attached ? ClientDataSet2 : nullptr, QueueGridColumns);
    if (attached) {
        for (int column = 0; column < m_queueColumnWidths.size(); ++column)
            DBGrid2->setColumnWidth(column, m_queueColumnWidths[column]);
    }
}

void QueuePanel::DBGrid1TitleClick(int column)
{
    auto *grid = asDBGrid(DBGrid2);
    if (!grid || !grid->table())
        return;
    auto *titles = static_cast<BoldTitleHeader *>(DBGrid2->horizontalHeader());
    titles->setBoldSection(column);
    m_sortedColumn = column;
    const int tableColumn = grid->recordModel()->tableColumn(column);
    if (tableColumn < 0)
        return;
    const QString fieldName = grid->table()->columns().at(tableColumn).name;
    QueueRules::ToggleSortIndex(&m_state.directories(), fieldName);
    QueueRules::ToggleSortIndex(ClientDataSet2, fieldName);
}

void QueuePanel::DBGrid1MouseEnter()
{
    focusGridAfter(m_siteInfo.urlField());
}

void QueuePanel::OpenDoubleClick()
{
    m_state.commands().run(OpenCommand, [this] { openQueueRow(PageWait::UntilComplete); });
}

TWebbrowser *QueuePanel::openQueueRow(PageWait wait)
{
    if (ClientDataSet2->isEmpty())
        return nullptr; // no row, nothing to open (an empty caption would name no directory)
    const QString u = ClientDataSet2->field(DirectoryDatabase::posURL).asString();
    const QString a = DirectoryDatabase::addressToOpen(*ClientDataSet2);
    if (!u.trimmed().isEmpty()) {
        const int open = m_tabs.tabIndexOfDirectory(u);
        if (open >= 0) {
            m_tabs.selectTabByCode(open);
            return nullptr;
        }
    }
    m_tabs.setActiveDirectory(u);
    TWebbrowser *loading = nullptr;
    if (!u.isEmpty()) {
        m_tabs.clearEventLog();
        loading = navigateInPlace(m_tabs.ActiveBrowser(), a, wait);
    }
    DBGrid2->viewport()->update();
    focusGridAfter(m_siteInfo.urlField());
    return loading;
}

TWebbrowser *QueuePanel::navigateInPlace(TWebbrowser *browser, const QString &address,
                                         PageWait wait)
{
    if (wait == PageWait::UntilComplete) {
        NavigateAndWait(browser, address);
        // The wait runs other handlers: the tab may be gone by now, so ask again.
        FocusDocument(m_tabs.ActiveBrowser());
        return nullptr;
    }
    if (browser)
        browser->Navigate(address, navNoHistory);
    return browser;
}

void QueuePanel::PopupMenu2Popup()
{
    focusGridAfter(m_siteInfo.emailField());
    if (DBGrid2->selectionModel() && DBGrid2->selectionModel()->selectedRows().size() >= 2) {
        action("N12")->setVisible(false);
        action("OpenSelected1")->setVisible(true);
        return;
    }
    action("OpenSelected1")->setVisible(false);
    if (ClientDataSet2->isEmpty()) {
        action("N12")->setVisible(false); // no row to open
        return;
    }
    m_currentDirURL = ClientDataSet2->field(DirectoryDatabase::posURL).asString();
    m_currentOpenURL = DirectoryDatabase::addressToOpen(*ClientDataSet2);
    action("N12")->setText(literalMenuText(m_currentDirURL + QStringLiteral(" (in new tab)")));
    action("N12")->setVisible(true);
}

void QueuePanel::OpenSelected1Click()
{
    m_state.commands().run(action("OpenSelected1")->text(), [this] { openSelectedRows(); });
}

void QueuePanel::openSelectedRows()
{
    // Every page is waited for with events running, so an outcome or a reload may change the
    // queue's rows meanwhile: take what each selected row names before the first wait.
    QList<int> rows;
    for (const QModelIndex &index : DBGrid2->selectionModel()->selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    QList<QPair<QString, QString>> directories; // the URL and the address to open
    for (int row : std::as_const(rows)) {
        if (row >= ClientDataSet2->recordCount())
            break;
        ClientDataSet2->setRecNo(row + 1);
        directories.append({ClientDataSet2->field(DirectoryDatabase::posURL).asString(),
                            DirectoryDatabase::addressToOpen(*ClientDataSet2)});
    }
    for (const auto &[url, address] : std::as_const(directories)) {
        m_currentDirURL = url;
        m_currentOpenURL = address;
        openInNewTab(PageWait::UntilComplete);
    }
}

TWebbrowser *QueuePanel::openNextQueued(PageWait wait)
{
    if (ClientDataSet2->isEmpty())
        return nullptr;
    QueueRules::moveToNextUnopenedRow(*ClientDataSet2, m_tabs.openDirectories());
    BrowserTab *active = m_tabs.currentTab();
    if (!active || active->isFreeTab())
        return openQueueRow(wait);
    m_currentDirURL = ClientDataSet2->field(DirectoryDatabase::posURL).asString();
    m_currentOpenURL = DirectoryDatabase::addressToOpen(*ClientDataSet2);
    return openInNewTab(wait);
}

void QueuePanel::ToolButton3Click()
{
    m_state.commands().run(action("ToolButton3")->text(),
                           [this] { openNextQueued(PageWait::UntilComplete); });
}

void QueuePanel::OpenNext51Click()
{
    m_state.commands().run(action("OpenNext51")->text(), [this] { queueTabOpener()->start(5); });
}

void QueuePanel::OpenNext101Click()
{
    m_state.commands().run(action("OpenNext101")->text(), [this] { queueTabOpener()->start(10); });
}

bool QueuePanel::isOpeningNextTabs() const
{
    return m_queueTabOpener && m_queueTabOpener->isRunning();
}

QueueTabOpener *QueuePanel::queueTabOpener()
{
    if (!m_queueTabOpener) {
        m_queueTabOpener = new QueueTabOpener([this] { return openNextQueued(PageWait::No); },
                                              [this] { return !ClientDataSet2->isEmpty(); }, this);
    }
    return m_queueTabOpener;
}

void QueuePanel::ExportDirList1Click()
{
    // The hidden list holds the exported lines too.
    const QStringList lines = QueueRules::exportLines(*ClientDataSet2);
    emit directoryListExported(lines);
    QueueRules::ExportDirList(lines, m_state.programFolder());
}

void QueuePanel::LoadDatabase()
{
    attachQueueGrid(false);
    attachGrid(DBGrid1, nullptr);

    // Every load starts from a new table (no active index); one that fails leaves an empty one.
    auto table = std::make_unique<RecordTable>();
    try {
        table->loadFromFile(DirectoryDatabase::filePath(m_state.programFolder()));
    } catch (const QuorvaneError &) {
        table->setLogChanges(false);
        m_state.replaceDirectories(std::make_unique<RecordTable>());
        throw;
    }
    // Edits go straight into the data, so later saves write no change log.
    table->setLogChanges(false);
    DirectoryDatabase::normaliseRanks(*table);
    table->first();
    m_state.replaceDirectories(std::move(table));
    RecordTable &directories = m_state.directories();
    DBGrid1->setEnabled(false);
    DBGrid1->hide();

    ClientDataSet2->copyFrom(directories);
    // The candidate lists come from the new table; a failure here fails the load.
    m_state.candidateLists().Refresh_Input_Names(directories);
    CleearDirectoryList();

    attachQueueGrid(true);
    attachGrid(DBGrid1, &directories);
    emit databaseLoaded();
}

void QueuePanel::clearQueue()
{
    ClientDataSet2->emptyTable();
    GroupBox4->setTitle(QueueRules::directoriesCaption(0));
    attachQueueGrid(true);
}

void QueuePanel::CleearDirectoryList()
{
    if (!m_state.hasOpenProject()) {
        GroupBox4->setTitle(QueueRules::directoriesCaption(ClientDataSet2->recordCount()));
        return;
    }
    const ProjectData &project = m_state.project();
    GroupBox4->setTitle(QueueRules::CleearDirectoryList(
        *ClientDataSet2, project.cdsSubmittted, project.cdsListed, project.cdsErrors, m_progress));
}

void QueuePanel::N12Click()
{
    m_state.commands().run(OpenInNewTabCommand, [this] { openInNewTab(PageWait::UntilComplete); });
}

TWebbrowser *QueuePanel::openInNewTab(PageWait wait)
{
    if (m_currentDirURL.trimmed().isEmpty())
        return nullptr;
    const int existing = m_tabs.tabIndexOfDirectory(m_currentDirURL);
    if (existing >= 0) {
        m_tabs.selectTabByCode(existing);
        return nullptr;
    }
    // When no tab could be built, the active tab takes over the directory.
    m_tabs.NewTab(QStringLiteral("about:blank"), m_currentDirURL, true);
    m_tabs.setActiveDirectory(m_currentDirURL);
    m_tabs.clearEventLog();
    TWebbrowser *loading = navigateInPlace(m_tabs.ActiveBrowser(), m_currentOpenURL, wait);
    // The Site Info URL edit has the focus for a moment; the queue grid ends with it.
    focusGridAfter(m_siteInfo.urlField());
    return loading;
}

void QueuePanel::removeFromQueue(const QString &directoryUrl)
{
    GroupBox4->setTitle(OutcomeRecorder::removeFromQueue(*ClientDataSet2, directoryUrl));
}

void QueuePanel::locateDirectoryOfTab(const QString &key)
{
    // Before a project loaded the database the table has no columns: nothing to locate.
    RecordTable &directories = m_state.directories();
    if (key.isEmpty() || directories.isEmpty())
        return;
    try {
        DirectoryDatabase::findByAddress(directories, key);
    } catch (const QuorvaneError &) {
        // The current record stays where it was.
    }
}

void QueuePanel::setCurrentDirectory(const QString &dirUrl, const QString &openUrl)
{
    m_currentDirURL = dirUrl;
    m_currentOpenURL = openUrl;
}
