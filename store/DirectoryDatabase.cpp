#include "DirectoryDatabase.h"

namespace DirectoryDatabase {

QStringList roleColumns()
{
    return {QStringLiteral("_SearchPostField"), QStringLiteral("_URL"),
            QStringLiteral("_Title"),           QStringLiteral("_Description"),
            QStringLiteral("_DescriptionLONG"), QStringLiteral("_Name"),
            QStringLiteral("_Email"),           QStringLiteral("_Keywords"),
            QStringLiteral("_META_Keywords"),   QStringLiteral("_META_Description")};
}

QString filePath(const QString &programFolder)
{
    if (programFolder.isEmpty() || programFolder.endsWith(QLatin1Char('/')))
        return programFolder + fileName;
    return programFolder + QLatin1Char('/') + fileName;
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
    for (int recNo = 1; recNo <= table.recordCount(); ++recNo) {
        table.setRecNo(recNo);
        Field rank = table.field(posPR);
        if (rank.isNull() || rank.asInteger() < 0) {
            table.edit();
            table.field(posPR).setValue(0);
            table.post();
        }
    }
}

void save(const RecordTable &table, const QString &path)
{
    table.saveToFile(path);
}

bool findByAddress(RecordTable &table, const QString &url)
{
    return table.locate(QStringLiteral("URL"), url);
}

void setFlag(RecordTable &table, const QString &flagColumn)
{
    table.edit();
    table.fieldByName(flagColumn).setValue(true);
    table.post();
}

} // namespace DirectoryDatabase
