#pragma once
// DBGrid: a table view bound to a RecordTable. The grid's current row follows the table's
// current row and the other way round; typed-in text is cut to the column width by the table.
// Detaching (setTable(nullptr)) clears the model, as long operations on the table do. A new row
// (the table inserting) opens the cell editor on it at once.
#include "ReentryGuard.h"

#include <QTableView>

class RecordTable;
class RecordTableModel;

class DBGrid : public QTableView
{
    Q_OBJECT
public:
    explicit DBGrid(QWidget *parent = nullptr);

    // `columns` empty: every column of the table.
    void setTable(RecordTable *table, const QStringList &columns = {});
    RecordTable *table() const { return m_table; }
    RecordTableModel *recordModel() const { return m_model; }
    // A grid without a title row shows only the values.
    void setTitleRow(bool shown);
    void setReadOnly(bool readOnly);

private:
    void followTableRow();
    void onCurrentChanged(const QModelIndex &current);
    void applyViewRow();
    void editNewRowSoon();

    RecordTable *m_table = nullptr;
    RecordTableModel *m_model = nullptr;
    QStringList m_columns;
    bool m_readOnly = false;
    bool isSyncing() const { return m_modelChanging || m_syncGuard.isLocked(); }

    // The view's current row moves because the table moved (or the model is changing shape):
    // that move must not move the table back.
    ReentryGuard m_syncGuard;
    bool m_modelChanging = false; // between a model change's begin and end signals
    bool m_applyQueued = false;
};
