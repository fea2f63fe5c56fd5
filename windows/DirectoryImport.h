#pragma once
// The directory import and "delete all" of the database manager, on its directory table.
#include "ProjectStore.h"

#include <QStringList>

class RecordTable;

namespace DirectoryImport {

// What importing into a table that was never read fails with.
inline const QString closedTableMessage =
    QStringLiteral("Cannot perform this operation on a closed dataset");

// The line as it is imported: every exact, lower-case "http://" removed wherever it stands.
QString withoutHttpPrefix(const QString &line);

// For each line, first to last: removes "http://" (the list gets the changed line back) and
// appends a row (URL = line, position 1 null, PR = 0) unless the URL is present already.
// Throws closedTableMessage, changing nothing, when the table has no columns.
// Progress "Importing Directories ...", one step per line. Returns the number of rows added.
int importLines(QStringList &lines, RecordTable &table, const ProjectProgress &progress = {});

// Deletes every row, one step each ("Deleting Directories ...").
void deleteAll(RecordTable &table, const ProjectProgress &progress = {});

} // namespace DirectoryImport
