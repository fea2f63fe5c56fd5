#include "DiscoveryMerge.h"

#include "DirectoryDatabase.h"
#include "QuorvaneError.h"

#include <QDate>
#include <QUrl>

namespace DiscoveryMerge {

namespace {

const QString urlColumn = QStringLiteral("URL");

// Host without "www." in lower case, port, path without a trailing slash, query.
QString addressKey(const QString &address)
{
    QString text = address.trimmed();
    if (!text.contains(QLatin1String("://")))
        text.prepend(QLatin1String("http://"));
    const QUrl url(text);
    QString host = url.host().toLower();
    if (host.startsWith(QLatin1String("www.")))
        host.remove(0, 4);
    QString path = url.path();
    while (path.endsWith(u'/'))
        path.chop(1);
    return host + u':' + QString::number(url.port(-1)) + path + u'?' + url.query();
}

bool isEmptyCell(const Field &field)
{
    if (field.isNull())
        return true;
    switch (field.type()) {
    case FieldType::Boolean:
        return !field.asBoolean(); // false says only that nobody found it required
    case FieldType::String:
        return field.asString().trimmed().isEmpty();
    default:
        return false;
    }
}

bool hasTaughtMapping(RecordTable &table)
{
    for (const QString &role : DirectoryDatabase::roleColumns()) {
        if (table.columnIndex(role) >= 0 && !table.fieldByName(role).asString().trimmed().isEmpty())
            return true;
    }
    return false;
}

bool isMappingColumn(const QString &column)
{
    return column == QLatin1String("ScriptMapped") ||
           DirectoryDatabase::roleColumns().contains(column);
}

} // namespace

bool findDirectory(RecordTable &table, const QString &url)
{
    if (table.isEmpty() || table.columnIndex(urlColumn) < 0)
        return false;
    const QString key = addressKey(url);
    const int start = table.recNo();
    for (table.first(); !table.eof(); table.next()) {
        if (addressKey(table.fieldByName(urlColumn).asString()) == key)
            return true;
    }
    table.setRecNo(start);
    return false;
}

Merged merge(RecordTable &table, const DiscoveredDirectory &found)
{
    if (table.columnIndex(urlColumn) < 0)
        throw QuorvaneError(QStringLiteral("The directory table has no URL column"));
    Merged merged;
    merged.added = !findDirectory(table, found.url);
    const bool taught = !merged.added && hasTaughtMapping(table);
    const auto writeCells = [&] {
        if (merged.added)
            table.fieldByName(urlColumn).setValue(found.url);
        for (auto cell = found.cells.cbegin(); cell != found.cells.cend(); ++cell) {
            const QString &column = cell.key();
            if (column == urlColumn)
                continue;
            if (table.columnIndex(column) < 0) {
                merged.noColumn.append(column);
                continue;
            }
            Field field = table.fieldByName(column);
            if ((taught && isMappingColumn(column)) || !isEmptyCell(field)) {
                merged.kept.append(column);
                continue;
            }
            field.setValue(cell.value());
            merged.filled.append(column);
        }
    };
    if (!merged.added) {
        table.writeCurrent(writeCells);
        return merged;
    }
    table.append();
    try {
        writeCells();
    } catch (const QuorvaneError &) {
        table.cancel();
        throw;
    }
    table.post();
    return merged;
}

} // namespace DiscoveryMerge
