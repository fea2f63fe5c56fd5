/*
 * Feeds the rows of a RecordTable to Qt item views as a flat grid and writes edited cells back
 * through the table's edit and post calls. The table holds the data; the model keeps the list of
 * shown columns and the place of a placeholder row that stands for a new row not yet posted. Table
 * signals arrive in pairs, and the handlers turn them into the matching begin and end calls of the
 * Qt model. While a placeholder exists, model rows after it are one higher than table rows, so
 * reads have to shift them back.
 */
#include "RecordTableModel.h"

#include "QuorvaneError.h"
#include "RecordTable.h"

#include <utility>

RecordTableModel::RecordTableModel(QObject *parent) : QAbstractTableModel(parent) {}

RecordTableModel::RecordTableModel(RecordTable *table, const QStringList &columnNames,
                                   QObject *parent)
    : QAbstractTableModel(parent)
{
    setTable(table, columnNames);
}

void RecordTableModel::setTable(RecordTable *table, const QStringList &columnNames)
{
    // The old connections go before the pointer changes, and columns and placeholder are worked
    // out from the new table, which may already be inserting. A null table leaves no columns and
    // no rows.
    beginResetModel();
    disconnectTable();
    m_table = table;
    m_columnNames = columnNames;
    resolveColumns();
    m_pendingRow = pendingPosition();
    connectTable();
    endResetModel();
}

