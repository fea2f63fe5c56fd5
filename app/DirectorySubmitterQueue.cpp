// The directory queue beside the browser: its grid and menus, opening directories from it in
// tabs ("Open", "Next", "Open Selected"), sorting by a column and the plain-text export.
#include "DirectorySubmitter.h"

#include "DBGrid.h"
#include "DirectoryDatabase.h"
#include "DirectorySubmitterQueueGrid.h"
#include "ProgramState.h"
#include "QueueRules.h"
#include "QueueTabOpener.h"
#include "RecordTable.h"
#include "RecordTableModel.h"
#include "StandardErrorBox.h"
#include "TWebbrowser.h"
#include "WBFuncs.h"

#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int UrlColumn = 1; // the queue grid shows "PR" then "URL"

// Calls a function whenever a watched widget receives one kind of event.
class EventHook : public QObject
{
public:
    EventHook(QObject *watched, QEvent::Type type, std::function<void()> run)
        : QObject(watched), m_type(type), m_run(std::move(run))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == m_type)
            m_run();
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_run;
};

// Menu captions show addresses literally: "&" is not an accelerator here.
QString literalMenuText(QString text)
{
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

DBGrid *asDBGrid(QTableView *grid)
{
    return qobject_cast<DBGrid *>(grid);
}
} // namespace

void TDirectorySubmitter::connectQueueCommands()
{
    connect(SpeedButton4, &QToolButton::clicked, this, guarded([this] { LoadDatabase(); }));
}

QToolBar *TDirectorySubmitter::createQueueToolBar()
{
    ToolBar3 = new QToolBar(TabSheet10);
    ToolBar3->setObjectName(QStringLiteral("ToolBar3"));
    ToolBar3->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ToolButton3 = new QToolButton(ToolBar3);
    ToolButton3->setObjectName(QStringLiteral("ToolButton3"));
    ToolButton3->setText(QStringLiteral("Next"));
    ToolButton3->setIcon(style()->standardIcon(QStyle::SP_MediaSkipForward));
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

QGroupBox *TDirectorySubmitter::createQueueBox()
{
    GroupBox4 = new QGroupBox(QStringLiteral("Directories:"), TabSheet10);
    GroupBox4->setObjectName(QStringLiteral("GroupBox4"));
    auto *gridBox = new QVBoxLayout(GroupBox4);
    gridBox->setContentsMargins(2, 2, 2, 2);

    // Until the first database load the directory table is empty: every role reads as
    // unmapped then.
    ClientDataSet1 = new RecordTable(GroupBox4);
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
    titles->setSectionResizeMode(QHeaderView::Interactive);
    titles->setStretchLastSection(false);
    // The rank column is narrower than the style's smallest section for some fonts; the
    // queue's column widths are fixed, so let them hold.
    titles->setMinimumSectionSize(16);
    DBGrid2->setItemDelegate(new OpenInTabDelegate(
        UrlColumn, [this](const QString &url) { return tabCaptions().contains(url); }, DBGrid2));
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
    connect(DBGrid2, &QWidget::customContextMenuRequested, this, guarded([this](const QPoint &pos) {
                PopupMenu2->popup(DBGrid2->viewport()->mapToGlobal(pos));
            }));
    connect(PopupMenu2, &QMenu::aboutToShow, this, guarded([this] { PopupMenu2Popup(); }));
    connect(OpenSelected1, &QAction::triggered, this, guarded([this] { OpenSelected1Click(); }));
    connect(N12, &QAction::triggered, this, guarded([this] { N12Click(); }));

    connect(titles, &QHeaderView::sectionClicked, this,
            guarded([this](int column) { DBGrid1TitleClick(column); }));
    connect(DBGrid2, &QAbstractItemView::doubleClicked, this,
            guarded([this](const QModelIndex &index) {
                if (index.isValid())
                    ClientDataSet2->setRecNo(index.row() + 1);
                OpenDoubleClick();
            }));
    new EventHook(DBGrid2, QEvent::Enter, [this] { DBGrid1MouseEnter(); });
    // A tab strip that changed repaints itself; the silver rows follow it.
    new EventHook(PageControl->tabBar(), QEvent::Paint, [this] { DBGrid2->viewport()->update(); });
    return GroupBox4;
}

void TDirectorySubmitter::attachQueueGrid(bool attached)
{
    asDBGrid(DBGrid2)->setTable(attached ? ClientDataSet2 : nullptr, QueueGridColumns);
    if (attached) {
        DBGrid2->setColumnWidth(0, 23);
        DBGrid2->setColumnWidth(1, 300);
    }
}

void TDirectorySubmitter::DBGrid1TitleClick(int column)
{
    auto *grid = asDBGrid(DBGrid2);
    if (!grid || !grid->table())
        return;
    auto *titles = static_cast<BoldTitleHeader *>(DBGrid2->horizontalHeader());
    titles->setBoldSection(column);
    SortedColumn = column;
    const int tableColumn = grid->recordModel()->tableColumn(column);
    if (tableColumn < 0)
        return;
    const QString fieldName = grid->table()->columns().at(tableColumn).name;
    QueueRules::ToggleSortIndex(ClientDataSet1, fieldName);
    QueueRules::ToggleSortIndex(ClientDataSet2, fieldName);
}

void TDirectorySubmitter::DBGrid1MouseEnter()
{
    if (Edit3)
        Edit3->setFocus();
    DBGrid2->setFocus();
}

void TDirectorySubmitter::OpenDoubleClick()
{
    openQueueRow(PageWait::UntilComplete);
}

TWebbrowser *TDirectorySubmitter::openQueueRow(PageWait wait)
{
    if (ClientDataSet2->isEmpty())
        return nullptr; // no row, nothing to open (an empty caption would name no directory)
    const QString u = ClientDataSet2->field(DirectoryDatabase::posURL).asString();
    const QString a = DirectoryDatabase::addressToOpen(*ClientDataSet2);
    if (!u.trimmed().isEmpty()) {
        const int open = tabCaptions().indexOf(u);
        if (open >= 0) {
            selectPageByCode(open);
            return nullptr;
        }
    }
    PageControl->setTabText(PageControl->currentIndex(), u);
    TWebbrowser *loading = nullptr;
    if (!u.isEmpty()) {
        clearEventLog();
        loading = navigateInPlace(ActiveBrowser(), a, wait);
    }
    DBGrid2->viewport()->update();
    if (Edit3)
        Edit3->setFocus();
    DBGrid2->setFocus();
    return loading;
}

TWebbrowser *TDirectorySubmitter::navigateInPlace(TWebbrowser *browser, const QString &address,
                                                  PageWait wait)
{
    if (wait == PageWait::UntilComplete) {
        NavigateAndWait(browser, address);
        // The wait runs other handlers: the tab may be gone by now, so ask again.
        FocusDocument(ActiveBrowser());
        return nullptr;
    }
    if (browser)
        browser->Navigate(address, navNoHistory);
    return browser;
}

void TDirectorySubmitter::PopupMenu2Popup()
{
    if (Edit1)
        Edit1->setFocus();
    DBGrid2->setFocus();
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
    CurrentDirURL = ClientDataSet2->field(DirectoryDatabase::posURL).asString();
    CurrentOpenURL = DirectoryDatabase::addressToOpen(*ClientDataSet2);
    N12->setText(literalMenuText(CurrentDirURL + QStringLiteral(" (in new tab)")));
    N12->setVisible(true);
}

void TDirectorySubmitter::OpenSelected1Click()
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
        CurrentDirURL = url;
        CurrentOpenURL = address;
        N12Click();
    }
}

