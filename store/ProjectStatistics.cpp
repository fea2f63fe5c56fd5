#include "ProjectStatistics.h"

#include "RecordTable.h"
#include "TextRules.h"

QString projectStatisticsText(int submitted, int listed, int bad)
{
    const qint64 total = qint64(submitted) + listed + bad;
    return QStringLiteral(" Submitted: %1  Listed: %2  Bad: %3  Total processed: %4")
        .arg(submitted)
        .arg(listed)
        .arg(bad)
        .arg(total);
}

QString projectStatisticsTextForFolder(const QString &projectFolder)
{
    const QString folder = TextRules::withTrailingSlash(projectFolder);
    auto rowsIn = [&folder](const char *fileName) {
        RecordTable table;
        table.loadFromFile(folder + QLatin1String(fileName));
        return table.recordCount();
    };
    const int submitted = rowsIn("submitted.xml");
    const int listed = rowsIn("listed.xml");
    const int bad = rowsIn("errors.xml");
    return projectStatisticsText(submitted, listed, bad);
}
