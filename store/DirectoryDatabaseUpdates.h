#pragma once
// Writing dBase.xml while other windows, other copies of the program and the command line may
// write it too: every write holds the file's lock and starts from what the file holds now. A
// change of one directory is addressed by the directory's URL, never by a table's current row;
// a whole-table save (the database manager's) merges its changes row by row into the file.
#include "RecordTable.h"

#include <QString>
#include <functional>

namespace DirectoryDatabase {

// Under the file's lock: reads dBase.xml as it is now (or starts from `inMemory` when there is
// no file yet), runs `change` on it and saves it; then `inMemory` becomes what was saved, with
// ranks normalised as the main window keeps them and its current row on the directory it was on.
void updateFile(const QString &path, RecordTable &inMemory,
                const std::function<void(RecordTable &onDisk)> &change);

// One directory's change, as updateFile: `change` runs with the row whose URL is `url` current
// (and edits it). Throws InputRefused naming the directory and the file when the file holds no
// such directory; nothing is written then.
void updateDirectory(const QString &path, RecordTable &inMemory, const QString &url,
                     const std::function<void(RecordTable &onDisk)> &change);

// Sets a flag column of the directory with that URL and saves, as updateDirectory does.
void setFlagOf(const QString &path, RecordTable &inMemory, const QString &url,
               const QString &flagColumn);

// The database manager's "Save Changes": under the file's lock, what `edited` changed since
// `asRead` goes into the file as it is now, row by row (RowMerge: rows not touched here keep the
// file's version). Throws ChangedOnDisk naming the file, and writes nothing, when one row was
// changed on both sides. Afterwards `asRead` holds what was saved.
void saveMerged(const QString &path, RecordTable &asRead, const RecordTable &edited);

// The URL of the directory a page belongs to: the row whose URL, or else whose SubmitLink, is
// the page's address (compared as addresses: scheme and host in any case, a trailing "/"
// ignored); empty when the page belongs to no directory of the table.
QString directoryOfPage(const RecordTable &table, const QString &pageAddress);

} // namespace DirectoryDatabase
