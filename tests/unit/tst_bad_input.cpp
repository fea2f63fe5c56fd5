// Files that other programs and people wrote: damaged, malformed or oversized packets and text
// files give a clear message (or load correctly where the bytes are unambiguous), never crash,
// and leave every file on disk as it was.
#include "DirectoryDatabase.h"
#include "PlainTextFile.h"
#include "ProjectStore.h"
#include "QueueRules.h"
#include "QuorvaneError.h"
#include "RecordTable.h"
#include "TestErrors.h"
#include "TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

using testfiles::fixturePath;
using testfiles::readAll;

namespace {
using testfiles::errorOf;

// Each test hands a stored fixture or generated bytes to a loader. Where the load must fail, it
// runs inside errorOf, which gives back the message as text to compare. Tests that guard existing
// data first take the bytes on disk, or put a known row in the table, and compare again after the
// failure. Where the bytes are valid the value itself is checked, often after a second pass
// through saving and loading. Fixtures are named relative to the bad folder, and tests that write
// do so in a temporary folder of their own.
QString bad(const QString &name)
{
    return fixturePath(QStringLiteral("bad/") + name);
}

// A table holding one known row, to show that a failed load leaves it alone.
void fillWithKnownRow(RecordTable &table)
{
    // The URL column and its single row are what the caller looks for after a failed load, so a
    // load that had already replaced columns or rows would show there.
    table.setColumns({FieldDef(QStringLiteral("URL"), FieldType::String, 100)});
    table.appendRecord({QStringLiteral("kept")});
}

// One fixture and the message it must give. The message comes in two forms, told apart by whether
// it starts with the "is damaged: " text: that form follows the quoted file name, the other stands
// alone.
struct RefusedPacket
{
    const char *file;
    QString message; // the whole message after the file name, or the whole message
};

} // namespace

TEST(BadPacket, IsRefusedWithAMessageThatSaysWhatIsWrong)
{
    // Serves both as the start of the expected texts and as the marker by which the loop below
    // picks its comparison.
    const QString damaged = QStringLiteral("is damaged: ");
    const std::vector<RefusedPacket> cases = {
        {"no-metadata.xml", u"Datapacket contains no meta data."_s},
        {"wrong-root.xml", u"Datapacket contains no meta data."_s},
        {"empty.xml", u"Datapacket contains no meta data."_s},
        {"binary-garbage.xml", u"Datapacket contains no meta data."_s},
        {"truncated.xml", damaged}, // where the parser stopped follows
        {"non-numeric-i4.xml",
         damaged + u"'12abc' is not a valid integer value for field 'PR' in row 2."_s},
        {"i4-out-of-range.xml",
         damaged + u"'99999999999' is not a valid integer value for field 'PR' in row 1."_s},
        {"impossible-date.xml",
         damaged + u"'20230230' is not a valid date for field 'date' in row 1."_s},
        {"date-with-dashes.xml",
         damaged + u"'2023-01-05' is not a valid date for field 'date' in row 1."_s},
        {"boolean-yes.xml",
         damaged + u"'yes' is not a valid boolean value for field 'LoginRequired' in row 1."_s},
        {"duplicate-row-attribute.xml", damaged + u"attribute 'URL' appears twice in row 1."_s},
        {"duplicate-rowstate.xml", damaged + u"attribute 'RowState' appears twice in row 1."_s},
        {"duplicate-field-attribute.xml",
         damaged + u"attribute 'attrname' appears twice in FIELD 1."_s},
        {"duplicate-field-name.xml", damaged + u"field 'URL' is declared twice."_s},
    };
    for (const RefusedPacket &c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = bad(QString::fromLatin1(c.file));
        // Taken before the load, since the last check of the loop needs the untouched bytes.
        const QByteArray before = readAll(path);
        RecordTable table;
        fillWithKnownRow(table);
        const QString message = errorOf([&] { table.loadFromFile(path); });
        // Damaged packets are compared by their start only, because truncated.xml expects nothing
        // beyond "is damaged: " and the parser's own words come after it. The other messages carry
        // no file name and must match exactly.
        if (c.message.startsWith(damaged)) {
            // The message shows the path with the platform's separators, so on Windows the forward
            // slashes of the fixture path have to be converted before comparing.
            const QString prefix =
                QStringLiteral("Datapacket \"%1\" ").arg(QDir::toNativeSeparators(path));
            EXPECT_TRUE(message.startsWith(prefix + c.message)) << message.toStdString();
        } else {
            EXPECT_EQ(message, c.message);
        }
        // Asserted before the field is read, because the next check needs a current record. A
        // failure here leaves the whole test, so later cases do not run.
        ASSERT_EQ(table.recordCount(), 1);
        EXPECT_EQ(table.fieldByName(QStringLiteral("URL")).asString(), u"kept"_s);
        EXPECT_EQ(readAll(path), before);
    }
}

