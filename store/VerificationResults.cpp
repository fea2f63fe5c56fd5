#include "VerificationResults.h"

#include "File_Tools.h"
#include "ProjectStore.h"
#include "QuorvaneError.h"
#include "StoredFileLock.h"
#include "StoredTableUpdate.h"
#include "TextRules.h"

#include <QFileInfo>

namespace VerificationResults {

QList<FieldDef> columns()
{
    return {
        FieldDef(QStringLiteral("directory_url"), FieldType::String, 1024),
        FieldDef(QStringLiteral("result"), FieldType::String, 16),
        FieldDef(QStringLiteral("found_on_url"), FieldType::String, 1024),
        FieldDef(QStringLiteral("anchor_text"), FieldType::String, 1024),
        FieldDef(QStringLiteral("rel"), FieldType::String, 64),
        FieldDef(QStringLiteral("reason"), FieldType::String, 2048),
        FieldDef(QStringLiteral("date"), FieldType::Date),
    };
}

void load(RecordTable &table, const QString &projectFolder)
{
    const QString path = TextRules::filePathIn(projectFolder, fileName);
    if (!File_Tools::exists(path)) {
        table.setColumns(columns());
        table.setLogChanges(false);
        return;
    }
    table.loadFromFile(path);
    table.setLogChanges(false);
}

void upsert(RecordTable &table, const Row &row)
{
    // A directory is found by its address as the column keeps it: an address longer than the
    // column is stored cut, and must find that row again rather than add another every run.
    const int column = table.columnIndex(QStringLiteral("directory_url"));
    const QString stored =
        column >= 0 ? table.columns().at(column).cutToWidth(row.directoryUrl) : row.directoryUrl;
    if (!table.locate(QStringLiteral("directory_url"), stored))
        table.append();
    table.writeCurrent([&] {
        table.fieldByName(QStringLiteral("directory_url")).setValue(row.directoryUrl);
        table.fieldByName(QStringLiteral("result")).setValue(row.result);
        table.fieldByName(QStringLiteral("found_on_url")).setValue(row.foundOnUrl);
        table.fieldByName(QStringLiteral("anchor_text")).setValue(row.anchorText);
        table.fieldByName(QStringLiteral("rel")).setValue(row.rel);
        table.fieldByName(QStringLiteral("reason")).setValue(row.reason);
        table.fieldByName(QStringLiteral("date")).setValue(row.date);
    });
}

void keep(RecordTable &table, const QList<Row> &rows, const QString &projectFolder)
{
    if (projectFolder.isEmpty())
        throw QuorvaneError(ProjectStore::noProjectMessage);
    for (const Row &row : rows)
        upsert(table, row);
    const QString path = TextRules::filePathIn(projectFolder, fileName);
    RecordTable onDisk;
    {
        const StoredFileLock lock = StoredFileLock::forProject(projectFolder);
        StoredTableUpdate::apply(path, onDisk, table, [&](RecordTable &file) {
            for (const Row &row : rows)
                upsert(file, row);
        });
    }
    StoredTableUpdate::refreshFrom(table, onDisk, QStringLiteral("directory_url"));
}

} // namespace VerificationResults
