#include "DBGrid.h"

#include "RecordTable.h"
#include "RecordTableModel.h"
#include "StandardErrorBox.h"

#include <QHeaderView>
#include <QTimer>

DBGrid::DBGrid(QWidget *parent) : QTableView(parent), m_model(new RecordTableModel(this))
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    setModel(m_model);
    // A value the table refuses is told once the editor's commit is over, not inside it.
    connect(m_model, &RecordTableModel::valueRefused, this,
            guarded([](const QString &message) { showStandardErrorBox(message); }),
            Qt::QueuedConnection);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            guarded([this](const QModelIndex &current) { onCurrentChanged(current); }));
    // While the model changes shape the view moves its current row by itself; that must not
    // move the table (which may be in the middle of posting).
    const auto hold = [this] { m_modelChanging = true; };
    const auto release = [this] {
        m_modelChanging = false;
        followTableRow();
    };
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, hold);
    connect(m_model, &QAbstractItemModel::rowsAboutToBeInserted, this, hold);
    connect(m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this, hold);
    connect(m_model, &QAbstractItemModel::modelReset, this, release);
    connect(m_model, &QAbstractItemModel::rowsInserted, this,
            [this, release](const QModelIndex &, int first) {
                release();
                if (first == m_model->pendingRow())
                    editNewRowSoon();
            });
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, release);
}

void DBGrid::setTable(RecordTable *table, const QStringList &columns)
{
    if (m_table)
        disconnect(m_table, nullptr, this, nullptr);
    m_table = table;
    m_columns = columns;
    m_model->setTable(table, columns);
    if (table) {
        connect(table, &RecordTable::currentRowChanged, this,
                guarded([this] { followTableRow(); }));
        connect(table, &QObject::destroyed, this, guarded([this] { m_table = nullptr; }));
    }
    followTableRow();
}

void DBGrid::setTitleRow(bool shown)
{
    horizontalHeader()->setVisible(shown);
}

void DBGrid::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    m_model->setReadOnly(readOnly);
    setEditTriggers(readOnly
                        ? QAbstractItemView::NoEditTriggers
                        : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
}

// The grid's current row shows the table's current row (the unposted row while inserting).
void DBGrid::followTableRow()
{
    if (!m_table || isSyncing())
        return;
    const int row = m_model->pendingRow() >= 0 ? m_model->pendingRow() : m_table->recNo() - 1;
    if (row < 0 || row >= m_model->rowCount())
        return;
    // Already there: setting the current index again would drop a multi-row selection.
    if (currentIndex().isValid() && currentIndex().row() == row)
        return;
    const int column = currentIndex().isValid() ? currentIndex().column() : 0;
    const GuardLocker syncing(m_syncGuard);
    setCurrentIndex(m_model->index(row, std::max(column, 0)));
}

// Clicking a row makes it the table's current row. The table follows a turn of the event loop
// later, when whatever moved the view (a click, or the table itself posting a row) is over; by
// then a move the table caused already agrees with it. Leaving a new row the user typed nothing
// into drops it instead of storing an empty row.
void DBGrid::onCurrentChanged(const QModelIndex &current)
{
    if (!m_table || isSyncing() || !current.isValid() || m_applyQueued)
        return;
    m_applyQueued = true;
    QTimer::singleShot(0, this, guarded([this] {
                           m_applyQueued = false;
                           applyViewRow();
                       }));
}

// A new row is there to be typed into: once whatever started it is over (code that inserts, fills
// and posts a row in one go leaves nothing pending), the editor opens on its first editable cell.
void DBGrid::editNewRowSoon()
{
    QTimer::singleShot(0, this, guarded([this] {
                           const int row = m_model->pendingRow();
                           if (row < 0 || m_readOnly || !isEnabled() || state() == EditingState)
                               return;
                           if (currentIndex().isValid() && currentIndex().row() != row)
                               return; // the user has moved on to another row
                           for (int column = 0; column < m_model->columnCount(); ++column) {
                               const QModelIndex cell = m_model->index(row, column);
                               if (isColumnHidden(column) ||
                                   !(m_model->flags(cell) & Qt::ItemIsEditable))
                                   continue;
                               {
                                   const GuardLocker syncing(m_syncGuard);
                                   setCurrentIndex(cell);
                               }
                               edit(cell);
                               return;
                           }
                       }));
}

void DBGrid::applyViewRow()
{
    const QModelIndex current = currentIndex();
    if (!m_table || !current.isValid())
        return;
    const int pending = m_model->pendingRow();
    const int tableRow = pending >= 0 ? pending : m_table->recNo() - 1;
    if (current.row() == tableRow)
        return;
    {
        const GuardLocker syncing(m_syncGuard);
        int row = current.row();
        if (pending >= 0) {
            bool typed = false;
            for (int c = 0; c < m_table->columnCount(); ++c)
                typed = typed || !m_table->field(c).isNull();
            if (typed) {
                m_table->post();
            } else {
                m_table->cancel();
                if (row > pending)
                    --row;
            }
        }
        m_table->setRecNo(row + 1);
    }
    followTableRow();
}
