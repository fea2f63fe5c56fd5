#pragma once
// Batch work on the directory table used to prepare the database: dropping the directories
// marked bad, counting the ones that need a log-in, and the record view of one directory.
#include "RecordTable.h"

#include <QStringList>

namespace DirectoryMaintenance {

// Deletes every record whose "BAD" mark (ReciprocialRequired) is true, walking from the first
// record; a record without a value counts as not marked. Returns how many it deleted. The file
// is not saved here.
int deleteBadSites(RecordTable &directories);

// Counts the records whose LoginRequired is true, visiting records 1 to the record count; the
// last record is current afterwards.
int countLoginRequired(RecordTable &directories);

// The record view of the current record: for each column in column order, a line with the
// column's name followed by ":", then a line with its value as text.
QStringList recordLines(RecordTable &directories);

} // namespace DirectoryMaintenance
