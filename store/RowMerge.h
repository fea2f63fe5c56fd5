#pragma once
// Saving a table that was edited while the file it came from may have changed on disk: the
// changes made here since the table was read are applied, row by row, to what the file holds
// now. Rows are known by a key column (a directory's URL); the n-th row with one key matches
// the n-th row with that key on the other side.
#include "QuorvaneError.h"
#include "RecordTable.h"

// One row was changed here and changed (or removed) in the file as well, or the file's columns
// are no longer those that were read: nothing is written and the message names the file.
class ChangedOnDisk : public QuorvaneError
{
public:
    using QuorvaneError::QuorvaneError;
};

namespace RowMerge {

// Applies to `onDisk` what `edited` changed since `asRead`: a row removed here goes (when the file
// still holds it as it was read), a row changed here takes this side's values, a row added here
// is appended; every other row keeps the file's version, rows the file gained stay. `fileName`
// names the file in the message. Throws ChangedOnDisk, leaving `onDisk` as it was, when a row
// changed on both sides differently, or changed on one side and was removed on the other.
void applyChanges(const RecordTable &asRead, const RecordTable &edited, RecordTable &onDisk,
                  const QString &keyColumn, const QString &fileName);

// True when the two tables hold the same rows with the same values, in the same order.
bool sameRows(const RecordTable &a, const RecordTable &b);

} // namespace RowMerge
