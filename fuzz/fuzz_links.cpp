// The listing check's page analysis given any page: finding the site's link never crashes, a
// link it reports points to the site (directly or in a redirector's query), and its rel is
// "follow" or made of the tokens that count. The same bytes go through the parked and form
// tests and, as a hosts file, through the name map's reader.
#include "FuzzChecks.h"
#include "LinkScanner.h"
#include "NameResolver.h"
#include "PageText.h"
#include "PageTraits.h"

#include <QUrlQuery>
#include <cstddef>
#include <cstdint>

namespace {

bool relIsKnown(const QString &rel)
{
    if (rel == u"follow")
        return true;
    for (const QString &token : rel.split(u' ')) {
        if (token != u"nofollow" && token != u"ugc" && token != u"sponsored")
            return false;
    }
    return !rel.isEmpty();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray page(reinterpret_cast<const char *>(data), qsizetype(size));
    static const LinkScanner scanner({QUrl(QStringLiteral("http://www.example.org/shop/"))});
    if (const auto link =
            scanner.findLink(page, QUrl(QStringLiteral("http://dir.test/a/b.html")))) {
        fuzzchecks::require(link->viaRedirector || scanner.isSiteAddress(link->href),
                            "a direct link that is not the site", link->href.toString());
        fuzzchecks::require(!link->viaRedirector || QUrlQuery(link->href).isEmpty() == false,
                            "a redirector link without a query", link->href.toString());
        fuzzchecks::require(relIsKnown(link->rel), "an unknown rel", link->rel);
    }
    const QString text = PageText::decode(page, "text/html; charset=utf-16");
    PageTraits::hasForm(text);
    PageTraits::hasSubmissionForm(text);
    PageTraits::looksParked(text);
    HostMapResolver hosts;
    QString error;
    hosts.readHostsFile(page, &error);
    return 0;
}
