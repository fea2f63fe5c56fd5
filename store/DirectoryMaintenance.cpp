#include "DirectoryMaintenance.h"

#include "DirectoryDatabase.h"

namespace DirectoryMaintenance {

int deleteBadSites(RecordTable &directories)
{
    int deleted = 0;
    Field bad = directories.fieldByName(DirectoryDatabase::badSite);
    directories.first();
    while (!directories.eof()) {
        if (bad.asBoolean()) {
            directories.remove(); // the next record becomes current
            ++deleted;
        } else {
            directories.next();
        }
    }
    return deleted;
}

int countLoginRequired(RecordTable &directories)
{
    int count = 0;
    Field login = directories.fieldByName(DirectoryDatabase::loginRequired);
    for (int recNo = 1; recNo <= directories.recordCount(); ++recNo) {
        directories.setRecNo(recNo);
        if (login.asBoolean())
            ++count;
    }
    return count;
}

QStringList recordLines(RecordTable &directories)
{
    QStringList lines;
    for (int column = 0; column < directories.columnCount(); ++column) {
        Field field = directories.field(column);
        lines << field.name() + QLatin1Char(':');
        lines << field.asString();
    }
    return lines;
}

} // namespace DirectoryMaintenance