// Counterpart to the refusals: the limits themselves are valid. PR takes -2147483648 and
// 2147483647, while 99999999999 is refused, and 29 February 2024 is a real leap day, while
// 20230230 is not a date.
TEST(BadPacket, ValuesAtTheEdgesOfTheirTypesStillLoad)
{
    RecordTable table;
    table.loadFromFile(bad(QStringLiteral("boundary-values.xml")));
    ASSERT_EQ(table.recordCount(), 2);
    table.first();
    EXPECT_EQ(table.fieldByName(QStringLiteral("PR")).asInteger(), INT32_MIN);
    EXPECT_EQ(table.fieldByName(QStringLiteral("date")).asDate(), QDate(2024, 2, 29));
    EXPECT_TRUE(table.fieldByName(QStringLiteral("LoginRequired")).asBoolean());
    table.next();
    EXPECT_EQ(table.fieldByName(QStringLiteral("PR")).asInteger(), INT32_MAX);
    EXPECT_FALSE(table.fieldByName(QStringLiteral("LoginRequired")).asBoolean());
}

// Without a mark the byte order shows only in where the zero byte of an ASCII character falls: "<"
// is 3C 00 in little endian and 00 3C in big endian. All three files must give the same row.
TEST(BadPacket, Utf16PacketsAreReadWhetherOrNotTheyHaveAByteOrderMark)
{
    for (const char *file : {"utf16-bom.xml", "utf16le-no-bom.xml", "utf16be-no-bom.xml"}) {
        SCOPED_TRACE(file);
        RecordTable table;
        table.loadFromFile(bad(QString::fromLatin1(file)));
        ASSERT_EQ(table.recordCount(), 1);
        // The three non-ASCII characters differ in reach: é is in Latin-1, € is in Windows-1252
        // but not in Latin-1, and 中 is in neither, so a detour through an 8-bit encoding would
        // lose at least one.
        EXPECT_EQ(table.fieldByName(QStringLiteral("URL")).asString(), u"café € 中"_s);
        EXPECT_EQ(table.fieldByName(QStringLiteral("PR")).asInteger(), 7);
    }
}

TEST(BadPacket, NamesThatCouldNotBeWrittenBackAreRefused)
{
    // A column name is written as the attribute name of every ROW: one that is no XML name
    // would make the next save produce a file that does not load.
    const QByteArray head = "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET><METADATA>";
    // Each case supplies the text from FIELDS up to the end of METADATA. Names are judged after
    // XML decoding, so "a&amp;b" is reported as 'a&b', and a FIELD without attrname counts as
    // having an empty name. FIELD numbers in the messages start at 1.
    const std::vector<std::pair<QByteArray, QString>> cases = {
        {"<FIELDS><FIELD attrname=\"two words\" fieldtype=\"i4\"/></FIELDS><PARAMS/>",
         u"'two words' cannot be an attribute name in FIELD 1."_s},
        {"<FIELDS><FIELD attrname=\"a&amp;b\" fieldtype=\"i4\"/></FIELDS><PARAMS/>",
         u"'a&b' cannot be an attribute name in FIELD 1."_s},
        {"<FIELDS><FIELD fieldtype=\"i4\"/></FIELDS><PARAMS/>",
         u"'' cannot be an attribute name in FIELD 1."_s},
        // PARAMS attributes are written back too; Omega has no Windows-1252 byte.
        {"<FIELDS><FIELD attrname=\"x\" fieldtype=\"i4\"/></FIELDS><PARAMS ORDER\xCE\xA9=\"1\"/>",
         u"'ORDER\u03A9' cannot be an attribute name in PARAMS."_s},
    };
    for (const auto &[fields, expected] : cases) {
        SCOPED_TRACE(fields.toStdString());
        RecordTable table;
        const QString message = errorOf([&] {
            // The leading EF BB BF marks the packet as UTF-8, so the bytes CE A9 of the last case
            // are read as the one character Omega that its message expects, not as two
            // Windows-1252 characters.
            table.loadFromBytes("\xEF\xBB\xBF" + head + fields +
                                    "</METADATA><ROWDATA/></DATAPACKET>",
                                QStringLiteral("x.xml"));
        });
        EXPECT_EQ(message, u"Datapacket \"x.xml\" is damaged: "_s + expected);
    }
}

