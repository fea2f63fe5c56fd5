// The directory queue: its tool bar, grid and menus, loading the directory database behind it,
// opening directories from it in tabs, sorting by a column and the plain-text export.
#include "QueuePanel.h"

#include "TabBrowserAccess.h"

#include "AddressColumns.h"
#include "BrowserTabs.h"
#include "DBGrid.h"
#include "DirectoryDatabase.h"
#include "DirectorySubmitterQueueGrid.h"
#include "OutcomeRecorder.h"
#include "ProgramState.h"
#include "QueueRules.h"
#include "QueueTabOpener.h"
#include "QuorvaneError.h"
#include "RecordTable.h"
#include "RecordTableModel.h"
#include "StandardErrorBox.h"
#include "SubmitterContext.h"
#include "TWebbrowser.h"
#include "TextRules.h"
#include "WBFuncs.h"
#include "frmProject.h"
#include "progress_bar.h"

#include <QEvent>
#include <QGroupBox>
#include <QMenu>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int UrlColumn = 1; // the queue grid shows "PR" then "URL"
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

QueuePanel::QueuePanel(ProgramState &state, SubmitterContext &shared, BrowserTabs &tabs,
                       Neighbours neighbours, QWidget *sidePage)
    : QObject(sidePage), m_state(state), m_shared(shared), m_tabs(tabs),
      m_neighbours(std::move(neighbours))
{
    createToolBar(sidePage);
    createQueueBox(sidePage);
    connectGrid();
}

QToolBar *QueuePanel::createToolBar(QWidget *sidePage)
{
    ToolBar3 = new QToolBar(sidePage);
    ToolBar3->setObjectName(QStringLiteral("ToolBar3"));
    ToolBar3->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ToolButton3 = new QToolButton(ToolBar3);
    ToolButton3->setObjectName(QStringLiteral("ToolButton3"));
    ToolButton3->setText(QStringLiteral("Next"));
    ToolButton3->setIcon(sidePage->style()->standardIcon(QStyle::SP_MediaSkipForward));
    ToolButton3->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    PopupMenu1 = new QMenu(ToolButton3);
    OpenNext51 = PopupMenu1->addAction(QStringLiteral("Open Next 5"));
    OpenNext101 = PopupMenu1->addAction(QStringLiteral("Open Next 10"));
    ToolButton3->setMenu(PopupMenu1);
    ToolButton3->setPopupMode(QToolButton::MenuButtonPopup);
    ToolBar3->addWidget(ToolButton3);
    connect(ToolButton3, &QToolButton::clicked, this, guarded([this] { ToolButton3Click(); }));
    connect(OpenNext51, &QAction::triggered, this, guarded([this] { OpenNext51Click(); }));
    connect(OpenNext101, &QAction::triggered, this, guarded([this] { OpenNext101Click(); }));
    return ToolBar3;
}

QGroupBox *QueuePanel::createQueueBox(QWidget *sidePage)
{
    GroupBox4 = new QGroupBox(QStringLiteral("Directories:"), sidePage);
    GroupBox4->setObjectName(QStringLiteral("GroupBox4"));
    auto *gridBox = new QVBoxLayout(GroupBox4);
    gridBox->setContentsMargins(2, 2, 2, 2);

    // Until the first database load the directory table is empty: every role reads as
    // unmapped then.
    m_shared.ClientDataSet1 = new RecordTable(GroupBox4);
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
        UrlColumn, [this](const QString &url) { return m_tabs.tabCaptions().contains(url); },
        DBGrid2));
    gridBox->addWidget(DBGrid2);

    // The directory table's grid is never shown.
    DBGrid1 = new DBGrid(GroupBox4);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEnabled(false);
    DBGrid1->hide();

    PopupMenu2 = new QMenu(DBGrid2);
    OpenSelected1 = PopupMenu2->addAction(QStringLiteral("Open Selected"));
    N12 = PopupMenu2->addAction(QStringLiteral("Open in new tab"));
    DBGrid2->setContextMenuPolicy(Qt::CustomContextMenu);
    return GroupBox4;
}

