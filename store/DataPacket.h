#pragma once
// The XML data-packet file format of record tables: reading into and writing from a
// RecordTable. Bytes are Windows-1252 unless the XML declaration (or a byte-order mark) names
// another encoding; characters the code page cannot hold are written as numeric references.
#include <QByteArray>
#include <QString>
#include <optional>

class RecordTable;

namespace datapacket {

// How read() takes the rows. Both ways give the same table or the same refusal; the full parse
// can be asked for on its own so that tests can hold the fast way to it.
enum class ReadMode {
    ScanPlainRows, // rows in the plain layout every writer uses are scanned without an XML tree
    FullXmlOnly,   // the whole document goes through the XML parser
};

// Replaces the table's columns, rows and change log with the packet's. On failure the table
// is unchanged and QuorvaneError carries "Datapacket contains no meta data." (or, for a damaged
// packet, where parsing stopped). `nameForErrors` is the file name shown in messages.
void read(RecordTable &table, const QByteArray &bytes, const QString &nameForErrors,
          ReadMode mode = ReadMode::ScanPlainRows);

// What reading a packet in one mode comes to: the table saved again when it loaded, else the
// refusal's message. The two modes are compared on it.
struct ReadOutcome
{
    std::optional<QByteArray> saved;
    QString refusal;
};
ReadOutcome readOutcome(const QByteArray &bytes, ReadMode mode);

// The whole packet, change log included when the table keeps one. PacketEscaping.h has how
// values are written.
QByteArray write(const RecordTable &table);

} // namespace datapacket
