#include "DataPacket.h"

#include "QuorvaneError.h"
#include "RecordTable.h"
#include "TextEncoding.h"

#include <QStringDecoder>
#include <array>
#include <cstring>
#include <string_view>
#include <pugixml.hpp>

namespace datapacket {

namespace {

enum class Bytes { Windows1252, Utf8 };

// The packet text as bytes pugixml can split (Windows-1252 or UTF-8) and how to decode them.
struct Source
{
    QByteArray bytes;
    Bytes kind = Bytes::Windows1252;
};

QByteArray declaredEncoding(const QByteArray &bytes)
{
    if (!bytes.startsWith("<?xml"))
        return {};
    const qsizetype end = bytes.indexOf("?>");
    if (end < 0)
        return {};
    const QByteArray declaration = bytes.left(end);
    const qsizetype at = declaration.indexOf("encoding");
    if (at < 0)
        return {};
    qsizetype open = at + 8;
    while (open < declaration.size() && declaration[open] != '"' && declaration[open] != '\'')
        ++open;
    if (open >= declaration.size())
        return {};
    const qsizetype close = declaration.indexOf(declaration[open], open + 1);
    if (close < 0)
        return {};
    return declaration.mid(open + 1, close - open - 1).trimmed().toLower();
}

Source prepare(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return {bytes.mid(3), Bytes::Utf8};
    if (const auto bom = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*bom);
        return {QString(decoder.decode(bytes)).toUtf8(), Bytes::Utf8};
    }
    const QByteArray name = declaredEncoding(bytes);
    if (name.isEmpty() || name == "windows-1252" || name == "cp1252" || name == "x-cp1252")
        return {bytes, Bytes::Windows1252};
    if (name == "utf-8" || name == "utf8")
        return {bytes, Bytes::Utf8};
    QStringDecoder decoder(name.constData());
    if (!decoder.isValid())
        return {bytes, Bytes::Windows1252};
    return {QString(decoder.decode(bytes)).toUtf8(), Bytes::Utf8};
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
        const QByteArray digits(name.data() + (hex ? 2 : 1), qsizetype(name.size()) - (hex ? 2 : 1));
        const uint codePoint = digits.toUInt(&ok, hex ? 16 : 10);
        if (!ok || digits.isEmpty() || codePoint > 0x10FFFF)
            return 0;
        appendCodePoint(out, char32_t(codePoint));
    } else {
        return 0;
    }
    return end + 1;
}

QString decodeValue(const char *s, size_t n, Bytes kind)
{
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
        if (kind == Bytes::Utf8)
            out += QString::fromUtf8(s + i, qsizetype(run - i));
        else
            out += textencoding::decodeWindows1252(QByteArrayView(s + i, qsizetype(run - i)));
        i = run;
    }
    return out;
}

QString decodeValue(const char *s, Bytes kind)
{
    return decodeValue(s, std::strlen(s), kind);
}

// Byte classes for scanning ROW values: 0 plain, 1 end of value, 2 needs a closer look.
constexpr std::array<unsigned char, 256> makeByteClasses(bool highBytesPlain)
{
    std::array<unsigned char, 256> classes{};
    for (int b = 1; b < 0x20; ++b)
        classes[b] = 2;
    for (unsigned char b : {'<', '>', '"', '\'', '\\', '&'})
        classes[b] = 2;
    for (int b = 0x80; b < 0x100; ++b)
        classes[b] = highBytesPlain ? 0 : 2;
    classes[0] = 1;
    return classes;
}
constexpr std::array<unsigned char, 256> kWindows1252Classes = makeByteClasses(true);
constexpr std::array<unsigned char, 256> kUtf8Classes = makeByteClasses(false);

// Length of the escape at s[0] == '&' when it is one appendEscaped writes, else 0.
size_t canonicalEscapeLength(const char *s)
{
    static constexpr std::string_view escapes[] = {"&amp;",  "&lt;",   "&gt;",   "&quot;", "&apos;",
                                                   "&#013;", "&#010;", "&#009;", "&#092;"};
    for (std::string_view escape : escapes) {
        if (std::strncmp(s, escape.data(), escape.size()) == 0)
            return escape.size();
    }
    return 0;
}

