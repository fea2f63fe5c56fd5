#include "PackedRow.h"

PackedRow::PackedRow(const std::vector<Span> &values)
{
    const qsizetype header = (1 + qsizetype(values.size())) * 4;
    qsizetype total = header;
    for (const Span &span : values)
        total += span.null ? 0 : span.size;
    m_bytes = QByteArray(total, Qt::Uninitialized);
    char *out = m_bytes.data();
    const quint32 count = quint32(values.size());
    std::memcpy(out, &count, 4);
    quint32 end = 0;
    char *data = out + header;
    for (size_t c = 0; c < values.size(); ++c) {
        const Span &span = values[c];
        if (!span.null && span.size > 0) {
            std::memcpy(data + end, span.data, size_t(span.size));
            end += quint32(span.size);
        }
        const quint32 word = span.null ? (end | kNullBit) : end;
        std::memcpy(out + (1 + c) * 4, &word, 4);
    }
}

std::vector<PackedRow::Span> PackedRow::spans(int columns) const
{
    std::vector<Span> list(static_cast<size_t>(columns));
    for (int c = 0; c < columns && c < columnCount(); ++c) {
        if (!isNull(c)) {
            const QByteArrayView value = raw(c);
            list[size_t(c)] = Span{value.data(), value.size(), false};
        }
    }
    return list;
}

PackedRow PackedRow::withValue(int column, bool null, QByteArrayView raw) const
{
    std::vector<Span> list = spans(std::max(columnCount(), column + 1));
    list[size_t(column)] = Span{raw.data(), raw.size(), null};
    return PackedRow(list);
}
