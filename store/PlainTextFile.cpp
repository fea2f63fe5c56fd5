#include "PlainTextFile.h"

#include "AtomicFile.h"
#include "TextEncoding.h"

namespace PlainTextFile {

QString withCrLfBreaks(const QString &text)
{
    QString out;
    out.reserve(text.size() + text.size() / 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r')) {
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            out += QLatin1String("\r\n");
        } else if (c == QLatin1Char('\n')) {
            out += QLatin1String("\r\n");
        } else {
            out += c;
        }
    }
    return out;
}

QString read(const QString &path)
{
    return withCrLfBreaks(textencoding::decodeText(atomicfile::readWholeFile(path)));
}

QByteArray encode(const QString &content)
{
    QByteArray bytes = textencoding::encodeText(content);
    // Some Windows-1252 byte runs are also valid UTF-8 ("Ã©" is the UTF-8 of "é") and would read
    // back as other text; such a text is written as UTF-8, which reads back exactly.
    if (textencoding::decodeText(bytes) != content) {
        bytes = content.toUtf8();
        // Reading drops one leading byte-order mark; a text that starts with that character
        // keeps it only behind a mark of its own.
        if (content.startsWith(QChar(0xFEFF)))
            bytes.prepend("\xEF\xBB\xBF");
    }
    return bytes;
}

void write(const QString &path, const QString &text)
{
    atomicfile::writeFileAtomically(path, encode(withCrLfBreaks(text)));
}

} // namespace PlainTextFile
