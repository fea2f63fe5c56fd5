#pragma once
// Finds the links of a page that point to a site: directly to one of its addresses, or through
// a redirector whose query carries the address.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

struct FoundLink
{
    QUrl href;          // the link's target, resolved against the page
    QString anchorText; // visible text, whitespace collapsed
    QString rel;        // "follow", or the page's nofollow / ugc / sponsored tokens
    bool viaRedirector = false;
    QString title; // the link's title attribute
};

class LinkScanner
{
public:
    // `siteAddresses`: the addresses that count as the site (scheme, "www.", host case and a
    // trailing slash are ignored when comparing).
    explicit LinkScanner(const QList<QUrl> &siteAddresses);

    // The first link on the page to one of the site's addresses, if any. A link with a query
    // ("?ref=dir") counts when the address without it is one of the site's that has none.
    std::optional<FoundLink> findLink(const QString &page, const QUrl &pageUrl) const;
    // The same for the page's bytes, decoded as PageText::decode does without a header.
    std::optional<FoundLink> findLink(const QByteArray &html, const QUrl &pageUrl) const;

    bool isSiteAddress(const QUrl &url) const;

    // Every link of the page with a target, in document order (a <base> honoured).
    static QList<FoundLink> pageLinks(const QString &page, const QUrl &pageUrl);

private:
    bool targetsSite(const QUrl &href, bool *viaRedirector) const;
    QStringList m_keys;
};

namespace HtmlText {
// Decodes the character references a page's attributes and text use.
QString decodeEntities(const QString &text);
// Text without tags, references decoded, whitespace collapsed.
QString visibleText(const QString &html);
} // namespace HtmlText
