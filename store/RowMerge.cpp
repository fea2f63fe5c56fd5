#include "RowMerge.h"

#include <QDir>
#include <QHash>
#include <optional>

namespace RowMerge {

namespace {

// A row's identity across the three tables: its key and which occurrence of that key it is.
using RowId = QPair<QString, int>;

QStringList columnNames(const RecordTable &table)
{
    QStringList names;
    for (const FieldDef &column : table.columns())
        names << column.name;
    return names;
}

// Each row's identity to its position, and the identities in the table's order.
struct Rows
{
    QHash<RowId, int> position;
    QList<RowId> order;
};

Rows rowsOf(const RecordTable &table, const QString &keyColumn)
{
    Rows rows;
    const int key = table.columnIndex(keyColumn);
    QHash<QString, int> seen;
    for (int row = 0; row < table.recordCount(); ++row) {
        const QString value = key >= 0 ? table.rawTextAt(row, key) : QString();
        const RowId id{value, seen[value]++};
        rows.position.insert(id, row);
        rows.order.append(id);
    }
    return rows;
}

// The stored form of every column (null kept apart from empty), by column name.
struct Cell
{
    bool null;
    QString text;
    bool operator==(const Cell &) const = default;
};
using Values = QList<Cell>;

Values valuesOf(const RecordTable &table, int row, const QStringList &columns)
{
    Values values;
    for (const QString &name : columns) {
        const int column = table.columnIndex(name);
        if (column < 0)
            values.append({true, QString()});
        else
            values.append({table.isNullAt(row, column), table.rawTextAt(row, column)});
    }
    return values;
}

void writeRow(RecordTable &target, const RecordTable &source, int sourceRow)
{
    for (int column = 0; column < target.columnCount(); ++column) {
        const int from = source.columnIndex(target.columns().at(column).name);
        if (from >= 0)
            target.field(column).setValue(source.valueAt(sourceRow, from));
    }
}

[[noreturn]] void refuse(const QString &fileName, const QString &why)
{
    throw ChangedOnDisk(QStringLiteral("\"%1\" was changed on disk since it was read: %2 "
                                       "Nothing was saved; open it again to see the other "
                                       "change, then make yours.")
                            .arg(QDir::toNativeSeparators(fileName), why));
}

} // namespace

void applyChanges(const RecordTable &asRead, const RecordTable &edited, RecordTable &onDisk,
                  const QString &keyColumn, const QString &fileName)
{
    const QStringList columns = columnNames(onDisk);
    if (columns != columnNames(asRead))
        refuse(fileName, QStringLiteral("its columns are not the ones read."));
    const Rows base = rowsOf(asRead, keyColumn);
    const Rows mine = rowsOf(edited, keyColumn);
    const Rows disk = rowsOf(onDisk, keyColumn);
    const auto values = [&](const RecordTable &table, const Rows &rows, const RowId &id) {
        const auto at = rows.position.constFind(id);
        return at == rows.position.cend() ? std::optional<Values>() : valuesOf(table, *at, columns);
    };
    const auto bothChanged = [&](const RowId &id) {
        refuse(fileName,
               QStringLiteral("the row of \"%1\" was changed there and here.").arg(id.first));
    };

    // Decide everything before touching the file's table, so that a refusal leaves it whole.
    QList<int> removals;                 // positions in onDisk
    QList<QPair<int, int>> replacements; // onDisk position, edited row
    QList<int> additions;                // edited rows
    for (const RowId &id : base.order) {
        if (mine.position.contains(id))
            continue;
        const std::optional<Values> there = values(onDisk, disk, id);
        if (!there)
            continue; // removed on both sides
        if (*there != values(asRead, base, id))
            bothChanged(id);
        removals.append(disk.position.value(id));
    }
    for (const RowId &id : mine.order) {
        const Values here = *values(edited, mine, id);
        const std::optional<Values> read = values(asRead, base, id);
        const std::optional<Values> there = values(onDisk, disk, id);
        if (read && here == *read)
            continue; // not touched here: the file's version (or its removal) stands
        if (!there) {
            if (read)
                bothChanged(id); // changed here, removed there
            additions.append(mine.position.value(id));
            continue;
        }
        if (*there == here)
            continue; // the same change on both sides
        if (!read || *there != *read)
            bothChanged(id);
        replacements.append({disk.position.value(id), mine.position.value(id)});
    }

    onDisk.setIndexName(QString());
    for (const auto &replacement : replacements) {
        const int row = replacement.second; // a lambda may not capture a structured binding
        onDisk.setRecNo(replacement.first + 1);
        onDisk.writeCurrent([&] { writeRow(onDisk, edited, row); });
    }
    for (int row : additions) {
        onDisk.append();
        writeRow(onDisk, edited, row);
        onDisk.post();
    }
    std::sort(removals.begin(), removals.end(), std::greater<int>());
    for (int position : removals) {
        onDisk.setRecNo(position + 1);
        onDisk.remove();
    }
}

bool sameRows(const RecordTable &a, const RecordTable &b)
{
    const QStringList columns = columnNames(a);
    if (columns != columnNames(b) || a.recordCount() != b.recordCount())
        return false;
    for (int row = 0; row < a.recordCount(); ++row) {
        if (valuesOf(a, row, columns) != valuesOf(b, row, columns))
            return false;
    }
    return true;
}

} // namespace RowMerge