TWebbrowser *TDirectorySubmitter::openNextQueued(PageWait wait)
{
    if (ClientDataSet2->isEmpty())
        return nullptr;
    QueueRules::moveToNextUnopenedRow(*ClientDataSet2, tabCaptions());
    if (QueueRules::opensInActiveTab(PageControl->tabText(PageControl->currentIndex())))
        return openQueueRow(wait);
    CurrentDirURL = ClientDataSet2->field(DirectoryDatabase::posURL).asString();
    CurrentOpenURL = DirectoryDatabase::addressToOpen(*ClientDataSet2);
    return openInNewTab(wait);
}

void TDirectorySubmitter::ToolButton3Click()
{
    openNextQueued(PageWait::UntilComplete);
}

void TDirectorySubmitter::OpenNext51Click()
{
    queueTabOpener()->start(5);
}

void TDirectorySubmitter::OpenNext101Click()
{
    queueTabOpener()->start(10);
}

bool TDirectorySubmitter::isOpeningNextTabs() const
{
    return m_queueTabOpener && m_queueTabOpener->isRunning();
}

QueueTabOpener *TDirectorySubmitter::queueTabOpener()
{
    if (!m_queueTabOpener) {
        m_queueTabOpener = new QueueTabOpener([this] { return openNextQueued(PageWait::No); },
                                              [this] { return !ClientDataSet2->isEmpty(); }, this);
    }
    return m_queueTabOpener;
}

void TDirectorySubmitter::ExportDirList1Click()
{
    // The hidden list holds the exported lines too.
    const QStringList lines = QueueRules::exportLines(*ClientDataSet2);
    ListBox1->clear();
    ListBox1->addItems(lines);
    QueueRules::ExportDirList(lines, m_state.programFolder());
}
