// Escaping of packet attribute values: the bytes written for each kind of character, reading
// them back, the other spellings a file may hold, and the quick stored-form test the reader
// uses to keep bytes as they are.
#include "PacketEscaping.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

using datapacket::PacketEncoding;

namespace {

// Holds a text and the exact bytes a write gives for it, checked in both directions. The spelling
// cases below are only read, since several spellings can stand for one text while a write produces
// a single form. The stored-form cases ask just whether bytes may be kept as they are. Two loops
// over all 65536 code units and all 256 byte values cover what the tables leave out.
struct StoredCase
{
    const char *label;
    QString text;
    QByteArray stored;
};

// The encoding is part of the case because it changes the result: the bytes C3 A9 read as é in
// UTF-8 and as Ã© in Windows-1252.
struct SpellingCase
{
    const char *label;
    QByteArray raw;
    PacketEncoding encoding;
    QString text;
};

// The two answers differ for bytes such as E9, which a write gives in Windows-1252 but which is
// not valid UTF-8 on its own.
struct StoredFormCase
{
    const char *label;
    QByteArray raw;
    bool windows1252; // isStoredForm in a Windows-1252 packet
    bool utf8;        // and in a UTF-8 one
};

QString chars(std::initializer_list<char16_t> units)
{
    QString text;
    for (char16_t unit : units)
        text += QChar(unit);
    return text;
}

} // namespace

TEST(PacketEscaping, EachKindOfCharacterIsWrittenAndReadBack)
{
    // A valid surrogate pair becomes one reference: D83D DE00 is U+1F600, written &#128512;. A
    // lone or reversed surrogate gets a reference of its own, D83D giving &#55357;, so it is not
    // lost. Tab, line breaks and backslash use three digits, as in &#009;, while other control
    // characters are not padded, as in &#1;.
    const std::vector<StoredCase> cases = {
        {"quotes", u"\"double\" 'single'"_s, "&quot;double&quot; &apos;single&apos;"},
        {"markup", u"<a> & </a>"_s, "&lt;a&gt; &amp; &lt;/a&gt;"},
        {"line breaks and tab", u"a\r\nb\tc"_s, "a&#013;&#010;b&#009;c"},
        {"backslash", u"C:\\x"_s, "C:&#092;x"},
        {"other control characters", chars({0, 1, 0x1F, 0x7F}), "&#0;&#1;&#31;\x7f"},
        {"Latin-1 and code page characters", u"é€–…"_s, "\xe9\x80\x96\x85"},
        {"unassigned code page bytes", chars({0x81, 0x8D, 0x8F, 0x90, 0x9D}),
         "\x81\x8d\x8f\x90\x9d"},
        {"C1 control the code page lacks", chars({0x80, 0x9F}), "&#128;&#159;"},
        {"outside the code page", u"中Ω"_s, "&#20013;&#937;"},
        {"beyond the basic plane, one reference", u"😀"_s, "&#128512;"},
        {"lone high surrogate", chars({0xD83D, u'x'}), "&#55357;x"},
        {"lone low surrogate", chars({0xDE00}), "&#56832;"},
        {"surrogates in the wrong order", chars({0xDE00, 0xD83D}), "&#56832;&#55357;"},
        {"entity-looking text", u"&amp; &#65;"_s, "&amp;amp; &amp;#65;"},
        {"empty", QString(), QByteArray()},
    };
    for (const StoredCase &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(datapacket::escaped(c.text).toStdString(), c.stored.toStdString());
        EXPECT_EQ(datapacket::decodeStored(c.stored), c.text);
        // The bytes already in the buffer must survive, since appendEscaped adds to them.
        QByteArray appended = "x=";
        datapacket::appendEscaped(appended, c.text);
        EXPECT_EQ(appended, "x=" + c.stored);
    }
}

TEST(PacketEscaping, EveryUtf16CodeUnitComesBack)
{
    // The counter is wider than 16 bits on purpose: a char16_t would wrap to 0 after 0xFFFF and
    // the loop would not end.
    for (uint unit = 0; unit <= 0xFFFF; ++unit) {
        const QString text = chars({char16_t(unit)});
        ASSERT_EQ(datapacket::decodeStored(datapacket::escaped(text)), text) << unit;
    }
}

TEST(PacketEscaping, OtherSpellingsInFilesAreRead)
{
    // Leading zeros do not make a reference octal: &#0066; is decimal 66, the letter B. 1114112 is
    // 0x110000, one past the last Unicode code point, so that reference stays as plain text.
    const std::vector<SpellingCase> cases = {
        {"decimal and hex references", "&#65;&#x41;&#X41;&#0066;", PacketEncoding::Windows1252,
         u"AAAB"_s},
        {"references beyond the basic plane", "&#x1F600;", PacketEncoding::Windows1252, u"😀"_s},
        {"reference to a surrogate", "&#xD800;", PacketEncoding::Windows1252, chars({0xD800})},
        {"raw markup characters", "a > b ' \"", PacketEncoding::Windows1252, u"a > b ' \""_s},
        {"ampersands that start no entity", "& &bogus; &#; &#x; &amp &#1114112;",
         PacketEncoding::Windows1252, u"& &bogus; &#; &#x; &amp &#1114112;"_s},
        {"UTF-8 bytes of a converted packet", "Caf\xc3\xa9 &amp; \xe2\x82\xac",
         PacketEncoding::Utf8, u"Café & €"_s},
        {"the same bytes in a Windows-1252 packet", "Caf\xc3\xa9", PacketEncoding::Windows1252,
         u"CafÃ©"_s},
    };
    for (const SpellingCase &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(datapacket::unescaped(c.raw, c.encoding), c.text);
    }
}

TEST(PacketEscaping, StoredFormIsOnlyClaimedForBytesAWriteWouldGive)
{
    // Being readable is not enough: &#65; reads as A, but a write gives the bare letter, so those
    // bytes are not the stored form. The zero-byte case passes its length because the literal
    // would otherwise end at the zero.
    const std::vector<StoredFormCase> cases = {
        {"plain text", "www.example.com/a?b=1", true, true},
        {"the fixed escapes", "&lt;&gt;&amp;&apos;&quot;&#013;&#010;&#009;&#092;", true, true},
        {"code page bytes", "Caf\xe9 \x80", true, false},
        {"empty", "", true, true},
        {"raw markup character", "a>b", false, false},
        {"raw quote", "a'b", false, false},
        {"raw tab", "a\tb", false, false},
        {"zero byte", QByteArray("a\0b", 3), false, false},
        {"character reference", "&#65;", false, false},
        {"lone ampersand", "a & b", false, false},
        {"escape cut short", "&lt", false, false},
    };
    for (const StoredFormCase &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(datapacket::isStoredForm(c.raw, PacketEncoding::Windows1252), c.windows1252);
        EXPECT_EQ(datapacket::isStoredForm(c.raw, PacketEncoding::Utf8), c.utf8);
    }
    // The claim the reader relies on: such bytes are exactly what a save writes for their text.
    for (int byte = 0; byte < 256; ++byte) {
        // The byte under test stands between a plain letter and a complete escape. For '&' this
        // gives x&&amp;, whose first ampersand starts no escape. Bytes that are not claimed are
        // skipped, so the loop checks only that a claim holds.
        const QByteArray raw = "x" + QByteArray(1, char(byte)) + "&amp;";
        if (datapacket::isStoredForm(raw, PacketEncoding::Windows1252))
            EXPECT_EQ(datapacket::escaped(datapacket::decodeStored(raw)), raw) << byte;
    }
}