void QueuePanel::connectGrid()
{
    connect(DBGrid2, &QWidget::customContextMenuRequested, this, guarded([this](const QPoint &pos) {
                PopupMenu2->popup(DBGrid2->viewport()->mapToGlobal(pos));
            }));
    connect(PopupMenu2, &QMenu::aboutToShow, this, guarded([this] { PopupMenu2Popup(); }));
    connect(OpenSelected1, &QAction::triggered, this, guarded([this] { OpenSelected1Click(); }));
    connect(N12, &QAction::triggered, this, guarded([this] { N12Click(); }));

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

void QueuePanel::focusGridAfter(const std::function<void()> &siteInfoField)
{
    if (siteInfoField)
        siteInfoField();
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
    m_shared.SortedColumn = column;
    const int tableColumn = grid->recordModel()->tableColumn(column);
    if (tableColumn < 0)
        return;
    const QString fieldName = grid->table()->columns().at(tableColumn).name;
    QueueRules::ToggleSortIndex(m_shared.ClientDataSet1, fieldName);
    QueueRules::ToggleSortIndex(ClientDataSet2, fieldName);
}

void QueuePanel::DBGrid1MouseEnter()
{
    focusGridAfter(m_neighbours.focusSiteInfoUrl);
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
        const int open = m_tabs.tabCaptions().indexOf(u);
        if (open >= 0) {
            m_tabs.selectTabByCode(open);
            return nullptr;
        }
    }
    m_tabs.setActiveTabCaption(u);
    TWebbrowser *loading = nullptr;
    if (!u.isEmpty()) {
        m_tabs.clearEventLog();
        loading = navigateInPlace(m_tabs.ActiveBrowser(), a, wait);
    }
    DBGrid2->viewport()->update();
    focusGridAfter(m_neighbours.focusSiteInfoUrl);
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
    focusGridAfter(m_neighbours.focusSiteInfoEmail);
    if (DBGrid2->selectionModel() && DBGrid2->selectionModel()->selectedRows().size() >= 2) {
        N12->setVisible(false);
        OpenSelected1->setVisible(true);
        return;
    }
    OpenSelected1->setVisible(false);
    if (ClientDataSet2->isEmpty()) {
        N12->setVisible(false); // no row to open
        return;
    }
    m_shared.CurrentDirURL = ClientDataSet2->field(DirectoryDatabase::posURL).asString();
    m_shared.CurrentOpenURL = DirectoryDatabase::addressToOpen(*ClientDataSet2);
    N12->setText(literalMenuText(m_shared.CurrentDirURL + QStringLiteral(" (in new tab)")));
    N12->setVisible(true);
}

void QueuePanel::OpenSelected1Click()
{
    m_state.commands().run(OpenSelected1->text(), [this] { openSelectedRows(); });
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
        m_shared.CurrentDirURL = url;
        m_shared.CurrentOpenURL = address;
        openInNewTab(PageWait::UntilComplete);
    }
}

TWebbrowser *QueuePanel::openNextQueued(PageWait wait)
{
    if (ClientDataSet2->isEmpty())
        return nullptr;
    QueueRules::moveToNextUnopenedRow(*ClientDataSet2, m_tabs.tabCaptions());
    if (QueueRules::opensInActiveTab(m_tabs.activeTabCaption()))
        return openQueueRow(wait);
    m_shared.CurrentDirURL = ClientDataSet2->field(DirectoryDatabase::posURL).asString();
    m_shared.CurrentOpenURL = DirectoryDatabase::addressToOpen(*ClientDataSet2);
    return openInNewTab(wait);
}

void QueuePanel::ToolButton3Click()
{
    m_state.commands().run(ToolButton3->text(),
                           [this] { openNextQueued(PageWait::UntilComplete); });
}

void QueuePanel::OpenNext51Click()
{
    m_state.commands().run(OpenNext51->text(), [this] { queueTabOpener()->start(5); });
}

