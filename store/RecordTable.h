#pragma once
// RecordTable: the program's in-memory table. Typed columns, nullable values, one current row,
// browse/edit/insert states, one-column indexes, an optional change log, and loading/saving as
// an XML data packet (DataPacket.h does the file format).
//
// Values are kept in their packet form (escaped text; integers as decimal text, dates as
// "yyyyMMdd", booleans as "TRUE"/"FALSE"), so loading and saving need no conversion and reads
// decode on demand.
#include "PackedRow.h"
#include "QuorvaneError.h"
#include "RowState.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <vector>

enum class FieldType {
    String,  // text of a fixed maximum width
    Integer, // 4-byte integer ("i4")
    Date,    // calendar date, eight digits in packets
    Boolean, // TRUE / FALSE
    Other    // a packet type we do not use (r8, i2, dateTime, bin.hex ...): kept as raw text
};

// One column of a table. `typeName` and `extraAttributes` keep what a packet said about a
// column we do not interpret, so that it is written back unchanged.
struct FieldDef
{
    QString name;
    FieldType type = FieldType::String;
    int width = 0;                                  // characters, String columns only
    QString typeName;                               // packet fieldtype; empty = derived from type
    QList<QPair<QString, QString>> extraAttributes; // FIELD attributes besides the known ones

    FieldDef() = default;
    FieldDef(QString n, FieldType t, int w = 0) : name(std::move(n)), type(t), width(w) {}
    // The fieldtype text written to a packet.
    QString packetTypeName() const;
    // The text as this column stores it: a String column cuts it to its width, but never
    // between the two halves of a character outside the basic plane.
    QString cutToWidth(const QString &text) const;
};

class RecordTable;

// A light handle on one column of the current row (or of the edit buffer while editing).
class Field
{
public:
    Field(RecordTable *table, int column) : m_table(table), m_column(column) {}

    const QString &name() const;
    FieldType type() const;
    int index() const { return m_column; }

    bool isNull() const;
    QString asString() const; // "" for null; dates as yyyy-MM-dd; booleans "True"/"False"
    int asInteger() const;    // 0 for null or non-numeric text
    bool asBoolean() const;   // false for null
    QDate asDate() const;     // invalid for null
    QVariant value() const;   // typed value; an invalid QVariant for null
    // The stored text form (packet form); "" for null.
    QString rawText() const;

    // Writes into the edit buffer; the table must be editing or inserting.
    // Text longer than the column is cut to its width. A null QVariant clears the value.
    void setValue(const QVariant &value);
    void clear();

private:
    RecordTable *m_table;
    int m_column;
};

class RecordTable : public QObject
{
    Q_OBJECT
public:
    enum class State { Browse, Edit, Insert };

    explicit RecordTable(QObject *parent = nullptr);
    RecordTable(const QList<FieldDef> &columns, QObject *parent = nullptr);
    ~RecordTable() override;

    // --- structure
    // Replaces the columns; the table becomes empty.
    void setColumns(const QList<FieldDef> &columns);
    const QList<FieldDef> &columns() const { return m_columns; }
    int columnCount() const { return int(m_columns.size()); }
    // -1 when the table has no column of that name (exact, case-sensitive).
    int columnIndex(const QString &name) const;
    // Packet PARAMS attributes other than CHANGE_LOG, kept for writing back.
    QList<QPair<QString, QString>> params() const { return m_params; }
    void setParams(const QList<QPair<QString, QString>> &params) { m_params = params; }

    // --- fields of the current row
    Field fieldByName(const QString &name); // throws "Field '%s' not found"
    Field field(int column);                // throws when out of range
    Field operator[](const QString &name) { return fieldByName(name); }

    // --- navigation (leaving an edit or insert posts it first)
    void first();
    void last();
    void next();
    void prior();
    bool eof() const { return m_eof || m_view.empty(); }
    bool bof() const { return m_bof || m_view.empty(); }
    bool isEmpty() const { return m_view.empty(); }
    int recordCount() const { return int(m_view.size()); }
    // 1-based position of the current row in the current order; 0 when empty.
    int recNo() const;
    // Moves the current row; out-of-range numbers are ignored.
    void setRecNo(int recNo);
    // Exact, case-sensitive whole-value match in the current order. The first match becomes
    // current and the result is true; otherwise the current row stays and the result is false.
    bool locate(const QString &columnName, const QVariant &value);

    // --- editing
    State state() const { return m_state; }
    void edit();   // on an empty table starts an insert; while editing/inserting does nothing
    void insert(); // new row at the current position
    void append(); // new row at the end
    void post();
    void cancel();
    // Edits the current row, runs `write` and posts; a write that fails with a QuorvaneError
    // cancels the edit (the row stays as it was) and the error goes on to the caller.
    template <typename Write> void writeCurrent(Write &&write);
    void remove(); // deletes the current row; the next (or new last) row becomes current
    // Insert/append a row from values for the first columns in order, and post it.
    void insertRecord(const QVariantList &values);
    void appendRecord(const QVariantList &values);
    void emptyTable();
    // Copies columns, rows and change log of `other` (indexes of this table are kept when
    // their column still exists). The first row becomes current.
    void copyFrom(const RecordTable &other);

