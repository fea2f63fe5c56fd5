// Data-packet files: the exact XML, escapes and code page, the change log, files written by the
// Windows component, and the failure texts.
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

QString packet(const QString &name)
{
    return fixturePath(QStringLiteral("packets/") + name);
}

// Every visible row as "v1|v2|..." with <null> for null values.
QStringList visibleRows(const RecordTable &table)
{
    QStringList rows;
    for (int row = 0; row < table.recordCount(); ++row) {
        QStringList values;
        for (int c = 0; c < table.columnCount(); ++c)
            values << (table.isNullAt(row, c) ? QStringLiteral("<null>") : table.rawTextAt(row, c));
        rows << values.join(u'|');
    }
    return rows;
}

RecordTable *oneTextColumn(RecordTable &table)
{
    table.setColumns({FieldDef(QStringLiteral("Text"), FieldType::String, 200)});
    return &table;
}

struct EscapeCase
{
    const char *label;
    QString value;
    QByteArray written; // the attribute value as the file holds it
};

} // namespace

TEST(DataPacketText, TrickyValuesAreEscapedAndReadBackUnchanged)
{
    const std::vector<EscapeCase> cases = {
        {"markup", u"<a href=\"x\">Tom & Jerry's</a>"_s,
         "&lt;a href=&quot;x&quot;&gt;Tom &amp; Jerry&apos;s&lt;/a&gt;"},
        {"line breaks and tab", u"one\r\ntwo\nthree\tfour"_s,
         "one&#013;&#010;two&#010;three&#009;four"},
        {"backslash", u"C:\\dir\\file"_s, "C:&#092;dir&#092;file"},
        {"entity-looking text", u"&amp; &#65;"_s, "&amp;amp; &amp;#65;"},
        {"code page characters", u"Café €5 – “q”"_s,
         "Caf\xe9 \x80"
         "5 \x96 \x93q\x94"},
        {"unassigned code page bytes", QString(QChar(0x81)) + QChar(0x9D), "\x81\x9d"},
        {"outside the code page", u"中文 Ωμέγα"_s,
         "&#20013;&#25991; &#937;&#956;&#941;&#947;&#945;"},
        {"beyond the basic plane", u"smile 😀"_s, "smile &#128512;"},
        {"other control characters", QString(QChar(0x01)) + u"x"_s, "&#1;x"},
        {"spaces kept", u"  padded  "_s, "  padded  "},
    };
    for (const EscapeCase &c : cases) {
        SCOPED_TRACE(c.label);
        RecordTable table;
        oneTextColumn(table)->appendRecord({c.value});
        const QByteArray bytes = table.saveToBytes();
        EXPECT_TRUE(bytes.contains("<ROW RowState=\"4\" Text=\"" + c.written + "\"/>"))
            << bytes.toStdString();

        RecordTable back;
        back.loadFromBytes(bytes);
        ASSERT_EQ(back.recordCount(), 1);
        EXPECT_EQ(back.field(0).asString(), c.value);
    }
}

TEST(DataPacketText, EmptyTextAndNullSurviveAFile)
{
    RecordTable table;
    oneTextColumn(table);
    table.setLogChanges(false);
    table.appendRecord({QString(u""_s)});
    table.appendRecord({QVariant()});
    const QByteArray bytes = table.saveToBytes();
    EXPECT_TRUE(bytes.contains("<ROW Text=\"\"/>\n<ROW/>\n"));

    RecordTable back;
    back.loadFromBytes(bytes);
    EXPECT_EQ(visibleRows(back), (QStringList{"", "<null>"}));
}

TEST(DataPacketText, ReferencesOfAnyFormAreDecoded)
{
    RecordTable table;
    table.loadFromBytes(
        "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\">"
        "<METADATA><FIELDS><FIELD attrname=\"T\" fieldtype=\"string\" WIDTH=\"50\"/>"
        "</FIELDS><PARAMS/></METADATA><ROWDATA>"
        "<ROW T=\"&#x41;&#66;&#0067;&#x1F600;&bogus; &\"/></ROWDATA></DATAPACKET>");
    EXPECT_EQ(table.field(0).asString(), u"ABC😀&bogus; &"_s);
}