// Measures a ROW value and tells whether its bytes already are in stored form (the form
// appendEscaped writes), which is the case for nearly every value of a Windows-1252 packet.
bool scanValue(const char *s, Bytes kind, size_t &length)
{
    const auto &classes = kind == Bytes::Utf8 ? kUtf8Classes : kWindows1252Classes;
    bool canonical = true;
    size_t i = 0;
    for (;;) {
        const unsigned char cls = classes[static_cast<unsigned char>(s[i])];
        if (cls == 0) {
            ++i;
            continue;
        }
        if (cls == 1)
            break;
        const size_t escape = s[i] == '&' ? canonicalEscapeLength(s + i) : 0;
        if (escape == 0) {
            canonical = false;
            ++i;
        } else {
            i += escape;
        }
    }
    length = i;
    return canonical;
}

FieldType typeOf(const QString &fieldtype)
{
    if (fieldtype == u"string")
        return FieldType::String;
    if (fieldtype == u"i4")
        return FieldType::Integer;
    if (fieldtype == u"date")
        return FieldType::Date;
    if (fieldtype == u"boolean")
        return FieldType::Boolean;
    return FieldType::Other;
}

struct Columns
{
    QList<FieldDef> defs;
    std::vector<QByteArray> rawNames; // attrname as it appears in ROW attributes
};

Columns readFields(const pugi::xml_node &fields, Bytes kind)
{
    Columns columns;
    for (pugi::xml_node node = fields.child("FIELD"); node; node = node.next_sibling("FIELD")) {
        FieldDef def;
        for (pugi::xml_attribute attr = node.first_attribute(); attr; attr = attr.next_attribute()) {
            const char *name = attr.name();
            if (std::strcmp(name, "attrname") == 0) {
                def.name = decodeValue(attr.value(), kind);
                columns.rawNames.emplace_back(attr.value());
            } else if (std::strcmp(name, "fieldtype") == 0) {
                def.typeName = decodeValue(attr.value(), kind);
            } else if (std::strcmp(name, "WIDTH") == 0) {
                def.width = QByteArray(attr.value()).trimmed().toInt();
            } else {
                def.extraAttributes.append(
                    {decodeValue(name, kind), decodeValue(attr.value(), kind)});
            }
        }
        if (columns.rawNames.size() < size_t(columns.defs.size()) + 1)
            columns.rawNames.emplace_back(); // FIELD without attrname
        def.type = typeOf(def.typeName);
        if (def.type != FieldType::Other)
            def.typeName.clear();
        columns.defs.append(def);
    }
    return columns;
}

struct RawRow
{
    PackedRow row;
    int rowState = 0;
};

