// Which links count as the project's: address variants, redirectors, rel tokens, page bases.
#include "LinkScanner.h"

#include <gtest/gtest.h>

namespace {

// Pins down which anchors in a page count as a link to a wanted address, and what is reported
// about a match. Each test builds a LinkScanner from one address and gives findLink the HTML with
// the address of its page, which relative links resolve against. The optional result is empty when
// nothing matches, so tests check it before reading its fields. LinkCase holds one row of the
// table test; rows that expect no link leave rel and anchor at their defaults.
struct LinkCase
{
    const char *name;
    const char *html;
    bool found;
    const char *rel = "";
    const char *anchor = "";
};

TEST(LinkScanner, FindsTheSiteUnderEveryVariantAndNothingElse)
{
    const LinkScanner scanner({QUrl(QStringLiteral("http://www.Example.org/shop/"))});
    const QUrl page(QStringLiteral("http://dir.test/cat/page.html"));
    const LinkCase cases[] = {
        {"exact", R"(<a href="http://www.example.org/shop/">Shop</a>)", true, "follow", "Shop"},
        {"https, no www, upper-case host, no slash",
         R"(<A HREF='https://EXAMPLE.ORG/shop'>Shop <b>here</b></A>)", true, "follow", "Shop here"},
        {"rel tokens kept, others dropped",
         R"(<a rel="NoFollow external ugc" href="http://example.org/shop">x</a>)", true,
         "nofollow ugc", "x"},
        {"sponsored", R"(<a href=http://example.org/shop/ rel=sponsored>x</a>)", true, "sponsored",
         "x"},
        {"redirector with encoded target",
         R"(<a href="/out.php?id=7&amp;url=http%3A%2F%2Fwww.example.org%2Fshop%2F">Go</a>)", true,
         "follow", "Go"},
        {"redirector with a bare host", R"(<a href="http://r.test/go?to=example.org/shop">Go</a>)",
         true, "follow", "Go"},
        {"entities in the anchor text",
         R"(<a href="http://example.org/shop">Tom &amp; Jerry&#39;s&nbsp;shop</a>)", true, "follow",
         "Tom & Jerry's shop"},
        {"tagged by the directory with a query",
         R"(<a href="http://www.example.org/shop/?ref=dir&amp;id=3">Tagged</a>)", true, "follow",
         "Tagged"},
        {"other page of the site, with a query",
         R"(<a href="http://example.org/shop/item?a=1">x</a>)", false},
        {"other page of the site", R"(<a href="http://example.org/shop/item">x</a>)", false},
        {"path differs in case", R"(<a href="http://example.org/SHOP">x</a>)", false},
        {"look-alike host", R"(<a href="http://example.org.evil.test/shop">x</a>)", false},
        {"text only, no link", R"(<p>http://www.example.org/shop/</p>)", false},
        {"relative link on the directory", R"(<a href="/shop/">x</a>)", false},
        {"anchor without href", R"(<a name="http://example.org/shop">x</a>)", false},
    };
    for (const LinkCase &c : cases) {
        SCOPED_TRACE(c.name);
        const auto link = scanner.findLink(QByteArray(c.html), page);
        // A mismatch ends the whole test here, so later rows do not run; it also keeps the
        // dereferences below away from an empty optional.
        ASSERT_EQ(link.has_value(), c.found);
        if (!c.found)
            continue;
        // Tokens come back in lower case and unlisted ones vanish: "NoFollow external ugc" gives
        // "nofollow ugc". A link with no rel at all reads "follow", not an empty string.
        EXPECT_EQ(link->rel, QString::fromLatin1(c.rel));
        EXPECT_EQ(link->anchorText, QString::fromUtf8(c.anchor));
    }
}

// A query in the wanted address is part of its identity: id=6 or no query fails against id=5. An
// address without one is looser, as the table above accepts /shop/?ref=dir&id=3 for /shop/.
TEST(LinkScanner, AnAddressWithItsOwnQueryNeedsThatQuery)
{
    const LinkScanner scanner({QUrl(QStringLiteral("http://example.org/page?id=5"))});
    const QUrl page(QStringLiteral("http://dir.test/"));
    EXPECT_TRUE(
        scanner.findLink(QByteArray(R"(<a href="http://example.org/page?id=5">a</a>)"), page));
    EXPECT_FALSE(
        scanner.findLink(QByteArray(R"(<a href="http://example.org/page?id=6">a</a>)"), page));
    EXPECT_FALSE(scanner.findLink(QByteArray(R"(<a href="http://example.org/page">a</a>)"), page));
}

TEST(LinkScanner, ResolvesRelativeLinksAgainstTheBaseTag)
{
    const LinkScanner scanner({QUrl(QStringLiteral("http://example.org/"))});
    const QByteArray html = R"(<head><base href="http://example.org/"></head>
        <body><a href="index.html">no</a><a href="./">Home</a></body>)";
    const auto link = scanner.findLink(html, QUrl(QStringLiteral("http://dir.test/x/")));
    ASSERT_TRUE(link.has_value());
    EXPECT_EQ(link->anchorText, QStringLiteral("Home"));
    EXPECT_FALSE(link->viaRedirector);
}

TEST(LinkScanner, MarksALinkThroughARedirector)
{
    const LinkScanner scanner({QUrl(QStringLiteral("http://example.org/"))});
    const auto link =
        scanner.findLink(QByteArray(R"(<a href="/jump?u=https%3A%2F%2FEXAMPLE.org">x</a>)"),
                         QUrl(QStringLiteral("http://d.test/")));
    ASSERT_TRUE(link.has_value());
    EXPECT_TRUE(link->viaRedirector);
    // href keeps the address that the anchor points at, /jump on d.test, not the target decoded
    // from its u parameter.
    EXPECT_EQ(link->href.host(), QStringLiteral("d.test"));
}

} // namespace
