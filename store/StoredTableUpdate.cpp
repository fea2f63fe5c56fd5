#include "StoredTableUpdate.h"

#include <QFileInfo>

namespace StoredTableUpdate {

void apply(const QString &path, RecordTable &onDisk, const RecordTable &whenMissing,
           const Change &change)
{
    if (QFileInfo::exists(path))
        onDisk.loadFromFile(path);
    else
        onDisk.copyFrom(whenMissing);
    // The file keeps a change log only where the window's own table keeps one.
    if (!whenMissing.logChanges())
        onDisk.setLogChanges(false);
    change(onDisk);
    onDisk.saveToFile(path);
}

void refreshFrom(RecordTable &inMemory, const RecordTable &saved, const QString &keyColumn)
{
    QString currentKey;
    const int key = inMemory.columnIndex(keyColumn);
    const bool hadCurrent = key >= 0 && !inMemory.isEmpty();
    if (hadCurrent)
        currentKey = inMemory.rawTextAt(inMemory.recNo() - 1, key);
    if (inMemory.state() != RecordTable::State::Browse)
        inMemory.cancel();
    inMemory.copyFrom(saved);
    if (hadCurrent && inMemory.columnIndex(keyColumn) >= 0)
        inMemory.locate(keyColumn, currentKey);
}

} // namespace StoredTableUpdate
