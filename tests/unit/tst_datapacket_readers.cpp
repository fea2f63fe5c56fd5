// The two ways of reading a packet's rows, held to each other: the fast row scanner (with the
// full parse behind it) and the full XML parse alone must give the same table or the same
// refusal for every packet fixture and every fuzz seed.
#include "DataPacket.h"
#include "DataPacketRowScanner.h"
#include "QuorvaneError.h"
#include "RecordTable.h"
#include "TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <gtest/gtest.h>
#include <optional>

namespace {

void expectSameOutcome(const QByteArray &bytes)
{
    const datapacket::ReadOutcome fast =
        datapacket::readOutcome(bytes, datapacket::ReadMode::ScanPlainRows);
    const datapacket::ReadOutcome full =
        datapacket::readOutcome(bytes, datapacket::ReadMode::FullXmlOnly);
    ASSERT_EQ(fast.saved.has_value(), full.saved.has_value())
        << "fast: " << fast.refusal.toStdString() << "\nfull: " << full.refusal.toStdString();
    if (fast.saved)
        EXPECT_EQ(fast.saved->toStdString(), full.saved->toStdString());
    else
        EXPECT_EQ(fast.refusal.toStdString(), full.refusal.toStdString());
}

QString corpusFolder(const QString &target)
{
    return QStringLiteral(QUORVANE_SOURCE_DIR "/fuzz/corpus/") + target;
}

QStringList filesUnder(const QString &folder, const QStringList &patterns)
{
    QStringList files;
    QDirIterator it(folder, patterns, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

// Every packet the tests and the fuzzers feed the reader.
QStringList packetFiles()
{
    return filesUnder(testfiles::fixturePath(QString()), {QStringLiteral("*.xml")}) +
           filesUnder(corpusFolder(QStringLiteral("fuzz_datapacket")), {}) +
           filesUnder(corpusFolder(QStringLiteral("fuzz_datapacket_differential")), {});
}

// True when the rows of the packet are in the plain form the row scanner takes.
bool rowsScan(const QByteArray &bytes)
{
    const std::string_view text(bytes.constData(), size_t(bytes.size()));
    const size_t rowData = datapacket::findRowData(text);
    return rowData != std::string_view::npos &&
           datapacket::scanRows(text.substr(rowData), [](const auto &) {});
}

} // namespace

TEST(DataPacketReaders, AgreeOnEveryFixtureAndSeed)
{
    const QStringList files = packetFiles();
    ASSERT_GT(files.size(), 40) << "the fixtures or the seed corpus were not found";
    for (const QString &file : files) {
        SCOPED_TRACE(file.toStdString());
        expectSameOutcome(testfiles::readAll(file));
    }
}

// The comparison only says something about the scanner where the scanner reads the rows.
TEST(DataPacketReaders, PlainSeedsTakeTheFastPath)
{
    const QStringList seeds = filesUnder(
        corpusFolder(QStringLiteral("fuzz_datapacket_differential")), {QStringLiteral("plain-*")});
    ASSERT_FALSE(seeds.isEmpty());
    for (const QString &seed : seeds) {
        SCOPED_TRACE(seed.toStdString());
        EXPECT_TRUE(rowsScan(testfiles::readAll(seed)));
    }
}

// Packets whose rows look plain to a scanner but that the XML parser reads otherwise.
TEST(DataPacketReaders, AgreeWhereRowsOnlyLookPlain)
{
    const QByteArray head = "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                            "<FIELD attrname=\"a\" fieldtype=\"string\" WIDTH=\"9\"/></FIELDS>"
                            "<PARAMS/></METADATA>";
    const QByteArray tail = "</DATAPACKET>";
    const std::vector<std::pair<const char *, QByteArray>> cases = {
        {"zero byte in a value",
         head + "<ROWDATA><ROW a=\"x" + QByteArray(1, '\0') + "y\"/></ROWDATA>" + tail},
        {"name with a character XML names lack",
         head + "<ROWDATA><ROW a=\"1\" b&c=\"2\"/></ROWDATA>" + tail},
        {"name starting with a digit", head + "<ROWDATA><ROW 1b=\"2\" a=\"1\"/></ROWDATA>" + tail},
        {"name starting with a dot", head + "<ROWDATA><ROW .b=\"2\"/></ROWDATA>" + tail},
        {"rows in a second packet",
         "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"a\" "
         "fieldtype=\"string\"/></FIELDS></METADATA></DATAPACKET><DATAPACKET><ROWDATA><ROW "
         "a=\"1\"/></ROWDATA></DATAPACKET>"},
        {"element before the packet", "<X/>" + head + "<ROWDATA><ROW a=\"1\"/></ROWDATA>" + tail},
        {"packet closed before its rows",
         head + "</DATAPACKET><ROWDATA><ROW a=\"1\"/></ROWDATA>" + tail},
        {"rows inside the metadata", "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"a\" "
                                     "fieldtype=\"string\"/></FIELDS><ROWDATA><ROW "
                                     "a=\"1\"/></ROWDATA></METADATA></DATAPACKET>"},
    };
    for (const auto &[label, bytes] : cases) {
        SCOPED_TRACE(label);
        expectSameOutcome(bytes);
    }
}

// The scanner must take exactly the attribute names the parser takes, byte for byte.
TEST(DataPacketReaders, AgreeOnEveryByteInAnAttributeName)
{
    const QByteArray head = "<DATAPACKET><METADATA><FIELDS>"
                            "<FIELD attrname=\"a\" fieldtype=\"string\" WIDTH=\"9\"/></FIELDS>"
                            "</METADATA><ROWDATA><ROW a=\"1\" ";
    const QByteArray tail = "=\"2\"/></ROWDATA></DATAPACKET>";
    for (int byte = 1; byte < 256; ++byte) {
        SCOPED_TRACE(byte);
        expectSameOutcome(head + char(byte) + tail);       // first character of a name
        expectSameOutcome(head + 'n' + char(byte) + tail); // a later one
    }
}
