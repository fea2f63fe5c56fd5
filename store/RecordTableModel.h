#pragma once
// RecordTableModel: a table model over a RecordTable for the data-bound grids. Rows are the
// table's rows in its current order; columns are all of the table's columns or a chosen subset.
// While the table inserts a row that is not posted yet, the model shows it as an extra row at
// the place it will take, so a grid can type into it.
#include <QAbstractTableModel>
#include <QPointer>
#include <QStringList>

class RecordTable;

class RecordTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit RecordTableModel(QObject *parent = nullptr);
    // `columnNames` empty: every column of the table, in table order.
    explicit RecordTableModel(RecordTable *table, const QStringList &columnNames = {},
                              QObject *parent = nullptr);

    RecordTable *table() const { return m_table; }
    // Attaches another table (or none); the model resets.
    void setTable(RecordTable *table, const QStringList &columnNames = {});

    // The table column shown in model column `column`; -1 when out of range.
    int tableColumn(int column) const;
    // The model row of the unposted insert, or -1 when the table is not inserting.
    int pendingRow() const { return m_pendingRow; }
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Writes the value into that row and posts it; text is cut to the column's width. A value
    // the column cannot take (or a row that cannot be posted) changes nothing: the row is as it
    // was, valueRefused tells why, and false is returned. Nothing is thrown, since a view calls
    // this from inside its event handling.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

Q_SIGNALS:
    void valueRefused(const QString &message);

private:
    void writeCell(int row, int tableCol, const QVariant &value);
    void connectTable();
    void disconnectTable();
    void resolveColumns();
    int tableRowCount() const;
    bool isCellIndex(const QModelIndex &index) const;
    int pendingPosition() const;
    void onStateChanged();
    void onAboutToInsert(int first, int last);
    void onInserted();
    void onAboutToReset();
    void onReset();
    QVariant cellValue(int row, int tableCol, int role) const;

    QPointer<RecordTable> m_table;
    QStringList m_columnNames;
    QList<int> m_columns; // table column of each model column
    QList<QMetaObject::Connection> m_connections;
    int m_pendingRow = -1;
    bool m_readOnly = false;
    bool m_resetting = false;
    // How the row the table is inserting arrives: as a new row, or as the placeholder row
    // itself (in place, or moved to where the table put it).
    enum class Arrival { Insert, Adopt, Move };
    Arrival m_arrival = Arrival::Insert;
    int m_arrivalRow = -1;
};
