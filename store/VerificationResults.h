#pragma once
// verification.xml in a project folder: the latest listing check of each directory, one row per
// directory with the date it was checked. A data packet like the project's other files.
#include "RecordTable.h"

#include <QDate>
#include <QString>

namespace VerificationResults {

inline const QString fileName = QStringLiteral("verification.xml");

// directory_url, result (live / notFound / error), found_on_url, anchor_text, rel, reason, date.
QList<FieldDef> columns();

struct Row
{
    QString directoryUrl;
    QString result;
    QString foundOnUrl;
    QString anchorText;
    QString rel;
    QString reason;
    QDate date;
};

// The project's results; an empty table with the columns when the file does not exist yet.
// Throws the packet's message when the file is damaged.
void load(RecordTable &table, const QString &projectFolder);

// Replaces the directory's row (or adds one) with the new check.
void upsert(RecordTable &table, const Row &row);

// Keeps new checks: upserts the rows into `table` and, holding the project folder's lock, into
// verification.xml as it is on disk now, which is saved; `table` then holds what was saved. The
// checks another run kept meanwhile stay. Without a project folder it throws the "No Project
// Selected!" text and changes nothing.
void keep(RecordTable &table, const QList<Row> &rows, const QString &projectFolder);

} // namespace VerificationResults
