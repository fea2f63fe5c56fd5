// Line handling of plain text (decoding, then splitting into lines at any break style), the
// base of every one-address-per-line list the program reads. Lines never hold a break, joining
// them gives the text back, and a line that fits Windows-1252 survives encoding and decoding.
// The queue export and reading its lines back have a target of their own (fuzz_queuelines).
#include "FuzzChecks.h"
#include "PlainTextFile.h"
#include "TextEncoding.h"

#include <QStringList>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString text = PlainTextFile::withCrLfBreaks(textencoding::decodeText(bytes));
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    for (const QString &line : lines) {
        fuzzchecks::require(!line.contains(u'\r') && !line.contains(u'\n'), "a line holds a break");
        if (textencoding::fitsWindows1252(line)) {
            const QByteArray encoded = textencoding::encodeWindows1252(line);
            fuzzchecks::require(textencoding::decodeWindows1252(encoded) == line,
                                "Windows-1252 round trip lost a character");
        }
    }
    fuzzchecks::require(lines.join(QStringLiteral("\r\n")) == text, "lines do not join back");
    return 0;
}
