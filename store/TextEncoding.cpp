#include "TextEncoding.h"

#include <QStringDecoder>

namespace textencoding {

namespace {

// 0x80..0x9F; the five unassigned bytes map to the C1 control of the same value.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The UTF-16 decoder passes a lone surrogate through without reporting an error; such text
// could not be written back as it was read.
bool hasUnpairedSurrogate(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() &&
            QChar::isLowSurrogate(text[i + 1].unicode())) {
            ++i;
        } else if (QChar::isSurrogate(c)) {
            return true;
        }
    }
    return false;
}

} // namespace

char16_t windows1252ToUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte < 0xA0)
        return kHighControls[byte - 0x80];
    return byte;
}

int unicodeToWindows1252(char32_t codePoint)
{
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return int(codePoint);
    for (int i = 0; i < 32; ++i) {
        if (kHighControls[i] == codePoint)
            return 0x80 + i;
    }
    return -1;
}

QString decodeWindows1252(QByteArrayView bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *dst = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        dst[i] = QChar(windows1252ToUnicode(static_cast<unsigned char>(bytes[i])));
    return out;
}

bool fitsWindows1252(QStringView text)
{
    for (QChar c : text) {
        if (c.unicode() >= 0x80 && unicodeToWindows1252(c.unicode()) < 0)
            return false;
    }
    return true;
}

QByteArray encodeWindows1252(QStringView text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    char *dst = out.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int byte = unicodeToWindows1252(text[i].unicode());
        dst[i] = byte < 0 ? '?' : char(byte);
    }
    return out;
}

QString decodeText(const QByteArray &bytes)
{
    QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF")) {
        view = view.sliced(3);
    } else if (const auto bom = QStringConverter::encodingForData(bytes)) {
        // A UTF-16 or UTF-32 byte-order mark says what the rest is; read as single bytes such a
        // file would turn into every other character a zero.
        QStringDecoder decoder(*bom);
        QString text = decoder.decode(bytes);
        if (!decoder.hasError() && !hasUnpairedSurrogate(text))
            return text;
    }
    // The one mark was dropped above; a second one is text.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8.decode(view);
    if (!utf8.hasError())
        return text;
    return decodeWindows1252(bytes);
}

QByteArray encodeText(const QString &text)
{
    if (fitsWindows1252(text))
        return encodeWindows1252(text);
    return text.toUtf8();
}

} // namespace textencoding
