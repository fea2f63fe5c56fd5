#include "PacketEscaping.h"

#include "TextEncoding.h"

#include <array>
#include <string_view>

namespace datapacket {

namespace {

// The escapes written for these characters, and the only escapes a stored value holds besides
// references.
struct FixedEscape
{
    char character;
    std::string_view text;
};
constexpr FixedEscape kFixedEscapes[] = {
    {'<', "&lt;"},    {'>', "&gt;"},    {'&', "&amp;"},   {'\'', "&apos;"}, {'"', "&quot;"},
    {'\r', "&#013;"}, {'\n', "&#010;"}, {'\t', "&#009;"}, {'\\', "&#092;"},
};

// The escape of each ASCII character; empty means "as is".
constexpr std::array<std::string_view, 128> makeAsciiEscapes()
{
    std::array<std::string_view, 128> table{};
    for (const FixedEscape &escape : kFixedEscapes)
        table[static_cast<unsigned char>(escape.character)] = escape.text;
    return table;
}
constexpr std::array<std::string_view, 128> kAsciiEscapes = makeAsciiEscapes();

// Bytes that stand for themselves in a stored value. High bytes do so only in a Windows-1252
// packet; in a UTF-8 one they still need converting.
constexpr std::array<bool, 256> makePlainBytes(bool highBytesPlain)
{
    std::array<bool, 256> plain{};
    for (int b = 0x20; b < 0x80; ++b)
        plain[size_t(b)] = kAsciiEscapes[size_t(b)].empty();
    for (int b = 0x80; b < 0x100; ++b)
        plain[size_t(b)] = highBytesPlain;
    return plain;
}
constexpr std::array<bool, 256> kPlainInWindows1252 = makePlainBytes(true);
constexpr std::array<bool, 256> kPlainInUtf8 = makePlainBytes(false);

void appendReference(QByteArray &out, char32_t codePoint)
{
    out += "&#";
    out += QByteArray::number(uint(codePoint));
    out += ';';
}

void appendCodePoint(QString &out, char32_t codePoint)
{
    if (QChar::requiresSurrogates(codePoint)) {
        out += QChar(QChar::highSurrogate(codePoint));
        out += QChar(QChar::lowSurrogate(codePoint));
    } else {
        out += QChar(char16_t(codePoint));
    }
}

// Decodes the entity at s[0] == '&'; returns the number of bytes used, 0 when it is none.
size_t decodeEntity(const char *s, size_t n, QString &out)
{
    size_t end = 1;
    while (end < n && end < 12 && s[end] != ';')
        ++end;
    if (end >= n || s[end] != ';')
        return 0;
    const std::string_view name(s + 1, end - 1);
    if (name == "lt")
        out += u'<';
    else if (name == "gt")
        out += u'>';
    else if (name == "amp")
        out += u'&';
    else if (name == "apos")
        out += u'\'';
    else if (name == "quot")
        out += u'"';
    else if (name.size() >= 2 && name[0] == '#') {
        const bool hex = name[1] == 'x' || name[1] == 'X';
        bool ok = false;
        const QByteArray digits(name.data() + (hex ? 2 : 1),
                                qsizetype(name.size()) - (hex ? 2 : 1));
        const uint codePoint = digits.toUInt(&ok, hex ? 16 : 10);
        if (!ok || digits.isEmpty() || codePoint > 0x10FFFF)
            return 0;
        appendCodePoint(out, char32_t(codePoint));
    } else {
        return 0;
    }
    return end + 1;
}

// Length of the escape at text[0] == '&' when it is one of the fixed escapes, else 0.
size_t fixedEscapeLength(std::string_view text)
{
    for (const FixedEscape &escape : kFixedEscapes) {
        if (text.starts_with(escape.text))
            return escape.text.size();
    }
    return 0;
}

} // namespace

void appendEscaped(QByteArray &out, QStringView text)
{
    const qsizetype n = text.size();
    const QChar *chars = text.data();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = chars[i].unicode();
        if (c < 0x80) {
            if (const std::string_view escape = kAsciiEscapes[c]; !escape.empty())
                out.append(escape.data(), qsizetype(escape.size()));
            else if (c < 0x20)
                appendReference(out, c);
            else
                out += char(c);
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < n &&
            QChar::isLowSurrogate(chars[i + 1].unicode())) {
            appendReference(out, QChar::surrogateToUcs4(c, chars[i + 1].unicode()));
            ++i;
            continue;
        }
        const int byte = textencoding::unicodeToWindows1252(c);
        if (byte >= 0)
            out += char(byte);
        else
            appendReference(out, c);
    }
}

QByteArray escaped(QStringView text)
{
    QByteArray out;
    out.reserve(text.size());
    appendEscaped(out, text);
    return out;
}

QString unescaped(QByteArrayView raw, PacketEncoding encoding)
{
    const char *s = raw.data();
    const size_t n = size_t(raw.size());
    size_t plain = 0;
    while (plain < n && s[plain] != '&' && static_cast<unsigned char>(s[plain]) < 0x80)
        ++plain;
    if (plain == n)
        return QString::fromLatin1(s, qsizetype(n));

    QString out;
    out.reserve(qsizetype(n));
    out += QLatin1StringView(s, qsizetype(plain));
    size_t i = plain;
    while (i < n) {
        if (s[i] == '&') {
            const size_t used = decodeEntity(s + i, n - i, out);
            if (used == 0) {
                out += u'&';
                ++i;
            } else {
                i += used;
            }
            continue;
        }
        size_t run = i;
        while (run < n && s[run] != '&')
            ++run;
        if (encoding == PacketEncoding::Utf8)
            out += QString::fromUtf8(s + i, qsizetype(run - i));
        else
            out += textencoding::decodeWindows1252(QByteArrayView(s + i, qsizetype(run - i)));
        i = run;
    }
    return out;
}

QString decodeStored(QByteArrayView raw)
{
    return unescaped(raw, PacketEncoding::Windows1252);
}

bool isStoredForm(QByteArrayView raw, PacketEncoding encoding)
{
    const auto &plain = encoding == PacketEncoding::Utf8 ? kPlainInUtf8 : kPlainInWindows1252;
    const std::string_view value(raw.data(), size_t(raw.size()));
    for (size_t i = 0; i < value.size();) {
        if (plain[static_cast<unsigned char>(value[i])]) {
            ++i;
            continue;
        }
        const size_t escape = value[i] == '&' ? fixedEscapeLength(value.substr(i)) : 0;
        if (escape == 0)
            return false; // a zero byte too, which a value must not end at silently
        i += escape;
    }
    return true;
}

} // namespace datapacket
