#include "DataPacket.h"

#include "DataPacketRowScanner.h"
#include "PacketEscaping.h"
#include "PacketValueCheck.h"
#include "QuorvaneError.h"
#include "RecordTable.h"

#include <QHash>
#include <QSet>
#include <QStringDecoder>
#include <cstring>
#include <optional>
#include <pugixml.hpp>
#include <string_view>
#include <unordered_map>

namespace datapacket {

namespace {

// The packet text as bytes pugixml can split (Windows-1252 or UTF-8) and how to decode them.
struct Source
{
    QByteArray bytes;
    PacketEncoding kind = PacketEncoding::Windows1252;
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

[[noreturn]] void failDamaged(const QString &nameForErrors, const QString &what)
{
    throw QuorvaneError(
        QStringLiteral("Datapacket \"%1\" is damaged: %2.").arg(nameForErrors, what));
}

Source prepare(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return {bytes.mid(3), PacketEncoding::Utf8};
    // A byte-order mark, or a UTF-16/32 file without one: it starts with '<', whose zero
    // bytes give the encoding away.
    if (const auto bom = QStringConverter::encodingForData(bytes, u'<')) {
        QStringDecoder decoder(*bom);
        return {QString(decoder.decode(bytes)).toUtf8(), PacketEncoding::Utf8};
    }
    const QByteArray name = declaredEncoding(bytes);
    if (name.isEmpty() || name == "windows-1252" || name == "cp1252" || name == "x-cp1252")
        return {bytes, PacketEncoding::Windows1252};
    if (name == "utf-8" || name == "utf8")
        return {bytes, PacketEncoding::Utf8};
    QStringDecoder decoder(name.constData());
    if (!decoder.isValid())
        return {bytes, PacketEncoding::Windows1252};
    return {QString(decoder.decode(bytes)).toUtf8(), PacketEncoding::Utf8};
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

// The names a FIELD makes us write as attribute names: the column's (on every ROW) and those
// of the attributes we keep without knowing them.
QStringList namesToWrite(const FieldDef &def)
{
    QStringList names{def.name};
    for (const auto &attribute : def.extraAttributes)
        names.append(attribute.first);
    return names;
}

// XML allows an attribute once per element; the parser does not check that, so we do
// where a second value would silently win or shift columns.
Columns readFields(const pugi::xml_node &fields, PacketEncoding kind, const QString &nameForErrors)
{
    Columns columns;
    QSet<QString> names;
    for (pugi::xml_node node = fields.child("FIELD"); node; node = node.next_sibling("FIELD")) {
        FieldDef def;
        QSet<QByteArray> seen;
        for (pugi::xml_attribute attr = node.first_attribute(); attr;
             attr = attr.next_attribute()) {
            const char *name = attr.name();
            if (seen.contains(QByteArray(name))) {
                failDamaged(nameForErrors,
                            QStringLiteral("attribute '%1' appears twice in FIELD %2")
                                .arg(unescaped(name, kind))
                                .arg(columns.defs.size() + 1));
            }
            seen.insert(QByteArray(name));
            if (std::strcmp(name, "attrname") == 0) {
                def.name = unescaped(attr.value(), kind);
                columns.rawNames.emplace_back(attr.value());
            } else if (std::strcmp(name, "fieldtype") == 0) {
                def.typeName = unescaped(attr.value(), kind);
            } else if (std::strcmp(name, "WIDTH") == 0) {
                def.width = QByteArray(attr.value()).trimmed().toInt();
            } else {
                def.extraAttributes.append({unescaped(name, kind), unescaped(attr.value(), kind)});
            }
        }
        if (columns.rawNames.size() < size_t(columns.defs.size()) + 1)
            columns.rawNames.emplace_back(); // FIELD without attrname
        for (const QString &name : namesToWrite(def)) {
            if (!isWritableName(name)) {
                failDamaged(nameForErrors,
                            QStringLiteral("'%1' cannot be an attribute name in FIELD %2")
                                .arg(name)
                                .arg(columns.defs.size() + 1));
            }
        }
        def.type = typeOf(def.typeName);
        if (def.type != FieldType::Other)
            def.typeName.clear();
        // Two columns of one name would make a saved row hold one attribute twice.
        if (!def.name.isEmpty() && names.contains(def.name))
            failDamaged(nameForErrors,
                        QStringLiteral("field '%1' is declared twice").arg(def.name));
        names.insert(def.name);
        columns.defs.append(def);
    }
    return columns;
}

struct RawRow
{
    PackedRow row;
    RowState rowState;
};

// Finds the column of a ROW attribute in constant time, whatever the number of columns or the
// order of the attributes: a packet with many columns and rows full of unknown attributes must
// not make loading quadratic.
class ColumnLookup
{
public:
    ColumnLookup(const Columns &columns, PacketEncoding kind)
        : m_kind(kind), m_count(columns.rawNames.size())
    {
        for (size_t c = 0; c < m_count; ++c) {
            const QByteArray &raw = columns.rawNames[c];
            m_rawNames.emplace_back(raw.constData(), size_t(raw.size()));
            m_byRawName.emplace(std::string_view(raw.constData(), size_t(raw.size())), c);
            if (!m_byName.contains(columns.defs[qsizetype(c)].name))
                m_byName.insert(columns.defs[qsizetype(c)].name, c);
        }
    }
    size_t count() const { return m_count; }
    // The column of the attribute, or count() when it is none of the packet's.
    size_t find(std::string_view name)
    {
        // Attributes usually follow the column order: try the one after the last match.
        if (m_hint < m_count && m_rawNames[m_hint] == name)
            return m_hint++;
        size_t column = m_count;
        if (const auto raw = m_byRawName.find(name); raw != m_byRawName.end())
            column = raw->second;
        else
            column = m_byName.value(
                unescaped(QByteArrayView(name.data(), qsizetype(name.size())), m_kind), m_count);
        if (column < m_count)
            m_hint = column + 1;
        return column;
    }

private:
    PacketEncoding m_kind;
    size_t m_count;
    size_t m_hint = 0;
    std::vector<std::string_view> m_rawNames;
    std::unordered_map<std::string_view, size_t> m_byRawName; // first column of each name
    QHash<QString, size_t> m_byName;
};

// Turns the attributes of each ROW into a stored row, checking what the file may get wrong.
class RowCollector
{
public:
    RowCollector(const Columns &columns, PacketEncoding kind, const QString &nameForErrors)
        : m_columns(columns), m_kind(kind), m_nameForErrors(nameForErrors), m_lookup(columns, kind),
          m_spans(m_lookup.count())
    {}

    void addRow(const std::vector<ScannedAttribute> &attributes)
    {
        const size_t count = m_lookup.count();
        RawRow row;
        const qsizetype rowNumber = qsizetype(m_rows.size()) + 1;
        bool hasRowState = false;
        std::fill(m_spans.begin(), m_spans.end(), PackedRow::Span());
        m_rewritten.clear();
        m_rewritten.reserve(attributes.size()); // spans point into it: it must not reallocate
        for (const ScannedAttribute &attr : attributes) {
            if (attr.name == "RowState") {
                if (hasRowState) {
                    failDamaged(m_nameForErrors,
                                QStringLiteral("attribute 'RowState' appears twice in row %1")
                                    .arg(rowNumber));
                }
                hasRowState = true;
                row.rowState = RowState::fromInt(
                    QByteArrayView(attr.value.data(), qsizetype(attr.value.size()))
                        .trimmed()
                        .toInt());
                continue;
            }
            const size_t column = m_lookup.find(attr.name);
            if (column == count)
                continue; // not a column of this packet
            const FieldDef &def = m_columns.defs[qsizetype(column)];
            if (!m_spans[column].null) {
                failDamaged(m_nameForErrors,
                            QStringLiteral("attribute '%1' appears twice in row %2")
                                .arg(def.name)
                                .arg(rowNumber));
            }
            const QByteArrayView raw(attr.value.data(), qsizetype(attr.value.size()));
            if (isStoredForm(raw, m_kind)) {
                m_spans[column] =
                    PackedRow::Span{attr.value.data(), qsizetype(attr.value.size()), false};
            } else {
                m_rewritten.push_back(escaped(unescaped(raw, m_kind)));
                m_spans[column] = PackedRow::Span{m_rewritten.back().constData(),
                                                  m_rewritten.back().size(), false};
            }
            const QByteArrayView stored(m_spans[column].data, m_spans[column].size);
            if (!isValidStoredValue(def.type, stored)) {
                failDamaged(m_nameForErrors,
                            QStringLiteral("%1 for field '%2' in row %3")
                                .arg(invalidValueReason(def.type, stored), def.name)
                                .arg(rowNumber));
            }
        }
        row.row = PackedRow(m_spans);
        m_rows.push_back(std::move(row));
    }

    // Rows read with the full XML parser.
    void addRows(const pugi::xml_node &rowData)
    {
        std::vector<ScannedAttribute> attributes;
        for (pugi::xml_node node = rowData.child("ROW"); node; node = node.next_sibling("ROW")) {
            attributes.clear();
            for (pugi::xml_attribute attr = node.first_attribute(); attr;
                 attr = attr.next_attribute())
                attributes.push_back({attr.name(), attr.value()});
            addRow(attributes);
        }
    }

    std::vector<RawRow> takeRows() { return std::move(m_rows); }

private:
    const Columns &m_columns;
    PacketEncoding m_kind;
    const QString &m_nameForErrors;
    ColumnLookup m_lookup;
    std::vector<PackedRow::Span> m_spans;
    std::vector<QByteArray> m_rewritten; // values whose bytes had to be brought to stored form
    std::vector<RawRow> m_rows;
};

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
                 std::vector<RecordTable::Chain> &chains,
                 std::vector<RecordTable::LogEntry> &entries)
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
        if (next[size_t(start)] < 0) { // the common case: a row without later versions
            where[size_t(start)] = {int(chains.size()), 0};
            chain.latest = RecordTable::Version{std::move(rows[size_t(start)].row),
                                                rows[size_t(start)].rowState};
            chains.push_back(std::move(chain));
            return;
        }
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

// The packet's METADATA and everything before it, parsed on its own so that the rows can be
// scanned without building an XML tree for them.
struct Head
{
    pugi::xml_document doc;
    pugi::xml_node meta;
};

bool parseHead(const QByteArray &bytes, size_t rowDataAt, Head &head)
{
    QByteArray text = bytes.left(qsizetype(rowDataAt));
    text += "</DATAPACKET>";
    if (!head.doc.load_buffer(text.constData(), size_t(text.size()), pugi::parse_minimal,
                              pugi::encoding_utf8))
        return false;
    // The rows belong to the packet only when the cut fell inside the one element of the
    // document, DATAPACKET: after an element that ended earlier they would be rows of no packet.
    const pugi::xml_node packet = head.doc.child("DATAPACKET");
    for (pugi::xml_node node = head.doc.first_child(); node; node = node.next_sibling()) {
        if (node.type() == pugi::node_element && node != packet)
            return false;
    }
    head.meta = packet.child("METADATA");
    return bool(head.meta);
}

void readMeta(const pugi::xml_node &meta, PacketEncoding kind, const QString &nameForErrors,
              Columns &columns, QList<QPair<QString, QString>> &params, QString &changeLog)
{
    columns = readFields(meta.child("FIELDS"), kind, nameForErrors);
    for (pugi::xml_attribute attr = meta.child("PARAMS").first_attribute(); attr;
         attr = attr.next_attribute()) {
        if (std::strcmp(attr.name(), "CHANGE_LOG") == 0) {
            changeLog = unescaped(attr.value(), kind);
            continue;
        }
        // Kept to be written back, so the name must be one a saved packet can hold.
        const QString name = unescaped(attr.name(), kind);
        if (!isWritableName(name)) {
            failDamaged(nameForErrors,
                        QStringLiteral("'%1' cannot be an attribute name in PARAMS").arg(name));
        }
        params.append({name, unescaped(attr.value(), kind)});
    }
}

// What a packet holds, before it becomes the table's content.
struct Content
{
    Columns columns;
    QList<QPair<QString, QString>> params;
    QString changeLog;
    std::vector<RawRow> rows;
};

// The plain layout every packet writer uses: metadata through the XML parser, rows scanned.
// Answers only with a table read exactly as the full parse reads it; anything else, a packet
// it would refuse included, is left to the full parse, so every refusal has one wording.
std::optional<Content> readScanned(const Source &source, const QString &nameForErrors)
{
    const std::string_view text(source.bytes.constData(), size_t(source.bytes.size()));
    const size_t rowDataAt = findRowData(text);
    if (rowDataAt == std::string_view::npos)
        return std::nullopt;
    Head head;
    if (!parseHead(source.bytes, rowDataAt, head))
        return std::nullopt;
    try {
        Content content;
        readMeta(head.meta, source.kind, nameForErrors, content.columns, content.params,
                 content.changeLog);
        RowCollector collector(content.columns, source.kind, nameForErrors);
        if (!scanRows(text.substr(rowDataAt),
                      [&](const auto &attributes) { collector.addRow(attributes); }))
            return std::nullopt;
        content.rows = collector.takeRows();
        return content;
    } catch (const QuorvaneError &) {
        return std::nullopt;
    }
}

// The whole document through the XML parser, which also reports where a file is damaged.
Content readFullXml(const Source &source, const QString &nameForErrors)
{
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed =
        doc.load_buffer(source.bytes.constData(), size_t(source.bytes.size()), pugi::parse_minimal,
                        pugi::encoding_utf8);
    const pugi::xml_node packet = doc.child("DATAPACKET");
    const pugi::xml_node meta = packet.child("METADATA");
    if (!meta)
        throw QuorvaneError(QStringLiteral("Datapacket contains no meta data."));
    if (!parsed) {
        // A cut-off or damaged file must not load as a shorter table that a later save
        // would make permanent.
        failDamaged(nameForErrors, QStringLiteral("%1 (byte %2)")
                                       .arg(QString::fromUtf8(parsed.description()))
                                       .arg(parsed.offset));
    }
    // The parser takes elements after the packet's end too; rows there would be lost.
    for (pugi::xml_node node = doc.first_child(); node; node = node.next_sibling()) {
        if (node.type() == pugi::node_element && node != packet)
            failDamaged(nameForErrors, QStringLiteral("content after the end of the packet"));
    }
    Content content;
    readMeta(meta, source.kind, nameForErrors, content.columns, content.params, content.changeLog);
    RowCollector collector(content.columns, source.kind, nameForErrors);
    collector.addRows(packet.child("ROWDATA"));
    content.rows = collector.takeRows();
    return content;
}

} // namespace

void read(RecordTable &table, const QByteArray &bytes, const QString &nameForErrors, ReadMode mode)
{
    const Source source = prepare(bytes);
    std::optional<Content> content;
    if (mode == ReadMode::ScanPlainRows)
        content = readScanned(source, nameForErrors);
    if (!content)
        content = readFullXml(source, nameForErrors);

    std::vector<RecordTable::Chain> chains;
    std::vector<RecordTable::LogEntry> log;
    buildChains(std::move(content->rows), changeLogNumbers(content->changeLog), chains, log);
    table.setContent(content->columns.defs, std::move(chains), std::move(log), content->params);
}

ReadOutcome readOutcome(const QByteArray &bytes, ReadMode mode)
{
    RecordTable table;
    try {
        read(table, bytes, QStringLiteral("input.xml"), mode);
    } catch (const QuorvaneError &error) {
        return {std::nullopt, error.message()};
    }
    return {table.saveToBytes(), QString()};
}

} // namespace datapacket
