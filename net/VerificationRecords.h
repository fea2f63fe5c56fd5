#pragma once
// Keeping verification results in the project: their rows in verification.xml, and moving the
// Live ones to "Listed" through the outcome recorder, as the "Listed" button records them.
#include "CheckResults.h"
#include "VerificationResults.h"

#include <QList>

class RecordTable;
struct ProjectData;

namespace VerificationRecords {

VerificationResults::Row rowOf(const VerifyResult &result);

// Upserts every result into `table` and into the project's verification.xml as it is on disk now
// (VerificationResults::keep).
void keep(RecordTable &table, const QList<VerifyResult> &results, const QString &projectFolder);

// The Live rows of a results table that the project does not hold as listed yet.
QList<VerificationResults::Row> liveNotListed(const RecordTable &results,
                                              const ProjectData &project);

// Records each row as "Listed": the directory's PR from `directories` (0 when it is not there),
// the page the link was found on as the address, today's date. Each is saved as it is recorded;
// a failed save throws and the rows before it stay recorded.
void moveToListed(ProjectData &project, const QString &projectFolder, RecordTable &directories,
                  const QList<VerificationResults::Row> &rows, const QDate &today);

} // namespace VerificationRecords
