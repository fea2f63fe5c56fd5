#include "ProjectStatistics.h"

QString projectStatisticsText(int submitted, int listed, int bad)
{
    const qint64 total = qint64(submitted) + listed + bad;
    return QStringLiteral(" Submitted: %1  Listed: %2  Bad: %3  Total processed: %4")
        .arg(submitted)
        .arg(listed)
        .arg(bad)
        .arg(total);
}