TEST(BadPacket, FiftyMegabyteValueLoadsAndSavesWhole)
{
    // 52,428,800 ASCII bytes, so the byte count here and the character count of the loaded text
    // can be compared directly.
    const QByteArray big(50 * 1024 * 1024, 'x');
    const QByteArray packet = "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET "
                              "Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"t\" "
                              "fieldtype=\"string\" WIDTH=\"100\"/></FIELDS><PARAMS/></METADATA>"
                              "<ROWDATA><ROW t=\"" +
                              big + "\"/></ROWDATA></DATAPACKET>";
    RecordTable table;
    table.loadFromBytes(packet, QStringLiteral("big.xml"));
    ASSERT_EQ(table.recordCount(), 1);
    // The column declares WIDTH 100, yet the value must arrive whole: loading does not cut to the
    // width, unlike appendRecord in the overlong address test below.
    EXPECT_EQ(table.rawTextAt(0, 0).size(), big.size());
    RecordTable again;
    again.loadFromBytes(table.saveToBytes(), QStringLiteral("again.xml"));
    EXPECT_EQ(again.rawTextAt(0, 0).size(), big.size());
}

TEST(BadPacket, FiftyMegabyteBadValueGivesAShortMessage)
{
    // The value is 52,428,800 sevens and an x. Quoting it in full would make the message as large
    // as the packet.
    const QByteArray packet = "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET "
                              "Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"PR\" "
                              "fieldtype=\"i4\"/></FIELDS><PARAMS/></METADATA><ROWDATA><ROW PR=\"" +
                              QByteArray(50 * 1024 * 1024, '7') + "x\"/></ROWDATA></DATAPACKET>";
    RecordTable table;
    const QString message = errorOf([&] { table.loadFromBytes(packet, u"big.xml"_s); });
    // The failure output is limited to 200 characters, so a message that does quote everything
    // cannot flood the log.
    EXPECT_TRUE(message.startsWith(u"Datapacket \"big.xml\" is damaged: '7777"_s))
        << message.left(200).toStdString();
    // The dots before the closing quote show that the value was shortened, while the field name
    // after it survives.
    EXPECT_TRUE(message.contains(u"...' is not a valid integer value for field 'PR'"_s));
    EXPECT_LT(message.size(), 200);
}

TEST(BadPlainText, Utf16WithAByteOrderMarkIsDecoded)
{
    EXPECT_EQ(PlainTextFile::read(bad(QStringLiteral("meta-utf16-bom.txt"))),
              u"seo words\r\ncafé €"_s);
}

// U+FEFF encodes in UTF-8 as EF BB BF, the same bytes as a byte-order mark. Writing and reading
// must therefore agree on which is which, or the first character would be dropped on the way back.
TEST(BadPlainText, TextStartingWithAByteOrderMarkCharacterKeepsIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("metakeywords.xml"));
    const QString text = QString(QChar(0xFEFF)) + u"keywords"_s;
    PlainTextFile::write(path, text);
    EXPECT_EQ(PlainTextFile::read(path), text);
}

TEST(BadPlainText, TenMegabyteLineReadsAndWritesWhole)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("list.txt"));
    const QByteArray line(10 * 1024 * 1024, 'd');
    ASSERT_TRUE(testfiles::writeAll(path, "first\n" + line + "\nlast"));
    const QString text = PlainTextFile::read(path);
    // The file was written with bare line feeds and read turns them into CR LF. Had it not, this
    // split would give one piece instead of three.
    const QStringList lines = text.split(u"\r\n"_s);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[1].size(), line.size());
    PlainTextFile::write(path, text);
    // Writing keeps the CR LF pairs and adds no line end after the last line, so the file differs
    // from the bytes first written only in its line ends.
    EXPECT_EQ(readAll(path), "first\r\n" + line + "\r\nlast");
}