std::vector<RawRow> readRows(const pugi::xml_node &rowData, const Columns &columns, Bytes kind)
{
    const size_t count = columns.rawNames.size();
    std::vector<RawRow> rows;
    std::vector<PackedRow::Span> spans(count);
    std::vector<QByteArray> rewritten; // values whose bytes had to be brought to stored form
    size_t hint = 0;
    for (pugi::xml_node node = rowData.child("ROW"); node; node = node.next_sibling("ROW")) {
        RawRow row;
        std::fill(spans.begin(), spans.end(), PackedRow::Span());
        rewritten.clear();
        for (pugi::xml_attribute attr = node.first_attribute(); attr; attr = attr.next_attribute()) {
            const char *name = attr.name();
            if (std::strcmp(name, "RowState") == 0) {
                row.rowState = std::atoi(attr.value());
                continue;
            }
            // Attributes usually follow the column order: start looking after the last match.
            size_t column = count;
            for (size_t k = 0; k < count; ++k) {
                const size_t c = (hint + k) % count;
                if (std::strcmp(columns.rawNames[c].constData(), name) == 0) {
                    column = c;
                    break;
                }
            }
            if (column == count) {
                const QString decoded = decodeValue(name, kind);
                for (size_t c = 0; c < count && column == count; ++c) {
                    if (columns.defs[qsizetype(c)].name == decoded)
                        column = c;
                }
                if (column == count)
                    continue; // not a column of this packet
            }
            hint = column + 1;
            const char *value = attr.value();
            size_t length = 0;
            if (scanValue(value, kind, length)) {
                spans[column] = PackedRow::Span{value, qsizetype(length), false};
            } else {
                rewritten.push_back(escaped(decodeValue(value, length, kind)));
                spans[column] = PackedRow::Span{rewritten.back().constData(),
                                                rewritten.back().size(), false};
            }
        }
        row.row = PackedRow(spans);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<int> changeLogNumbers(const QString &text)
{
    std::vector<int> numbers;
    for (const QString &part : text.split(u' ', Qt::SkipEmptyParts))
        numbers.push_back(part.toInt());
    return numbers;
}

// Links row versions into chains (a modify entry "e b 8" makes row e the next version of row b)
// and maps the log onto them.
void buildChains(std::vector<RawRow> rows, const std::vector<int> &log,
                 std::vector<RecordTable::Chain> &chains, std::vector<RecordTable::LogEntry> &entries)
{
    const int n = int(rows.size());
    std::vector<int> next(size_t(n), -1);
    std::vector<bool> hasPrevious(size_t(n), false);
    for (size_t i = 0; i + 2 < log.size(); i += 3) {
        const int entry = log[i] - 1, base = log[i + 1] - 1, kind = log[i + 2];
        if (kind != RecordTable::LogModify || entry < 0 || entry >= n || base < 0 || base >= n ||
            entry == base || next[size_t(base)] >= 0 || hasPrevious[size_t(entry)])
            continue;
        next[size_t(base)] = entry;
        hasPrevious[size_t(entry)] = true;
    }
    std::vector<std::pair<int, int>> where(size_t(n), {-1, -1});
    auto follow = [&](int start) {
        RecordTable::Chain chain;
        std::vector<RecordTable::Version> versions;
        for (int p = start; p >= 0 && where[size_t(p)].first < 0; p = next[size_t(p)]) {
            where[size_t(p)] = {int(chains.size()), int(versions.size())};
            versions.push_back(
                RecordTable::Version{std::move(rows[size_t(p)].row), rows[size_t(p)].rowState});
        }
        chain.latest = std::move(versions.back());
        versions.pop_back();
        chain.earlier = std::move(versions);
        chains.push_back(std::move(chain));
    };
    chains.reserve(size_t(n));
    for (int p = 0; p < n; ++p) {
        if (!hasPrevious[size_t(p)])
            follow(p);
    }
    for (int p = 0; p < n; ++p) { // rows caught in a loop of links
        if (where[size_t(p)].first < 0)
            follow(p);
    }
    for (size_t i = 0; i + 2 < log.size(); i += 3) {
        const int entry = log[i] - 1, kind = log[i + 2];
        if (entry < 0 || entry >= n)
            continue;
        if (kind != RecordTable::LogInsert && kind != RecordTable::LogModify &&
            kind != RecordTable::LogDelete)
            continue;
        const auto [chain, version] = where[size_t(entry)];
        entries.push_back({chain, version, RecordTable::LogKind(kind)});
    }
}

} // namespace

QString decodeStored(QByteArrayView raw)
{
    return decodeValue(raw.data(), size_t(raw.size()), Bytes::Windows1252);
}

void read(RecordTable &table, const QByteArray &bytes, const QString &nameForErrors)
{
    const Source source = prepare(bytes);
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(
        source.bytes.constData(), size_t(source.bytes.size()), pugi::parse_minimal,
        pugi::encoding_utf8);
    const pugi::xml_node packet = doc.child("DATAPACKET");
    const pugi::xml_node meta = packet.child("METADATA");
    if (!meta)
        throw QuorvaneError(QStringLiteral("Datapacket contains no meta data."));
    if (!parsed) {
        // A cut-off or damaged file must not load as a shorter table that a later save would
        // make permanent.
        throw QuorvaneError(QStringLiteral("Datapacket \"%1\" is damaged: %2 (byte %3).")
                                .arg(nameForErrors, QString::fromUtf8(parsed.description()))
                                .arg(parsed.offset));
    }

    const Columns columns = readFields(meta.child("FIELDS"), source.kind);
    QList<QPair<QString, QString>> params;
    QString changeLog;
    for (pugi::xml_attribute attr = meta.child("PARAMS").first_attribute(); attr;
         attr = attr.next_attribute()) {
        if (std::strcmp(attr.name(), "CHANGE_LOG") == 0)
            changeLog = decodeValue(attr.value(), source.kind);
        else
            params.append({decodeValue(attr.name(), source.kind),
                           decodeValue(attr.value(), source.kind)});
    }

    std::vector<RecordTable::Chain> chains;
    std::vector<RecordTable::LogEntry> log;
    buildChains(readRows(packet.child("ROWDATA"), columns, source.kind),
                changeLogNumbers(changeLog), chains, log);
    table.setContent(columns.defs, std::move(chains), std::move(log), params);
}

} // namespace datapacket