void QueuePanel::OpenNext101Click()
{
    m_state.commands().run(OpenNext101->text(), [this] { queueTabOpener()->start(10); });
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

    // Every load starts from a new table owned by the queue's group box (no active index).
    delete m_shared.ClientDataSet1;
    m_shared.ClientDataSet1 = new RecordTable(GroupBox4);
    try {
        m_shared.ClientDataSet1->loadFromFile(DirectoryDatabase::filePath(m_state.programFolder()));
    } catch (const QuorvaneError &) {
        m_shared.ClientDataSet1->setLogChanges(false);
        throw;
    }
    // Edits go straight into the data, so later saves write no change log.
    m_shared.ClientDataSet1->setLogChanges(false);
    DirectoryDatabase::normaliseRanks(*m_shared.ClientDataSet1);
    m_shared.ClientDataSet1->first();
    DBGrid1->setEnabled(false);
    DBGrid1->hide();

    ClientDataSet2->copyFrom(*m_shared.ClientDataSet1);
    m_neighbours.refreshInputNames();
    CleearDirectoryList();

    attachQueueGrid(true);
    attachGrid(DBGrid1, m_shared.ClientDataSet1);
}

void QueuePanel::clearQueue()
{
    ClientDataSet2->emptyTable();
    GroupBox4->setTitle(QueueRules::directoriesCaption(0));
    attachQueueGrid(true);
}

void QueuePanel::CleearDirectoryList()
{
    ProjectProgress progress;
    if (m_shared.frm_progressbar)
        progress = m_shared.frm_progressbar->progress();
    if (!m_shared.Project) {
        GroupBox4->setTitle(QueueRules::directoriesCaption(ClientDataSet2->recordCount()));
        return;
    }
    const ProjectData &project = m_state.project();
    GroupBox4->setTitle(QueueRules::CleearDirectoryList(
        *ClientDataSet2, project.cdsSubmittted, project.cdsListed, project.cdsErrors, progress));
}

void QueuePanel::N12Click()
{
    m_state.commands().run(OpenInNewTabCommand, [this] { openInNewTab(PageWait::UntilComplete); });
}

TWebbrowser *QueuePanel::openInNewTab(PageWait wait)
{
    if (m_shared.CurrentDirURL.trimmed().isEmpty())
        return nullptr;
    const int existing = m_tabs.tabIndexOfCaption(m_shared.CurrentDirURL);
    if (existing >= 0) {
        m_tabs.selectTabByCode(existing);
        return nullptr;
    }
    // When no tab could be built, the active tab takes over the directory.
    m_tabs.NewTab(QStringLiteral("about:blank"), m_shared.CurrentDirURL, true);
    m_tabs.setActiveTabCaption(m_shared.CurrentDirURL);
    m_tabs.clearEventLog();
    TWebbrowser *loading = navigateInPlace(m_tabs.ActiveBrowser(), m_shared.CurrentOpenURL, wait);
    // The Site Info URL edit has the focus for a moment; the queue grid ends with it.
    focusGridAfter(m_neighbours.focusSiteInfoUrl);
    return loading;
}

void QueuePanel::removeFromQueue(const QString &directoryUrl)
{
    GroupBox4->setTitle(OutcomeRecorder::removeFromQueue(*ClientDataSet2, directoryUrl));
}

std::optional<bool> QueuePanel::locateDirectoryOfTab(const QString &caption)
{
    // Before a project loaded the database there is no table: the look-ups are skipped, as
    // they are for a table without the columns read here.
    RecordTable *directories = m_shared.ClientDataSet1;
    if (!directories)
        return std::nullopt;
    try {
        DirectoryDatabase::findByAddress(*directories, caption);
    } catch (const QuorvaneError &) {
        // The current record stays where it was.
    }
    try {
        const QString submitLink =
            directories->fieldByName(QStringLiteral("SubmitLink")).asString();
        const QString url = directories->fieldByName(QStringLiteral("URL")).asString();
        return !TextRules::isBlank(submitLink) && submitLink != url;
    } catch (const QuorvaneError &) {
        return std::nullopt;
    }
}