TEST(BadQueueList, ExportedAddressesReadBackAsTheyWere)
{
    // Addresses whose bytes are easily mistaken for another encoding on the way back.
    const QStringList urls = {
        u"plain.example.com"_s,
        QString(QChar(0xFEFF)) + u"mark-first.example.com"_s, // a byte-order mark character
        u"\u00C3\u00A9.example.com"_s,                        // "é" in UTF-8, read as 1252
        u"caf\u00E9.example.com"_s,
        u"\u20AC-\U0001F600.example.com"_s,
    };
    for (const QString &url : urls) {
        SCOPED_TRACE(url.toStdString());
        RecordTable queue({FieldDef(u"URL"_s, FieldType::String, 1024),
                           FieldDef(u"Title"_s, FieldType::String, 256),
                           FieldDef(u"PR"_s, FieldType::Integer)});
        // The title is null, so the exported line is the address, a space, a comma, a space and
        // the PR value, as in "plain.example.com , 4".
        queue.appendRecord({url, QVariant(), 4});
        queue.appendRecord({u"next.example.com"_s, QVariant(), 2});
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        // The export takes a folder and chooses the file name itself, so the test reads it back
        // through exportFileName.
        QueueRules::ExportDirList(queue, dir.path());
        EXPECT_EQ(PlainTextFile::read(dir.filePath(QueueRules::exportFileName)),
                  url + u" , 4\r\nnext.example.com , 2\r\n"_s);
    }
}

// The width of 10 counts UTF-16 units. Nine letters leave room for half of the face, so the cut
// moves back to 9 units; eight letters and the whole face make exactly 10 and stay.
TEST(BadQueueList, OverlongAddressIsCutBetweenCharacters)
{
    RecordTable queue({FieldDef(u"URL"_s, FieldType::String, 10)});
    const QString face = u"\U0001F600"_s; // two UTF-16 units
    queue.appendRecord({u"abcdefghi"_s + face + u"tail"_s});
    queue.appendRecord({u"abcdefgh"_s + face + u"tail"_s});
    queue.first();
    EXPECT_EQ(queue.field(0).asString(), u"abcdefghi"_s) << "half a character was kept";
    queue.next();
    EXPECT_EQ(queue.field(0).asString(), u"abcdefgh"_s + face);
}

TEST(BadStoredFiles, DamagedProjectFileStopsTheLoadAndChangesNoFile)
{
    QTemporaryDir projects;
    ASSERT_TRUE(projects.isValid());
    ProjectData wizard;
    ProjectStore::resetForNewProject(wizard);
    const QString folder = ProjectStore::createProject(projects.path(), u"Site1"_s, wizard);
    // QFile::copy does not overwrite, so the sound file has to go first. The plain joining here
    // also relies on createProject returning the folder with its closing separator.
    ASSERT_TRUE(QFile::remove(folder + u"listed.xml"_s));
    ASSERT_TRUE(QFile::copy(bad(QStringLiteral("impossible-date.xml")), folder + u"listed.xml"_s));

    // Taken after the damaged file is in place, so it describes the folder exactly as the load
    // finds it.
    QMap<QString, QByteArray> before;
    for (const QString &name : QDir(folder).entryList(QDir::Files))
        before.insert(name, readAll(folder + name));

    ProjectData data;
    const QString message = errorOf([&] { ProjectStore::loadProject(folder, data); });
    EXPECT_TRUE(message.contains(u"'20230230' is not a valid date"_s)) << message.toStdString();
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        EXPECT_EQ(readAll(folder + it.key()), it.value()) << it.key().toStdString();
    // The loop above covers the files that existed before; the count also catches one the failed
    // load might have added.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), before.size());
}

TEST(BadStoredFiles, DamagedDirectoryDatabaseIsRefusedAndLeftAsItWas)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(DirectoryDatabase::fileName);
    ASSERT_TRUE(QFile::copy(bad(QStringLiteral("non-numeric-i4.xml")), path));
    const QByteArray before = readAll(path);
    RecordTable table;
    // Only the part about the value is compared: the error from loading the packet must reach the
    // caller of loadForMainWindow with that text intact.
    EXPECT_TRUE(errorOf([&] {
                    DirectoryDatabase::loadForMainWindow(table, path);
                }).contains(u"'12abc' is not a valid integer value for field 'PR'"_s));
    EXPECT_EQ(readAll(path), before);
}
