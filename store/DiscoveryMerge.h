#pragma once
// Applying what discovery found to a directory table. Discovery itself writes nothing: its
// results are rows of cells, and this merge is the one step that puts them into a table (the
// caller then saves the table the usual way, e.g. inside DirectoryDatabase::updateFile).
//
// A new address becomes a new row. An address already in the table (compared as addresses:
// scheme, "www.", host case and a trailing slash ignored) gets only its empty cells filled: a
// null or blank text, a null date, a null or false flag. A field mapping the user taught (any
// role column holding a name) is never touched, not even its empty roles.
#include "RecordTable.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

struct DiscoveredDirectory
{
    QString url;                   // the directory's address, as the URL column holds it
    QMap<QString, QVariant> cells; // column name -> value (text, bool or QDate)
};

namespace DiscoveryMerge {

struct Merged
{
    bool added = false;   // a new row was made
    QStringList filled;   // the columns written
    QStringList kept;     // the columns left as they were: they held a value, or a taught mapping
    QStringList noColumn; // the columns the table does not have
};

// The row of `url` becomes current when there is one; false otherwise.
bool findDirectory(RecordTable &table, const QString &url);

// Writes `found` into `table` (and posts the row); `table` must have a URL column.
Merged merge(RecordTable &table, const DiscoveredDirectory &found);

} // namespace DiscoveryMerge
