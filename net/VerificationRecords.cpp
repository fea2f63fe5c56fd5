#include "VerificationRecords.h"

#include "DirectoryDatabase.h"
#include "OutcomeRecorder.h"

namespace VerificationRecords {

VerificationResults::Row rowOf(const VerifyResult &result)
{
    return {result.directoryUrl,
            CheckResults::statusName(result.status),
            result.foundOn.toString(),
            result.anchorText,
            result.rel,
            result.reason,
            result.checked};
}

void keep(RecordTable &table, const QList<VerifyResult> &results, const QString &projectFolder)
{
    QList<VerificationResults::Row> rows;
    for (const VerifyResult &result : results)
        rows.append(rowOf(result));
    VerificationResults::keep(table, rows, projectFolder);
}

QList<VerificationResults::Row> liveNotListed(const RecordTable &results,
                                              const ProjectData &project)
{
    QList<VerificationResults::Row> rows;
    const auto text = [&](int row, const char *column) {
        return results.valueAt(row, results.columnIndex(QString::fromLatin1(column))).toString();
    };
    const RecordTable &listed = project.cdsListed;
    const int listedColumn = listed.columnIndex(QStringLiteral("directory_url"));
    for (int row = 0; row < results.recordCount(); ++row) {
        if (text(row, "result") != CheckResults::statusName(VerifyResult::Status::Live))
            continue;
        const QString directory = text(row, "directory_url");
        bool alreadyListed = false;
        for (int l = 0; listedColumn >= 0 && l < listed.recordCount() && !alreadyListed; ++l)
            alreadyListed = listed.valueAt(l, listedColumn).toString() == directory;
        if (!alreadyListed)
            rows.append(
                {directory, text(row, "result"), text(row, "found_on_url"),
                 text(row, "anchor_text"), text(row, "rel"), text(row, "reason"),
                 results.valueAt(row, results.columnIndex(QStringLiteral("date"))).toDate()});
    }
    return rows;
}

void moveToListed(ProjectData &project, const QString &projectFolder, RecordTable &directories,
                  const QList<VerificationResults::Row> &rows, const QDate &today)
{
    for (const VerificationResults::Row &row : rows) {
        OutcomeRecorder::DirectoryOutcome directory;
        directory.tabCaption = row.directoryUrl;
        directory.shownAddress = row.foundOnUrl;
        directory.today = today;
        if (!directories.isEmpty() &&
            DirectoryDatabase::findByAddress(directories, row.directoryUrl))
            directory.rank = directories.fieldByName(QStringLiteral("PR")).asString();
        OutcomeRecorder::recordOutcome(project, projectFolder, Outcome::Listed, directory);
    }
}

} // namespace VerificationRecords
