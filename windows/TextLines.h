#pragma once
// Text files the user imports, one value per line, and the small text rules the windows share.
#include <QString>
#include <QStringList>

class QWidget;
class RecordTable;

namespace TextLines {

// The lines of a text (any line-break style), as a text box holds them: a break after the last
// line adds no empty line.
QStringList splitLines(const QString &text);

// Reads a file's lines (UTF-8 or Windows-1252). Throws "Cannot open file "<path>". <reason>".
QStringList readLines(const QString &path);

// The text as a string column stores it: cut to the column's width.
QString cutToColumn(const RecordTable &table, const QString &column, const QString &text);

// Asks for an existing file with the standard open-file dialog; empty when cancelled.
QString askOpenFile(QWidget *parent);

} // namespace TextLines