// Drops just the connections recorded by connectTable, so other links between the same two objects
// stay in place.
void RecordTableModel::disconnectTable()
{
    for (const QMetaObject::Connection &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
}

void RecordTableModel::connectTable()
{
    if (!m_table)
        return;
    RecordTable *t = m_table;
    m_connections << connect(t, &RecordTable::rowsAboutToBeInserted, this,
                             [this](int first, int last) { onAboutToInsert(first, last); });
    m_connections << connect(t, &RecordTable::rowsInserted, this, [this] { onInserted(); });
    m_connections << connect(t, &RecordTable::rowsAboutToBeRemoved, this,
                             [this](int first, int last) {
                                 // A removal ends any insert first (the table cancels it).
                                 if (m_pendingRow >= 0) {
                                     // The placeholder goes first: once it is gone, model rows
                                     // equal table rows and the table's first and last can be
                                     // passed on unshifted.
                                     beginRemoveRows({}, m_pendingRow, m_pendingRow);
                                     m_pendingRow = -1;
                                     endRemoveRows();
                                 }
                                 beginRemoveRows({}, first, last);
                             });
    m_connections << connect(t, &RecordTable::rowsRemoved, this, [this] { endRemoveRows(); });
    m_connections << connect(t, &RecordTable::rowChanged, this, [this](int row) {
        if (row >= 0 && row < rowCount() && columnCount() > 0)
            Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
    m_connections << connect(t, &RecordTable::aboutToReset, this, [this] { onAboutToReset(); });
    m_connections << connect(t, &RecordTable::reset, this, [this] { onReset(); });
    m_connections << connect(t, &RecordTable::stateChanged, this, [this] { onStateChanged(); });
    // Only the model's own members are touched here, because the RecordTable part of the object is
    // already destroyed when QObject emits this signal.
    m_connections << connect(t, &QObject::destroyed, this, [this] {
        beginResetModel();
        m_connections.clear();
        m_columns.clear();
        m_pendingRow = -1;
        endResetModel();
    });
}

// Maps view columns to table column numbers. An empty name list shows all table columns in order;
// otherwise names the table lacks are skipped, so A, X, B without an X gives two columns. The
// names are kept, so a column that comes back reappears at the next reset.
void RecordTableModel::resolveColumns()
{
    m_columns.clear();
    if (!m_table)
        return;
    if (m_columnNames.isEmpty()) {
        for (int c = 0; c < m_table->columnCount(); ++c)
            m_columns << c;
        return;
    }
    for (const QString &name : std::as_const(m_columnNames)) {
        const int c = m_table->columnIndex(name);
        if (c >= 0)
            m_columns << c;
    }
}

int RecordTableModel::tableColumn(int column) const
{
    return column >= 0 && column < m_columns.size() ? m_columns[column] : -1;
}

int RecordTableModel::tableRowCount() const
{
    return m_table ? m_table->recordCount() : 0;
}

// Where the table will put the row it is inserting: before the current row. (An append lands
// at the end; the model learns that when the row is posted, and moves it then.)
int RecordTableModel::pendingPosition() const
{
    if (!m_table || m_table->state() != RecordTable::State::Insert)
        return -1;
    // recNo is 1-based, so record 3 gives row 2; an empty table has recNo 0, and the result is
    // raised from -1 to 0.
    return std::max(m_table->recNo() - 1, 0);
}

// Adds or removes the placeholder when the table enters or leaves an insert. During a reset it
// does nothing, since onReset works out the placeholder again. A posted insert can take over the
// placeholder only if rowsAboutToBeInserted arrives before the state change; otherwise the row
// would be removed here first.
void RecordTableModel::onStateChanged()
{
    if (m_resetting)
        return;
    const int wanted = pendingPosition();
    if (wanted == m_pendingRow)
        return;
    if (m_pendingRow >= 0) {
        beginRemoveRows({}, m_pendingRow, m_pendingRow);
        m_pendingRow = -1;
        endRemoveRows();
    }
    if (wanted >= 0) {
        beginInsertRows({}, wanted, wanted);
        m_pendingRow = wanted;
        endInsertRows();
    }
}

// A posted insert: the placeholder row becomes the real row. Where the table put it at the
// placeholder's place the row stays as it is, elsewhere (an append) it moves there; either way
// it is the same model row, so an open cell editor on it stays valid (removing the placeholder
// would destroy the editor while the view is still committing from it).
void RecordTableModel::onAboutToInsert(int first, int last)
{
    if (m_pendingRow >= 0 && first == last) {
        m_arrival = first == m_pendingRow ? Arrival::Adopt : Arrival::Move;
        m_arrivalRow = first;
        // Qt counts a move's destination with the moving row still in its old place, so a downward
        // move needs one more. With five table rows and the placeholder at 2, an append reports
        // first = 5; the destination is 6, and the row ends at 5.
        if (m_arrival == Arrival::Move)
            beginMoveRows({}, m_pendingRow, m_pendingRow, {},
                          first > m_pendingRow ? first + 1 : first);
        return;
    }
    if (m_pendingRow >= 0) {
        beginRemoveRows({}, m_pendingRow, m_pendingRow);
        m_pendingRow = -1;
        endRemoveRows();
    }
    m_arrival = Arrival::Insert;
    beginInsertRows({}, first, last);
}

void RecordTableModel::onInserted()
{
    // Reading the arrival also sets it back to Insert, so the next insertion starts from the plain
    // case.
    const Arrival arrival = std::exchange(m_arrival, Arrival::Insert);
    if (arrival == Arrival::Insert) {
        endInsertRows();
        return;
    }
    // The table has gained a row and the placeholder stops counting, so rowCount stays the same:
    // five plus one before, six after. This must be settled before endMoveRows lets views ask
    // again.
    m_pendingRow = -1;
    if (arrival == Arrival::Move)
        endMoveRows();
    if (columnCount() > 0)
        Q_EMIT dataChanged(index(m_arrivalRow, 0), index(m_arrivalRow, columnCount() - 1));
}

void RecordTableModel::onAboutToReset()
{
    if (m_resetting)
        return;
    m_resetting = true;
    beginResetModel();
}

void RecordTableModel::onReset()
{
    // A reset that came without aboutToReset still needs its opening call, as Qt requires the two
    // in pairs.
    if (!m_resetting)
        beginResetModel();
    resolveColumns();
    m_pendingRow = pendingPosition();
    m_resetting = false;
    endResetModel();
}

// Also refuses indexes of another model, and rows or columns beyond the present size, which an
// outdated index may hold.
bool RecordTableModel::isCellIndex(const QModelIndex &index) const
{
    return index.isValid() && index.model() == this && index.row() < rowCount() &&
           index.column() < columnCount();
}

int RecordTableModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return tableRowCount() + (m_pendingRow >= 0 ? 1 : 0);
}

int RecordTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant RecordTableModel::cellValue(int row, int tableCol, int role) const
{
    RecordTable *t = m_table;
    // The edit buffer serves the placeholder, or the current row during an edit, so views show
    // values not yet posted. Other rows are read by position from the stored data.
    const bool bufferRow =
        (row == m_pendingRow) ||
        (m_pendingRow < 0 && t->state() == RecordTable::State::Edit && row == t->recNo() - 1);
    if (bufferRow) {
        Field f = t->field(tableCol);
        if (f.isNull())
            return {};
        return role == Qt::EditRole ? f.value() : QVariant(f.asString());
    }
    // With the placeholder at 2, model row 3 is table row 2, while rows 0 and 1 keep their
    // numbers.
    const int tableRow = (m_pendingRow >= 0 && row > m_pendingRow) ? row - 1 : row;
    if (t->isNullAt(tableRow, tableCol))
        return {};
    if (role == Qt::EditRole)
        return t->valueAt(tableRow, tableCol);
    if (t->columns().at(tableCol).type == FieldType::String)
        return t->rawTextAt(tableRow, tableCol);
    return t->valueAt(tableRow, tableCol).toString();
}

QVariant RecordTableModel::data(const QModelIndex &index, int role) const
{
    if (!m_table || !isCellIndex(index))
        return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const int tableCol = m_columns[index.column()];
    try {
        return cellValue(index.row(), tableCol, role);
    } catch (const QuorvaneError &) {
        // A value the table cannot deliver appears as an empty cell, instead of an exception
        // passing through the view's code.
        return {};
    }
}

QVariant RecordTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    const int tableCol = tableColumn(section);
    if (!m_table || tableCol < 0)
        return {};
    return m_table->columns().at(tableCol).name;
}

Qt::ItemFlags RecordTableModel::flags(const QModelIndex &index) const
{
    if (!isCellIndex(index))
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!m_readOnly)
        f |= Qt::ItemIsEditable;
    return f;
}

