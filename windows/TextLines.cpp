#include "TextLines.h"

#include "PlainTextFile.h"
#include "RecordTable.h"

#include <QFileDialog>

namespace TextLines {

QStringList splitLines(const QString &text)
{
    QStringList lines = PlainTextFile::withCrLfBreaks(text).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QStringList readLines(const QString &path)
{
    return splitLines(PlainTextFile::read(path));
}

QString cutToColumn(const RecordTable &table, const QString &column, const QString &text)
{
    const int index = table.columnIndex(column);
    if (index < 0)
        return text;
    return table.columns().at(index).cutToWidth(text);
}

QString askOpenFile(QWidget *parent)
{
    QFileDialog dialog(parent);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace TextLines
