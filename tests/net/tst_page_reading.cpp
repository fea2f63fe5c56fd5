// How the checks read a fetched page: its bytes as text in the encoding the page is in, and
// whether it is a parked domain or a directory that takes submissions.
#include "PageText.h"
#include "PageTraits.h"

#include <gtest/gtest.h>

namespace {

// Checks the two steps of reading a fetched page: PageText turns bytes into text, then PageTraits
// judges text by its forms and wording. This helper builds input for the decoding table by writing
// each UTF-16 code unit as two bytes in the chosen order, without a byte order mark; rows that
// want one prepend it. The euro sign, U+20AC, becomes AC 20 in little-endian order and 20 AC in
// big-endian.
QByteArray utf16(const QString &text, bool littleEndian)
{
    QByteArray bytes;
    for (const QChar c : text) {
        const char high = char(c.unicode() >> 8);
        const char low = char(c.unicode() & 0xff);
        bytes.append(littleEndian ? low : high).append(littleEndian ? high : low);
    }
    return bytes;
}

TEST(PageReading, DecodesAPageInTheEncodingItIsIn)
{
    // The euro sign lies outside Latin-1 and has two non-zero bytes in UTF-16, so a wrong encoding
    // or byte order cannot yield the same text by luck.
    const QString page = QStringLiteral("<html><body><a href=\"http://example.org/\">Caf\u00e9 "
                                        "\u20ac</a></body></html>");
    const struct
    {
        const char *name;
        QByteArray bytes;
        QByteArray contentType;
    } cases[] = {
        {"UTF-8, no label", page.toUtf8(), "text/html"},
        {"UTF-8 with a mark", "\xef\xbb\xbf" + page.toUtf8(), "text/html"},
        {"UTF-16LE with a mark", "\xff\xfe" + utf16(page, true), "text/html"},
        {"UTF-16BE with a mark", "\xfe\xff" + utf16(page, false), ""},
        {"UTF-16LE by the header", utf16(page, true), "text/html; charset=utf-16le"},
        {"UTF-16 by the header, order by the bytes", utf16(page, true),
         "text/html; charset=\"UTF-16\""},
        {"UTF-16BE without any label", utf16(page, false), ""},
        {"the mark wins over a wrong header", "\xff\xfe" + utf16(page, true),
         "text/html; charset=utf-8"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The expected text holds no U+FEFF, so the rows with a mark also prove that decoding
        // removes it.
        EXPECT_EQ(PageText::decode(c.bytes, c.contentType), page);
    }
    // Latin-1 by the header or by a <meta> charset.
    const QByteArray latin = "<meta charset=iso-8859-1><p>Caf\xe9</p>";
    // A lone E9 byte before "<" is not valid UTF-8, so the accent survives only if the charset
    // label is obeyed.
    EXPECT_TRUE(PageText::decode(latin).contains(QStringLiteral("Caf\u00e9")));
    EXPECT_TRUE(PageText::decode("<p>Caf\xe9</p>", "text/html; charset=ISO-8859-1")
                    .contains(QStringLiteral("Caf\u00e9")));
}

// One visible field named url is enough; otherwise a single form needs two fields to fill in.
// Hidden inputs and submit buttons do not count, and fields are not added up across forms. A form
// left unclosed is still read.
TEST(PageReading, TellsASubmissionFormFromASearchBox)
{
    const struct
    {
        const char *name;
        const char *html;
        bool submission;
    } cases[] = {
        {"address field", R"(<form action=add><input name="url"></form>)", true},
        {"title and description", R"(<FORM><input type=text name=a><textarea name=b></textarea>)",
         true},
        {"two plain fields", R"(<form><input name=a><input type=email name=b></form>)", true},
        {"search box", R"(<form action=/s><input name=q><input type=submit></form>)", false},
        {"search box named for a site", R"(<form><input id="site-search" name=query></form>)",
         false},
        {"hidden fields only", R"(<form><input type=hidden name=url value=x></form>)", false},
        {"no form", R"(<input name=url>)", false},
        {"one field in each of two forms", R"(<form><input name=a></form><form><input name=b>)",
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PageTraits::hasSubmissionForm(QString::fromUtf8(c.html)), c.submission);
    }
}

TEST(PageReading, KnowsTheWordsOfParkingPagesInAnyCase)
{
    EXPECT_TRUE(PageTraits::looksParked(QStringLiteral("<h1>This Domain Is For Sale</h1>")));
    EXPECT_TRUE(PageTraits::looksParked(QStringLiteral("<a href=//SEDOPARKING.com>x</a>")));
    // The word "parks" alone must not mark a real directory as parked.
    EXPECT_FALSE(PageTraits::looksParked(QStringLiteral("<h1>Web directory: parks</h1>")));
}

} // namespace
