#include "DirectoryDatabase.h"

#include "FieldRoles.h"

#include "TextRules.h"

namespace DirectoryDatabase {

namespace {

// A role holds an input name unless it is blank or the "*" that presets write for a role the
// directory's form lacks.
bool isMapped(const QString &value)
{
    return value != QLatin1String("*") && !TextRules::isBlank(value);
}

} // namespace

QStringList roleColumns()
{
    return FieldRoles::namesInMenuOrder();
}

QString filePath(const QString &programFolder)
{
    return TextRules::filePathIn(programFolder, fileName);
}

void loadForMainWindow(RecordTable &table, const QString &path)
{
    table.loadFromFile(path);
    table.setLogChanges(false);
    normaliseRanks(table);
}

void loadForManager(RecordTable &table, const QString &path)
{
    table.loadFromFile(path);
}

void normaliseRanks(RecordTable &table)
{
    // Walk in natural order: under an index on PR a changed rank would move its row and the walk
    // by row number would skip the row that slides into its place.
    const QString activeIndex = table.indexName();
    table.setIndexName(QString());
    for (int recNo = 1; recNo <= table.recordCount(); ++recNo) {
        table.setRecNo(recNo);
        Field rank = table.field(posPR);
        if (rank.isNull() || rank.asInteger() < 0) {
            table.edit();
            table.field(posPR).setValue(0);
            table.post();
        }
    }
    table.setIndexName(activeIndex);
}

void save(const RecordTable &table, const QString &path)
{
    table.saveToFile(path);
}

bool findByAddress(RecordTable &table, const QString &url)
{
    return table.locate(QStringLiteral("URL"), url);
}

QString addressToOpen(RecordTable &table)
{
    const QString submitLink = table.fieldByName(QStringLiteral("SubmitLink")).asString();
    return TextRules::isBlank(submitLink) ? table.field(posURL).asString() : submitLink;
}

void setFlag(RecordTable &table, const QString &flagColumn)
{
    table.edit();
    table.fieldByName(flagColumn).setValue(true);
    table.post();
}

Counts count(const RecordTable &table)
{
    Counts counts;
    counts.rows = table.recordCount();
    for (int i = 0; i < table.columnCount(); ++i) {
        if (table.columns().at(i).type == FieldType::Boolean)
            counts.flags.append({table.columns().at(i).name, 0});
    }
    for (const QString &role : roleColumns()) {
        if (table.columnIndex(role) >= 0)
            counts.mappedRoles.append({role, 0});
    }
    for (int row = 0; row < table.recordCount(); ++row) {
        for (auto &[name, n] : counts.flags) {
            if (table.valueAt(row, table.columnIndex(name)).toBool())
                ++n;
        }
        for (auto &[name, n] : counts.mappedRoles) {
            if (isMapped(table.rawTextAt(row, table.columnIndex(name))))
                ++n;
        }
    }
    return counts;
}

} // namespace DirectoryDatabase