bool RecordTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (m_readOnly || role != Qt::EditRole || !m_table || !isCellIndex(index))
        return false;
    try {
        writeCell(index.row(), m_columns[index.column()], value);
    } catch (const QuorvaneError &error) {
        // An edit started here ends without a trace; a new row stays open for typing.
        if (m_table && m_table->state() == RecordTable::State::Edit)
            m_table->cancel();
        Q_EMIT valueRefused(error.message());
        return false;
    }
    return true;
}

void RecordTableModel::writeCell(int row, int tableCol, const QVariant &value)
{
    RecordTable *t = m_table;
    // The placeholder is already backed by the open edit buffer, so it needs neither a move nor an
    // edit call.
    if (row != m_pendingRow) {
        // Typing into another row ends the insert; the posted row keeps the placeholder's place,
        // so model rows and table rows match again.
        if (m_pendingRow >= 0)
            t->post();
        t->setRecNo(row + 1);
        t->edit();
    }
    // Emptying a cell of a non-String column, such as a date, stores null, because empty text is
    // no value of that type. A String column gets the empty text itself.
    const QVariant stored = (value.typeId() == QMetaType::QString && value.toString().isEmpty() &&
                             t->columns().at(tableCol).type != FieldType::String)
                                ? QVariant()
                                : value;
    t->field(tableCol).setValue(stored);
    // Each cell is posted as soon as it is written, so the first value entered in the placeholder
    // also posts the new row.
    t->post();
}