    // --- indexes
    void addIndex(const QString &name, const QString &columnName, bool descending = false);
    void deleteIndex(const QString &name);
    // Selects an index by name; empty selects the natural order. Throws for unknown names.
    void setIndexName(const QString &name);
    QString indexName() const { return m_activeIndex; }

    // --- change log
    bool logChanges() const { return m_logChanges; }
    // Turning logging off merges the log: old versions and deleted rows are dropped.
    void setLogChanges(bool on);
    // Number of logged changes not yet merged.
    int changeCount() const { return int(m_log.size()); }
    void mergeChangeLog();

    // --- files (XML data packets)
    void loadFromFile(const QString &path);
    void saveToFile(const QString &path) const;
    void loadFromBytes(const QByteArray &bytes, const QString &nameForErrors = QString());
    QByteArray saveToBytes() const;

    // --- access by position, for grids: row in the current order (0-based)
    bool isNullAt(int row, int column) const;
    QString rawTextAt(int row, int column) const;
    QVariant valueAt(int row, int column) const;

Q_SIGNALS:
    // Change notifications for models. Row numbers are 0-based in the current order.
    void rowsAboutToBeInserted(int first, int last);
    void rowsInserted(int first, int last);
    void rowsAboutToBeRemoved(int first, int last);
    void rowsRemoved(int first, int last);
    void rowChanged(int row);
    void aboutToReset();
    void reset(); // structure, content or order changed wholesale
    void currentRowChanged(int row);
    void stateChanged(RecordTable::State state);

public:
    // ---- internal representation (used by the packet reader and writer) ----
    // A value being edited.
    struct Cell
    {
        QString text;
        bool null = true;
    };
    using Values = std::vector<Cell>;
    struct Version
    {
        PackedRow row;
        RowState rowState;
    };
    // One logical row: the versions it had while changes were logged, the latest one current.
    struct Chain
    {
        std::vector<Version> earlier; // replaced versions, oldest first
        Version latest;
        int versionCount() const { return int(earlier.size()) + 1; }
        const Version &version(int i) const
        {
            return i < int(earlier.size()) ? earlier[size_t(i)] : latest;
        }
        // Deleted, or replaced without a successor.
        bool hidden() const
        {
            return latest.rowState.testAnyFlags(RowStateFlag::Deleted | RowStateFlag::Replaced);
        }
    };
    enum LogKind { LogInsert = 4, LogModify = 8, LogDelete = 2 };
    struct LogEntry
    {
        int chain;
        int version; // index into the chain's versions, oldest first
        LogKind kind;
    };
    // Replaces the whole content (used by the packet reader).
    void setContent(const QList<FieldDef> &columns, std::vector<Chain> chains,
                    std::vector<LogEntry> log, const QList<QPair<QString, QString>> &params);
    const std::vector<Chain> &chains() const { return m_chains; }
    const std::vector<LogEntry> &changeLog() const { return m_log; }

private:
    friend class Field;
    Cell currentCell(int column) const;
    Cell storedCell(int chain, int column) const;
    PackedRow packBuffer() const;
    Cell &bufferCell(int column);
    void checkColumn(int column) const;
    Cell cellFromVariant(int column, const QVariant &value) const;
    void postIfEditing();
    void startNewRow(bool atEnd);
    void setNewRecordValues(const QVariantList &values);
    void setCurrent(int pos, bool notify = true);
    void rebuildView(int keepChain);
    void resetContent();
    int viewPosOfChain(int chain) const;
    void sortView();
    void setState(State s);
    void mergeLog();

    struct IndexDef
    {
        QString name;
        QString columnName;
        int column;
        bool descending;
    };

    QList<FieldDef> m_columns;
    QList<QPair<QString, QString>> m_params;
    std::vector<Chain> m_chains; // natural order, deleted rows included while logging
    std::vector<int> m_view;     // visible chains in the current order
    std::vector<LogEntry> m_log;
    QList<IndexDef> m_indexes;
    QString m_activeIndex;
    int m_current = -1; // position in m_view
    bool m_eof = false;
    bool m_bof = false;
    bool m_logChanges = true;
    State m_state = State::Browse;
    Values m_buffer;    // edit buffer
    int m_insertAt = 0; // natural position for an insert
    bool m_insertAtEnd = false;
    bool m_bufferChanged = false;
};

template <typename Write> void RecordTable::writeCurrent(Write &&write)
{
    edit();
    try {
        write();
    } catch (const QuorvaneError &) {
        cancel();
        throw;
    }
    post();
}
