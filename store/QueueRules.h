#pragma once
// The directory queue's rules without the window: the exclusion of directories a project has
// already handled, the sort toggle of a grid column, the choice of the row "Next" opens, and the
// plain-text export of the queue.
#include "ProjectStore.h"
#include "RecordTable.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace QueueRules {

inline const QString exportFileName = QStringLiteral("list.csv");
inline const QString freeTabCaption = QStringLiteral("Browser");

// The queue group box caption: "Directories (N)".
QString directoriesCaption(int rowCount);

// Removes from the queue one row per record of the three result tables whose address equals the
// row's URL (exact, case-sensitive, whole value): for each record the first such row left in the
// queue's current order goes. Records naming no queue row are skipped. Progress: "Loading
// Project...", 0 to 100, positions 10, 40, 70 and 90. Returns the new queue caption.
// Costs one pass over each result table and one over the queue per table (hash look-ups).
QString CleearDirectoryList(RecordTable &queue, const RecordTable &cdsSubmittted,
                            const RecordTable &cdsListed, const RecordTable &cdsErrors,
                            const ProjectProgress &progress = {});

// Alternates the table's order on `fieldName` between its "__IdxA" (ascending) and "__IdxD"
// (descending) index, creating the index when missing. False (nothing changed) without a table
// or without such a field.
bool ToggleSortIndex(RecordTable *table, const QString &fieldName);

// "Next", steps 1-2: from the queue's current row, passes over rows whose URL is a tab caption
// and leaves the row to open current. When the queue runs out the last row stays current.
void moveToNextUnopenedRow(RecordTable &queue, const QStringList &tabCaptions);

// "Next", steps 3-4: true when the row opens in the active tab (a free "Browser" tab), false
// when it opens in a new tab.
bool opensInActiveTab(const QString &activeTabCaption);

// The export's lines: per queue row in the current order, "URL , PR". Leaves the queue's
// current row on its last row.
QStringList exportLines(RecordTable &queue);

// The export file: each line and CR LF, in the plain-text encoding of the program.
QByteArray exportListBytes(const QStringList &lines);
QByteArray exportListBytes(RecordTable &queue);

// ExportDirList1Click: writes exportListBytes to programFolder + "list.csv", replacing the file
// in one step. Throws the file's failure text.
void ExportDirList(const QStringList &lines, const QString &programFolder);
void ExportDirList(RecordTable &queue, const QString &programFolder);

} // namespace QueueRules