TEST(DataPacketSyntax, EquivalentSpellingsOfRowsLoadTheSame)
{
    // The rows part of a packet, spelled in the ways XML allows; each must load the same rows,
    // whichever reader (row scanner or full parser) takes it.
    const QByteArray head =
        "<?xml version=\"1.0\" standalone=\"yes\"?>\n<DATAPACKET Version=\"2.0\">"
        "<METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"string\" "
        "WIDTH=\"20\"/><FIELD attrname=\"B\" fieldtype=\"i4\"/></FIELDS>"
        "<PARAMS/></METADATA>";
    const struct
    {
        const char *label;
        QByteArray rows;
    } cases[] = {
        {"plain", "<ROWDATA><ROW A=\"x&gt;y\" B=\"1\"/><ROW B=\"2\"/></ROWDATA></DATAPACKET>"},
        {"single quotes and spacing",
         "<ROWDATA>\r\n  <ROW\tA = 'x>y'\n B='1' />\n<ROW B=\"2\"></ROW>\n</ROWDATA >\n"
         "</DATAPACKET>\n\n"},
        {"attributes in another order", "<ROWDATA><ROW B=\"1\" A=\"x&#62;y\"/><ROW B=\"2\"/>"
                                        "</ROWDATA></DATAPACKET>"},
        {"comment between rows", "<ROWDATA><ROW A=\"x&gt;y\" B=\"1\"/><!-- <ROW A=\"no\"/> -->"
                                 "<ROW B=\"2\"/></ROWDATA></DATAPACKET>"},
        {"other elements are not rows", "<ROWDATA><ROW A=\"x&gt;y\" B=\"1\"/><NOTE A=\"no\"/>"
                                        "<ROW B=\"2\"/></ROWDATA></DATAPACKET>"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        RecordTable table;
        table.loadFromBytes(head + c.rows);
        EXPECT_EQ(visibleRows(table), (QStringList{"x>y|1", "<null>|2"}));
    }

    RecordTable empty;
    empty.loadFromBytes(head + "<ROWDATA/></DATAPACKET>");
    EXPECT_EQ(empty.columnCount(), 2);
    EXPECT_TRUE(empty.isEmpty());
}

TEST(DataPacketSyntax, CutOffOrBrokenRowsAreReportedNotDropped)
{
    const QByteArray head = "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\">"
                            "<METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"string\" "
                            "WIDTH=\"20\"/></FIELDS><PARAMS/></METADATA>";
    const QByteArray broken[] = {
        "<ROWDATA><ROW A=\"1\"/><ROW A=\"2\"/></ROWDATA>", // no end of the packet
        "<ROWDATA><ROW A=\"1\"/><ROW A=\"2",
        "<ROWDATA><ROW A=\"1\"/><ROW A=\"2\"</ROWDATA></DATAPACKET>",
        "<ROWDATA><ROW A=\"1\"/></ROWDATA></DATAPACKET><ROW A=\"2\"/>",
    };
    for (const QByteArray &rows : broken) {
        SCOPED_TRACE(rows.toStdString());
        RecordTable table;
        EXPECT_THROW(table.loadFromBytes(head + rows, QStringLiteral("cut.xml")), QuorvaneError);
    }
}

TEST(DataPacketFormat, SmallTableIsWrittenByteForByte)
{
    RecordTable table({FieldDef(QStringLiteral("Name"), FieldType::String, 20),
                       FieldDef(QStringLiteral("Count"), FieldType::Integer),
                       FieldDef(QStringLiteral("Since"), FieldType::Date),
                       FieldDef(QStringLiteral("Active"), FieldType::Boolean)});
    table.setLogChanges(false);
    table.appendRecord({u"Ann & Bob's \"Café\""_s, -3, QDate(2024, 2, 29), true});
    table.appendRecord({QString(u""_s), QVariant(), QVariant(), false});

    const QByteArray expected = readAll(packet(QStringLiteral("small.xml")));
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(table.saveToBytes(), expected);

    // And loading the file then saving it gives the same bytes.
    RecordTable loaded;
    loaded.loadFromFile(packet(QStringLiteral("small.xml")));
    EXPECT_EQ(loaded.field(2).asDate(), QDate(2024, 2, 29));
    loaded.setLogChanges(false);
    EXPECT_EQ(loaded.saveToBytes(), expected);
}

TEST(DataPacketFormat, LoggedChangesUseRowStateAndChangeLog)
{
    RecordTable table({FieldDef(QStringLiteral("URL"), FieldType::String, 20),
                       FieldDef(QStringLiteral("PR"), FieldType::Integer)});
    table.appendRecord({QStringLiteral("a"), 1});
    table.appendRecord({QStringLiteral("b"), 2});
    table.first();
    table.edit();
    table.field(1).clear();
    table.field(0).setValue(QStringLiteral("a2"));
    table.post();

    // Versions of one row are kept together; the modified row carries all its values.
    EXPECT_EQ(table.saveToBytes(),
              QByteArray("<?xml version=\"1.0\" standalone=\"yes\"?>\n"
                         "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>\n"
                         "<FIELD attrname=\"URL\" fieldtype=\"string\" WIDTH=\"20\"/>\n"
                         "<FIELD attrname=\"PR\" fieldtype=\"i4\"/>\n"
                         "</FIELDS><PARAMS CHANGE_LOG=\"1 0 4 3 0 4 2 1 8\"/></METADATA>"
                         "<ROWDATA>\n"
                         "<ROW RowState=\"5\" URL=\"a\" PR=\"1\"/>\n"
                         "<ROW RowState=\"12\" URL=\"a2\"/>\n"
                         "<ROW RowState=\"4\" URL=\"b\" PR=\"2\"/>\n"
                         "</ROWDATA></DATAPACKET>\n"));
}

TEST(DataPacketChangeLog, LoadingShowsTheLatestVersionInTheFirstRowsPlace)
{
    RecordTable table;
    table.loadFromFile(packet(QStringLiteral("changelog.xml")));
    // a -> a2 (PR absent, so null), b inserted, c modified then deleted, d untouched.
    EXPECT_EQ(visibleRows(table), (QStringList{"a2|<null>", "b|2", "d|5"}));
    EXPECT_EQ(table.changeCount(), 5);
}

TEST(DataPacketChangeLog, SaveThenLoadKeepsTheVisibleRows)
{
    RecordTable table;
    table.loadFromFile(packet(QStringLiteral("changelog.xml")));
    // More changes on top of the loaded log: modify an inserted row twice, insert, delete.
    table.setRecNo(2);
    table.edit();
    table.field(0).setValue(QStringLiteral("b2"));
    table.post();
    table.edit();
    table.field(0).setValue(QStringLiteral("b3"));
    table.post();
    table.setRecNo(1);
    table.insertRecord({QStringLiteral("first"), 0});
    table.setRecNo(4);
    table.remove();
    const QStringList expected{"first|0", "a2|<null>", "b3|2"};
    ASSERT_EQ(visibleRows(table), expected);

    const QByteArray saved = table.saveToBytes();
    EXPECT_TRUE(saved.contains("CHANGE_LOG=\""));
    EXPECT_TRUE(saved.contains("RowState=\"13\"")); // b2: inserted, modified, replaced
    RecordTable back;
    back.loadFromBytes(saved);
    EXPECT_EQ(visibleRows(back), expected);
    EXPECT_EQ(back.saveToBytes(), saved);
}

// A file may hold any number as RowState: it decides only whether the row shows (not when
// the "deleted" or "replaced" bit is set) and is written back as the number it was.
TEST(DataPacketChangeLog, AnyRowStateNumberIsKept)
{
    struct Case
    {
        QByteArray inFile;
        QByteArray savedRow;
        bool visible;
    };
    const std::vector<Case> cases = {
        {"16", "<ROW RowState=\"16\" URL=\"a\"/>", true},
        {"17", "<ROW RowState=\"17\" URL=\"a\"/>", false},
        {"-1", "<ROW RowState=\"-1\" URL=\"a\"/>", false},
        {"2147483647", "<ROW RowState=\"2147483647\" URL=\"a\"/>", false},
        {" 12 ", "<ROW RowState=\"12\" URL=\"a\"/>", true},
        {"abc", "<ROW URL=\"a\"/>", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.inFile.toStdString());
        RecordTable table;
        table.loadFromBytes("<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                            "<FIELD attrname=\"URL\" fieldtype=\"string\" WIDTH=\"20\"/>"
                            "</FIELDS><PARAMS/></METADATA><ROWDATA><ROW RowState=\"" +
                            c.inFile + "\" URL=\"a\"/></ROWDATA></DATAPACKET>");
        EXPECT_EQ(table.recordCount(), c.visible ? 1 : 0);
        EXPECT_TRUE(table.saveToBytes().contains(c.savedRow + '\n'))
            << table.saveToBytes().toStdString();
    }
}

TEST(DataPacketChangeLog, TableWithoutLoggingWritesNoLog)
{
    RecordTable table;
    table.loadFromFile(packet(QStringLiteral("changelog.xml")));
    table.setLogChanges(false);
    table.appendRecord({QStringLiteral("e"), 6});
    const QByteArray saved = table.saveToBytes();
    EXPECT_FALSE(saved.contains("RowState"));
    EXPECT_FALSE(saved.contains("CHANGE_LOG"));

    RecordTable back;
    back.loadFromBytes(saved);
    EXPECT_EQ(visibleRows(back), (QStringList{"a2|<null>", "b|2", "d|5", "e|6"}));
}

TEST(DataPacketWindowsFiles, UnusedTypesAndExtraAttributesAreKept)
{
    RecordTable table;
    table.loadFromFile(packet(QStringLiteral("windows-types.xml")));
    ASSERT_EQ(table.columnCount(), 9);
    EXPECT_EQ(table.columns()[1].packetTypeName(), QStringLiteral("r8"));
    EXPECT_EQ(table.columns()[7].type, FieldType::Other);
    EXPECT_EQ(table.recordCount(), 2);
    table.first();
    EXPECT_EQ(table.fieldByName(QStringLiteral("Big")).asString(),
              QStringLiteral("9007199254740993"));
    EXPECT_EQ(table.fieldByName(QStringLiteral("Stamp")).asString(),
              QStringLiteral("20240101T13:45:00000"));
    EXPECT_EQ(table.fieldByName(QStringLiteral("DisplayName")).asString(),
              u"Caf\u00e9 \u20ac "_s + QChar(0x81));

    const QByteArray saved = table.saveToBytes();
    for (const char *kept :
         {"<FIELD attrname=\"ID\" fieldtype=\"i4\" required=\"true\"/>",
          "<FIELD attrname=\"Amount\" fieldtype=\"fixed\" WIDTH=\"10\" DECIMALS=\"2\"/>",
          "<FIELD attrname=\"Blob\" fieldtype=\"bin.hex\" WIDTH=\"8\" SUBTYPE=\"Binary\"/>",
          "<FIELD attrname=\"DisplayName\" fieldtype=\"string\" WIDTH=\"30\" "
          "fieldname=\"Display Name\"/>",
          "<PARAMS LCID=\"1033\" DEFAULT_ORDER=\"1\"/>",
          "<ROW ID=\"1\" Price=\"3.25\" Small=\"-7\" Big=\"9007199254740993\" Amount=\"12.50\" "
          "Stamp=\"20240101T13:45:00000\" At=\"13:45:00000\" Blob=\"DEADBEEF\" "
          "DisplayName=\"Caf\xe9 \x80 \x81\"/>"}) {
        EXPECT_TRUE(saved.contains(kept)) << kept << "\n" << saved.toStdString();
    }
}

TEST(DataPacketWindowsFiles, DeclaredEncodingIsHonoured)
{
    RecordTable table;
    table.loadFromFile(packet(QStringLiteral("utf8-declared.xml")));
    EXPECT_EQ(table.field(0).asString(), u"Grüße € 中"_s);
    // Written back in the packet's own code page.
    EXPECT_TRUE(table.saveToBytes().contains("Title=\"Gr\xfc\xdf"
                                             "e \x80 &#20013;\""));

    // The same byte 0x80 means different characters under different declarations.
    auto packetIn = [](const QByteArray &declaration, const QByteArray &value) {
        return "<?xml version=\"1.0\"" + declaration +
               " standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
               "<FIELD attrname=\"T\" fieldtype=\"string\" WIDTH=\"9\"/></FIELDS><PARAMS/>"
               "</METADATA><ROWDATA><ROW T=\"" +
               value + "\"/></ROWDATA></DATAPACKET>";
    };
    const struct
    {
        const char *label;
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"no declaration: Windows-1252", packetIn("", "\x80\xe9"), u"\u20ac\u00e9"_s},
        {"windows-1252", packetIn(" encoding=\"windows-1252\"", "\x80\xe9"), u"\u20ac\u00e9"_s},
        {"ISO-8859-1", packetIn(" encoding=\"ISO-8859-1\"", "\x80\xe9"), u"\u0080\u00e9"_s},
        {"UTF-8", packetIn(" encoding='utf-8'", "\xe2\x82\xac\xc3\xa9"), u"\u20ac\u00e9"_s},
        {"UTF-8 byte-order mark", "\xef\xbb\xbf" + packetIn("", "\xe2\x82\xac"), u"\u20ac"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        RecordTable loaded;
        loaded.loadFromBytes(c.bytes);
        ASSERT_EQ(loaded.recordCount(), 1);
        EXPECT_EQ(loaded.field(0).asString(), c.text);
    }

    QString utf16Text = QString::fromLatin1(packetIn(" encoding=\"UTF-16\"", "x"));
    utf16Text.replace(u"x"_s, u"\u4e2d\u20ac"_s);
    QByteArray utf16("\xff\xfe");
    utf16.append(reinterpret_cast<const char *>(utf16Text.utf16()), utf16Text.size() * 2);
    RecordTable wide;
    wide.loadFromBytes(utf16);
    EXPECT_EQ(wide.field(0).asString(), u"\u4e2d\u20ac"_s);
}

TEST(DataPacketErrors, FailuresCarryTheFormatsTexts)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    RecordTable table;
    const QString missing = dir.filePath(QStringLiteral("missing.xml"));
    EXPECT_EQ(errorOf([&] { table.loadFromFile(missing); }),
              QStringLiteral("Cannot open file \"%1\". No such file or directory")
                  .arg(QDir::toNativeSeparators(missing)));

    EXPECT_EQ(errorOf([&] { table.loadFromFile(packet(QStringLiteral("no-metadata.xml"))); }),
              QStringLiteral("Datapacket contains no meta data."));
    EXPECT_EQ(errorOf([&] { table.loadFromBytes(QByteArray()); }),
              QStringLiteral("Datapacket contains no meta data."));
    EXPECT_EQ(errorOf([&] { table.loadFromBytes("plain text, not XML"); }),
              QStringLiteral("Datapacket contains no meta data."));

    const QString noFolder = dir.filePath(QStringLiteral("absent/out.xml"));
    EXPECT_TRUE(errorOf([&] { table.saveToFile(noFolder); })
                    .startsWith(QStringLiteral("Cannot create file \"%1\". ")
                                    .arg(QDir::toNativeSeparators(noFolder))));
}

TEST(DataPacketErrors, DamagedFileLeavesTheTableAsItWas)
{
    RecordTable table;
    table.loadFromFile(packet(QStringLiteral("small.xml")));
    const QString message =
        errorOf([&] { table.loadFromFile(packet(QStringLiteral("truncated.xml"))); });
    EXPECT_TRUE(message.contains(QStringLiteral("truncated.xml"))) << message.toStdString();
    EXPECT_EQ(table.columnCount(), 4);
    EXPECT_EQ(table.recordCount(), 2);
}
