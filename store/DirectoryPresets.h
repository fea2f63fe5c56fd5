#pragma once
// Directory-script presets: the whole field mapping of a well-known directory script ("phpLD +
// q", "phpLD + search", "cpLinks", "ADP"), written into the current directory record in one
// step, with its submission page and a few fixed column values. Columns are addressed by their
// fixed position in the directory table (DirectoryDatabase::Position).
#include "RecordTable.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace DirectoryPresets {

// One column write of a preset.
struct ColumnWrite
{
    enum Kind {
        Text,            // `text` as it stands
        Boolean,         // `flag`
        DirectoryAddress // the directory's address (the active tab's caption) followed by `text`
    };
    int position = 0;
    Kind kind = Text;
    QString text;
    bool flag = false;
};

struct Preset
{
    QString caption;           // the role menu item's caption, e.g. "phpLD + q"
    QList<ColumnWrite> writes; // in the order of writing
};

// The four presets, in the role menu's order.
const QList<Preset> &all();
QStringList captions();
// The preset of that caption, or none.
const Preset *find(const QString &caption);

// Writes the preset into the table's current record and posts it; directoryAddress stands for
// the directory (the active tab's caption). The file is not saved. Does nothing on a table
// without rows (there is no current record to write into). Throws QuorvaneError when the table
// lacks a column position the preset writes; the record is then left as it was.
void apply(RecordTable &table, const Preset &preset, const QString &directoryAddress);

} // namespace DirectoryPresets
