// The queue's plain-text export and reading such a list back. Any bytes are read as a list file
// of "URL , PR" lines; its rows go into a queue with the directory database's address and rank
// columns, the queue is exported as list.csv, and the export, read again, holds one line per
// row: the stored address, " , ", the rank. Nothing a row holds may change its line count or
// its text on the way.
#include "DirectoryDatabase.h"
#include "FuzzChecks.h"
#include "PlainTextFile.h"
#include "QueueRules.h"
#include "RecordTable.h"
#include "TextEncoding.h"

#include <QStringList>
#include <cstddef>
#include <cstdint>

using namespace Qt::StringLiterals;

namespace {

// The lines of a text as the program reads a list: any break style, no line after a final
// break.
QStringList listLines(const QString &text)
{
    QStringList lines = PlainTextFile::withCrLfBreaks(text).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

RecordTable makeQueue()
{
    return RecordTable({FieldDef(QStringLiteral("URL"), FieldType::String, 1024),
                        FieldDef(QStringLiteral("Title"), FieldType::String, 256),
                        FieldDef(QStringLiteral("PR"), FieldType::Integer)});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    RecordTable queue = makeQueue();
    for (const QString &line : listLines(textencoding::decodeText(bytes))) {
        const qsizetype comma = line.lastIndexOf(QStringLiteral(" , "));
        const QString url = comma < 0 ? line : line.left(comma);
        bool isNumber = false;
        const int rank = comma < 0 ? 0 : line.mid(comma + 3).toInt(&isNumber);
        queue.appendRecord({url, QVariant(), isNumber ? QVariant(rank) : QVariant()});
    }

    QStringList expected;
    for (int row = 0; row < queue.recordCount(); ++row) {
        expected << queue.rawTextAt(row, DirectoryDatabase::posURL) + QStringLiteral(" , ") +
                        queue.rawTextAt(row, DirectoryDatabase::posPR);
    }
    const QByteArray exported = QueueRules::exportListBytes(queue);
    fuzzchecks::require(exported.isEmpty() == expected.isEmpty(), "an empty export, or not");
    fuzzchecks::require(exported.isEmpty() || exported.endsWith("\r\n"),
                        "the last line has no CR LF");
    if (queue.recordCount() > 0)
        fuzzchecks::require(queue.recNo() == queue.recordCount(), "not left on the last row");
    const QStringList readBack = listLines(textencoding::decodeText(exported));
    fuzzchecks::require(readBack.size() == expected.size(), "the export has another line count",
                        QString::number(readBack.size()) + u" vs "_s +
                            QString::number(expected.size()));
    for (qsizetype i = 0; i < expected.size(); ++i) {
        fuzzchecks::require(readBack[i] == expected[i], "a line changed on its way",
                            expected[i].toHtmlEscaped().left(200));
    }
    return 0;
}
