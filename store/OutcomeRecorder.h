#pragma once
// Recording what came of a directory: the upsert of its row in one of the project's result files
// ("Submitted", "Listed", "Bad Site"), the queue update that follows, and the two flags that the
// hidden buttons set in the directory database itself.
#include "ProjectStore.h"
#include "RecordTable.h"

#include <QDate>
#include <QString>

enum class Outcome { Submitted, Listed, BadSite };

namespace OutcomeRecorder {

// The result file an outcome writes: submitted.xml, listed.xml or errors.xml.
QString resultFileName(Outcome outcome);
// The project table an outcome writes (cdsSubmittted, cdsListed or cdsErrors).
RecordTable &resultTable(ProjectData &project, Outcome outcome);

// What the outcome buttons know about the directory of the active tab.
struct DirectoryOutcome
{
    QString tabCaption;   // the directory's URL
    QString rank;         // the directory record's PR, as text
    QString shownAddress; // the address edit's text
    QDate today;
};

// Looks up the first row whose address equals the caption (exact, case-sensitive), inserts one
// when there is none, writes the outcome's fields in their order and posts the row; then, holding
// the project folder's lock, does the same to the result file as it is on disk now and saves it,
// and the table becomes what was saved (with rows others recorded meanwhile). A failed save
// throws the file's failure text; the posted row stays in memory. Without a project folder it
// throws the "No Project Selected!" text and changes nothing.
void recordOutcome(ProjectData &project, const QString &projectFolder, Outcome outcome,
                   const DirectoryOutcome &directory);

// After a saved outcome: deletes the first queue row whose URL equals the caption (if any) and
// returns the new queue caption "Directories (N)".
QString removeFromQueue(RecordTable &queue, const QString &tabCaption);

// "BAD" / "Login Required": sets the flag column of the directory with that URL in
// programFolder + "dBase.xml" as it is on disk now (DirectoryDatabase::setFlagOf); `directories`
// then holds what was saved. A directory the file does not hold is refused; a failed save throws.
// Either way the table in memory stays as it was.
void setDirectoryFlag(RecordTable &directories, const QString &directoryUrl,
                      const QString &flagColumn, const QString &programFolder);

// The statistics message of a project's result tables.
QString statisticsText(const ProjectData &project);

} // namespace OutcomeRecorder
