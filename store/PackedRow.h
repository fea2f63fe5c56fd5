#pragma once
// One row version of a RecordTable, packed into a single implicitly shared byte array so that
// a 100,000-row table loads with one allocation per row and copies cheaply.
//
// Every value is kept in its packet form: the escaped Windows-1252 text that stands between
// the quotes of a ROW attribute. Saving copies it as is; reading a field decodes it.
// Layout: [quint32 columns][quint32 end per column][value bytes]; an end with the high bit
// set marks a null value.
#include <QByteArray>
#include <QByteArrayView>
#include <algorithm>
#include <cstring>
#include <vector>

class PackedRow
{
public:
    struct Span
    {
        const char *data = nullptr;
        qsizetype size = 0;
        bool null = true;
    };

    PackedRow() = default;
    explicit PackedRow(const std::vector<Span> &values);

    int columnCount() const { return m_bytes.isEmpty() ? 0 : int(word(0)); }
    // Bytes of all values together.
    qsizetype valueBytes() const { return m_bytes.isEmpty() ? 0 : m_bytes.size() - dataOffset(); }
    bool isNull(int column) const
    {
        return column >= columnCount() || (word(1 + column) & kNullBit);
    }
    QByteArrayView raw(int column) const
    {
        if (column >= columnCount())
            return {};
        const quint32 begin = column == 0 ? 0 : word(column) & ~kNullBit;
        const quint32 end = word(1 + column) & ~kNullBit;
        return QByteArrayView(m_bytes.constData() + dataOffset() + begin, end - begin);
    }
    // The same row with one value replaced (columns beyond the row's count are added as null).
    PackedRow withValue(int column, bool null, QByteArrayView raw) const;
    std::vector<Span> spans(int columns) const;

private:
    static constexpr quint32 kNullBit = 0x80000000u;
    quint32 word(int index) const
    {
        quint32 value;
        std::memcpy(&value, m_bytes.constData() + index * 4, 4);
        return value;
    }
    qsizetype dataOffset() const { return (1 + qsizetype(columnCount())) * 4; }

    QByteArray m_bytes;
};
