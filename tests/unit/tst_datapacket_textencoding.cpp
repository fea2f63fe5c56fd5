// The code-page rules of packets and plain text files.
#include "TextEncoding.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

using namespace textencoding;

TEST(Windows1252, EveryByteDecodesAndEncodesBackToItself)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    const QString text = decodeWindows1252(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(text[0x80], QChar(0x20AC));
    EXPECT_EQ(text[0x81], QChar(0x81)); // unassigned: kept as the C1 control
    EXPECT_EQ(text[0x9F], QChar(0x0178));
    EXPECT_EQ(text[0xE9], QChar(0xE9));
    EXPECT_TRUE(fitsWindows1252(text));
    EXPECT_EQ(encodeWindows1252(text), all);
}

TEST(Windows1252, CharactersOutsideTheCodePageAreDetected)
{
    EXPECT_FALSE(fitsWindows1252(u"price \u20AC and \u4E2D"_s));
    EXPECT_FALSE(fitsWindows1252(QString(QChar(0x80)))); // U+0080 is not byte 0x80
    EXPECT_EQ(unicodeToWindows1252(0x80), -1);
    EXPECT_EQ(unicodeToWindows1252(0x20AC), 0x80);
}

TEST(PlainText, DecodesUtf8WhenValidElseWindows1252)
{
    struct Case
    {
        const char *label;
        QByteArray bytes;
        QString text;
    };
    const std::vector<Case> cases = {
        {"ascii", "plain\r\nlines", u"plain\r\nlines"_s},
        {"utf-8",
         "Gr\xc3\xbc\xc3\x9f"
         "e \xe2\x82\xac",
         u"Grüße €"_s},
        {"utf-8 with byte-order mark", "\xef\xbb\xbfok", u"ok"_s},
        {"windows-1252",
         "Gr\xfc\xdf"
         "e \x80",
         u"Grüße €"_s},
        {"mostly utf-8 but one bad byte", "\xc3\xbc \xfc", u"Ã¼ ü"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(decodeText(c.bytes), c.text);
    }
}

TEST(PlainText, EncodesWindows1252WhenEverythingFitsElseUtf8)
{
    EXPECT_EQ(encodeText(u"Grüße €"_s), QByteArray("Gr\xfc\xdf"
                                                   "e \x80"));
    EXPECT_EQ(encodeText(u"Grüße 中"_s), QByteArray("Gr\xc3\xbc\xc3\x9f"
                                                    "e \xe4\xb8\xad"));
    for (const QString &text : {u"Grüße €"_s, u"Grüße 中"_s, u"a\tb\r\n"_s})
        EXPECT_EQ(decodeText(encodeText(text)), text);
}
