#pragma once
// One change of a stored table that starts from what is on disk now: the writer holds the lock
// of the file (or of its project folder), reads the file, applies its change, writes it and lets
// go. What another window, another copy of the program or the command line wrote meanwhile is
// kept; only the change itself is this writer's.
#include "RecordTable.h"

#include <functional>

namespace StoredTableUpdate {

using Change = std::function<void(RecordTable &onDisk)>;

// Reads `path` into `onDisk`, or, when there is no such file yet, starts from a copy of
// `whenMissing` (the window's own table, whose change logging the file then follows); runs
// `change` on it and writes it to `path`. The caller holds the lock.
// A file that cannot be read or written throws its message and nothing is written.
void apply(const QString &path, RecordTable &onDisk, const RecordTable &whenMissing,
           const Change &change);

// Makes `inMemory` a copy of `saved` (its change logging as it was) with its
// current row on the row whose `keyColumn` held the same value before, where there is one.
void refreshFrom(RecordTable &inMemory, const RecordTable &saved, const QString &keyColumn);

} // namespace StoredTableUpdate
