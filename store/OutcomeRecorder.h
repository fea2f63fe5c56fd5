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
// when there is none, writes the outcome's fields in their order, posts the row and saves the
// table to projectFolder + the result file, replacing it. A failed save throws the file's
// failure text; the posted row stays in memory. Without a project folder it throws the
// "No Project Selected!" text and changes nothing.
void recordOutcome(ProjectData &project, const QString &projectFolder, Outcome outcome,
                   const DirectoryOutcome &directory);

// After a saved outcome: deletes the first queue row whose URL equals the caption (if any) and
// returns the new queue caption "Directories (N)".
QString removeFromQueue(RecordTable &queue, const QString &tabCaption);

// "BAD" / "Login Required": sets the flag column on the directory table's current record and
// saves the whole table to programFolder + "dBase.xml". A failed save throws; the flag stays set.
void setDirectoryFlag(RecordTable &directories, const QString &flagColumn,
                      const QString &programFolder);

// The statistics message of a project's result tables.
QString statisticsText(const ProjectData &project);

} // namespace OutcomeRecorder
