#include "DataPacket.h"

#include "PacketEscaping.h"
#include "RecordTable.h"

#include <cstring>

namespace datapacket {

namespace {

void appendAttribute(QByteArray &out, const QString &name, QStringView value)
{
    out += ' ';
    appendEscaped(out, name);
    out += "=\"";
    appendEscaped(out, value);
    out += '"';
}

void appendAttribute(QByteArray &out, const char *name, const QByteArray &value)
{
    out += ' ';
    out += name;
    out += "=\"";
    out += value;
    out += '"';
}

void writeFields(QByteArray &out, const RecordTable &table)
{
    for (const FieldDef &def : table.columns()) {
        out += "<FIELD";
        appendAttribute(out, QStringLiteral("attrname"), def.name);
        appendAttribute(out, QStringLiteral("fieldtype"), def.packetTypeName());
        if (def.width > 0)
            appendAttribute(out, "WIDTH", QByteArray::number(def.width));
        for (const auto &[name, value] : def.extraAttributes)
            appendAttribute(out, name, value);
        out += "/>\n";
    }
}

// Row positions (1-based) of every version in ROWDATA: chains in order, versions in order.
std::vector<std::vector<int>> rowPositions(const std::vector<RecordTable::Chain> &chains)
{
    std::vector<std::vector<int>> positions(chains.size());
    int next = 1;
    for (size_t c = 0; c < chains.size(); ++c) {
        for (int v = 0; v < chains[c].versionCount(); ++v)
            positions[c].push_back(next++);
    }
    return positions;
}

QByteArray changeLogText(const RecordTable &table)
{
    const auto positions = rowPositions(table.chains());
    QByteArray text;
    for (const RecordTable::LogEntry &entry : table.changeLog()) {
        const auto &chain = positions[size_t(entry.chain)];
        const int pos = chain[size_t(entry.version)];
        const int base = entry.kind == RecordTable::LogModify && entry.version > 0
                             ? chain[size_t(entry.version - 1)]
                             : 0;
        if (!text.isEmpty())
            text += ' ';
        text += QByteArray::number(pos) + ' ' + QByteArray::number(base) + ' ' +
                QByteArray::number(int(entry.kind));
    }
    return text;
}

} // namespace

QByteArray write(const RecordTable &table)
{
    QByteArray out;
    out += "<?xml version=\"1.0\" standalone=\"yes\"?>\n"
           "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>\n";
    writeFields(out, table);
    out += "</FIELDS><PARAMS";
    for (const auto &[name, value] : table.params())
        appendAttribute(out, name, value);
    const QByteArray log = changeLogText(table);
    if (!log.isEmpty())
        appendAttribute(out, "CHANGE_LOG", log);
    out += "/></METADATA><ROWDATA>\n";

    const QList<FieldDef> &columns = table.columns();
    std::vector<QByteArray> names;
    for (const FieldDef &def : columns) {
        QByteArray name;
        appendEscaped(name, def.name);
        names.push_back(' ' + name + "=\"");
    }
    // Size the buffer for the worst case (every value present), then copy the stored bytes
    // straight in: rows are most of a packet, and this is what makes saving fast.
    qsizetype namesBytes = 0;
    for (const QByteArray &name : names)
        namesBytes += name.size() + 1;
    constexpr qsizetype kRowFrame = 64; // "<ROW", RowState="...", "/>\n"
    qsizetype size = out.size();
    for (const RecordTable::Chain &chain : table.chains()) {
        for (int v = 0; v < chain.versionCount(); ++v)
            size += chain.version(v).row.valueBytes() + namesBytes + kRowFrame;
    }
    qsizetype used = out.size();
    out.resize(size);
    char *cursor = out.data() + used;
    auto put = [&cursor](const char *data, qsizetype length) {
        std::memcpy(cursor, data, size_t(length));
        cursor += length;
    };
    auto writeRow = [&](const RecordTable::Version &version) {
        put("<ROW", 4);
        if (version.rowState.toInt() != 0) {
            const QByteArray state =
                " RowState=\"" + QByteArray::number(version.rowState.toInt()) + '"';
            put(state.constData(), state.size());
        }
        for (size_t c = 0; c < names.size(); ++c) {
            if (version.row.isNull(int(c)))
                continue;
            const QByteArrayView value = version.row.raw(int(c));
            put(names[c].constData(), names[c].size());
            put(value.data(), value.size());
            *cursor++ = '"';
        }
        put("/>\n", 3);
    };
    for (const RecordTable::Chain &chain : table.chains()) {
        for (const RecordTable::Version &version : chain.earlier)
            writeRow(version);
        writeRow(chain.latest);
    }
    out.truncate(cursor - out.constData());
    out += "</ROWDATA></DATAPACKET>\n";
    return out;
}

} // namespace datapacket
