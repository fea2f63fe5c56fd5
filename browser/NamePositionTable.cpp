#include "NamePositionTable.h"

#include <vector>

namespace NamePositionTable {

namespace {

constexpr quint32 charOffset = 0x20; // keeps every character printable text
constexpr int bitsPerChar = 15;      // 0x20 + 0x7FFF stays below the surrogates

struct Entry
{
    int list;
    const QString *name;
};

void appendChar(QByteArray &out, char16_t code)
{
    if (code == u'"' || code == u'\\') {
        out += '\\';
        out += char(code);
    } else if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

} // namespace

quint32 hashOf(const QString &name)
{
    quint32 hash = 2166136261u;
    for (QChar c : name) {
        hash ^= c.unicode();
        hash *= 16777619u;
    }
    return hash;
}

QByteArray jsonFor(const QList<QStringList> &lists)
{
    std::vector<Entry> entries; // by entry number
    for (int list = 0; list < lists.size(); ++list)
        for (const QString &name : lists[list])
            entries.push_back({list, &name});

    if (entries.size() >= (size_t(1) << (2 * bitsPerChar)) - 1)
        return "\"\""; // beyond what two characters number: the page looks names up one by one
    size_t size = 8;
    while (size < entries.size() * 2)
        size *= 2;
    const quint32 mask = quint32(size - 1);
    std::vector<quint32> table(size, 0); // entry number + 1
    for (size_t number = 0; number < entries.size(); ++number) {
        const Entry &entry = entries[number];
        quint32 slot = hashOf(*entry.name) & mask;
        bool repeated = false;
        for (; table[slot] != 0; slot = (slot + 1) & mask) {
            const Entry &stored = entries[table[slot] - 1];
            if (stored.list == entry.list && *stored.name == *entry.name) {
                repeated = true;
                break;
            }
        }
        if (!repeated)
            table[slot] = quint32(number + 1);
    }

    QByteArray json;
    json.reserve(qsizetype(size) * 4 + 2);
    json += '"';
    for (quint32 value : table) {
        appendChar(json, char16_t(charOffset + (value >> bitsPerChar)));
        appendChar(json, char16_t(charOffset + (value & ((1u << bitsPerChar) - 1))));
    }
    json += '"';
    return json;
}

} // namespace NamePositionTable
