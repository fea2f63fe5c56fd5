#include "NamePositionTable.h"

#include <vector>

namespace NamePositionTable {

namespace {

constexpr quint32 charOffset = 0x20; // every character printable and within Latin-1
constexpr int bitsPerChar = 7;       // so 0x20 to 0x9F: at most two bytes of UTF-8
constexpr int charsPerSlot = 3;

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
    } else {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    }
}

// The 32-bit FNV-1a hash over UTF-16 code units, as the page computes it.
quint32 hashOf(const QString &name)
{
    quint32 hash = 2166136261u;
    for (QChar c : name) {
        hash ^= c.unicode();
        hash *= 16777619u;
    }
    return hash;
}

} // namespace

QByteArray jsonFor(const QList<QStringList> &lists)
{
    std::vector<Entry> entries; // by entry number
    for (int list = 0; list < lists.size(); ++list)
        for (const QString &name : lists[list])
            entries.push_back({list, &name});

    constexpr size_t slotBits = bitsPerChar * charsPerSlot;
    if (entries.size() >= (size_t(1) << slotBits) - 1)
        return "\"\""; // beyond what a slot numbers: the page looks names up one by one
    size_t size = 8;
    while (size * 3 < entries.size() * 4) // at most three quarters used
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
    json.reserve(qsizetype(size) * charsPerSlot + 2);
    json += '"';
    constexpr quint32 digitMask = (1u << bitsPerChar) - 1;
    for (quint32 value : table) {
        for (int shift = bitsPerChar * (charsPerSlot - 1); shift >= 0; shift -= bitsPerChar)
            appendChar(json, char16_t(charOffset + ((value >> shift) & digitMask)));
    }
    json += '"';
    return json;
}

} // namespace NamePositionTable
