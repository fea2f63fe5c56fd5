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
        DirectoryAddress // the directory's URL followed by `text` (one slash between them)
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

inline const QString noDirectoryMessage =
    QStringLiteral("The tab \"%1\" shows no directory of the database, so the preset was not "
                   "written. Open the directory from the queue and choose the preset there.");

// Writes the preset into the record of the directory whose URL is `tabAddress` (the active
// tab's directory), which becomes the current record, and posts it. The file is not saved.
// Throws InputRefused (noDirectoryMessage) and writes nothing when no directory has that URL:
// a free tab ("Browser") belongs to none. Throws QuorvaneError when the table lacks a column
// position the preset writes; the record is then left as it was.
void apply(RecordTable &table, const Preset &preset, const QString &tabAddress);

} // namespace DirectoryPresets
