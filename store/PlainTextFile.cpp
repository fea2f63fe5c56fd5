#include "PlainTextFile.h"

#include "AtomicFile.h"
#include "File_Tools.h"
#include "QuorvaneError.h"
#include "TextEncoding.h"

#include <QStringDecoder>
#include <algorithm>

namespace PlainTextFile {

namespace {

// Bytes that only a Unicode reading gives their text: valid UTF-8 beyond ASCII, or a
// byte-order mark. Pure ASCII reads the same either way and says nothing.
bool holdsUnicodeText(const QByteArray &bytes)
{
    if (QStringConverter::encodingForData(bytes))
        return true;
    const bool beyondAscii =
        std::any_of(bytes.cbegin(), bytes.cend(), [](char c) { return (c & 0x80) != 0; });
    if (!beyondAscii)
        return false;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    [[maybe_unused]] const QString text = utf8.decode(bytes);
    return !utf8.hasError();
}

// Whether the file that a write replaces was stored as Unicode; a file that is not there or
// cannot be read says nothing.
bool replacesUnicodeFile(const QString &path)
{
    if (!File_Tools::exists(path))
        return false;
    try {
        return holdsUnicodeText(atomicfile::readWholeFile(path));
    } catch (const QuorvaneError &) {
        return false; // the write itself reports what is wrong with the file
    }
}

QByteArray utf8Of(const QString &content)
{
    QByteArray bytes = content.toUtf8();
    // Reading drops one leading byte-order mark; a text that starts with that character
    // keeps it only behind a mark of its own.
    if (content.startsWith(QChar(0xFEFF)))
        bytes.prepend("\xEF\xBB\xBF");
    return bytes;
}

} // namespace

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

QByteArray encode(const QString &content, bool keepUtf8)
{
    if (keepUtf8)
        return utf8Of(content);
    QByteArray bytes = textencoding::encodeText(content);
    // Some Windows-1252 byte runs are also valid UTF-8 ("Ã©" is the UTF-8 of "é") and would read
    // back as other text; such a text is written as UTF-8, which reads back exactly.
    if (textencoding::decodeText(bytes) != content)
        bytes = utf8Of(content);
    return bytes;
}

void write(const QString &path, const QString &text)
{
    const bool keepUtf8 = replacesUnicodeFile(path);
    atomicfile::writeFileAtomically(path, encode(withCrLfBreaks(text), keepUtf8));
}

} // namespace PlainTextFile
