/*
 * Finds links by running regular expressions over the page text, without building a document tree.
 * The constructor turns the site's addresses into comparison keys, and findLink resolves each
 * anchor's href against the page's base address and stops at the first one that matches a key.
 * pageLinks walks the anchors the same way but compares nothing. Both get attribute values with
 * entities already decoded, which has to happen before an href is parsed as a URL.
 */
#include "LinkScanner.h"

#include "PageText.h"
#include "SiteMatch.h"

#include <QRegularExpression>
#include <QUrlQuery>

namespace HtmlText {

// Works in one pass and never rescans its output, so "&amp;lt;" becomes "&lt;" and not "<".
QString decodeEntities(const QString &text)
{
    if (!text.contains(u'&'))
        return text;
    // The closing semicolon is required, so the ampersand in "?a=1&lt=2" stays a query separator.
    static const QRegularExpression reference(
        QStringLiteral("&(#x[0-9a-fA-F]+|#[0-9]+|[a-zA-Z]+);"));
    QString out;
    qsizetype last = 0;
    for (auto it = reference.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(text).mid(last, m.capturedStart() - last);
        last = m.capturedEnd();
        const QString name = m.captured(1);
        if (name.startsWith(u'#')) {
            bool ok = false;
            // "&#x41;" is read as 41 in base 16 and "&#65;" as decimal 65; both give "A".
            const uint code = name.startsWith(QLatin1String("#x"), Qt::CaseInsensitive)
                                  ? name.mid(2).toUInt(&ok, 16)
                                  : name.mid(1).toUInt(&ok);
            // Zero, numbers past the last Unicode code point and numbers too large for uint fall
            // through and are copied as written.
            if (ok && code > 0 && code <= 0x10FFFF) {
                const char32_t c = code;
                out += QString::fromUcs4(&c, 1);
                continue;
            }
        } else {
            static const QHash<QString, QString> named{
                {QStringLiteral("amp"), QStringLiteral("&")},
                {QStringLiteral("lt"), QStringLiteral("<")},
                {QStringLiteral("gt"), QStringLiteral(">")},
                {QStringLiteral("quot"), QStringLiteral("\"")},
                {QStringLiteral("apos"), QStringLiteral("'")},
                {QStringLiteral("nbsp"), QStringLiteral(" ")},
            };
            if (const auto found = named.constFind(name.toLower()); found != named.constEnd()) {
                out += *found;
                continue;
            }
        }
        out += m.captured(0);
    }
    out += QStringView(text).mid(last);
    return out;
}

// Tags go before references are decoded, so an escaped "&lt;b&gt;" survives as the text "<b>".
// Each tag leaves a space, which keeps "one<br>two" as two words.
QString visibleText(const QString &html)
{
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    QString text = html;
    text.replace(tags, QStringLiteral(" "));
    return decodeEntities(text).simplified();
}

} // namespace HtmlText

namespace {

// name=value pairs of a tag's attribute text, names in lower case, values decoded.
QHash<QString, QString> attributes(const QString &tagText)
{
    // Groups 2, 3 and 4 hold a double-quoted, single-quoted or bare value. An attribute without
    // "=" is not recorded.
    static const QRegularExpression attribute(QStringLiteral(
        R"re(([a-zA-Z_:][-a-zA-Z0-9_:.]*)\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s"'>]+)))re"));
    QHash<QString, QString> found;
    for (auto it = attribute.globalMatch(tagText); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString name = m.captured(1).toLower();
        // The first of several attributes with the same name wins.
        if (found.contains(name))
            continue;
        QString value = m.captured(2);
        // A group that took no part starts at -1, which tells an empty quoted value from an absent
        // one.
        if (m.capturedStart(3) >= 0)
            value = m.captured(3);
        else if (m.capturedStart(4) >= 0)
            value = m.captured(4);
        found.insert(name, HtmlText::decodeEntities(value).trimmed());
    }
    return found;
}

// Keeps the known tokens once each in page order: "noopener UGC nofollow ugc" gives "ugc
// nofollow", and "noopener" alone gives "follow".
QString relOf(const QString &relAttribute)
{
    QStringList tokens;
    for (const QString &token : relAttribute.toLower().split(u' ', Qt::SkipEmptyParts)) {
        if ((token == u"nofollow" || token == u"ugc" || token == u"sponsored") &&
            !tokens.contains(token))
            tokens.append(token);
    }
    return tokens.isEmpty() ? QStringLiteral("follow") : tokens.join(u' ');
}

} // namespace

LinkScanner::LinkScanner(const QList<QUrl> &siteAddresses)
{
    for (const QUrl &address : siteAddresses) {
        // Other addresses add no key; if no key is left, no link matches.
        if (SiteMatch::isWebAddress(address))
            m_keys.append(SiteMatch::pageKey(address));
    }
}

bool LinkScanner::isSiteAddress(const QUrl &url) const
{
    if (!SiteMatch::isWebAddress(url))
        return false;
    // A directory may tag the link ("?ref=dir"): the page is the same when the site's own
    // address carries no query of its own.
    return m_keys.contains(SiteMatch::pageKey(url)) ||
           (url.hasQuery() && m_keys.contains(SiteMatch::pageKey(url.adjusted(QUrl::RemoveQuery))));
}

// Writes `viaRedirector` on every path, so it must not be null. The direct test comes first, so a
// link to the site itself is not reported as a redirector, whatever its query holds.
bool LinkScanner::targetsSite(const QUrl &href, bool *viaRedirector) const
{
    *viaRedirector = false;
    if (isSiteAddress(href))
        return true;
    // A redirector ("/out.php?url=http%3A%2F%2Fsite"): the target sits in one query value.
    const QUrlQuery query(href);
    for (const auto &item : query.queryItems(QUrl::FullyDecoded)) {
        const QString value = item.second.trimmed();
        // Skips plain values such as "id=42" before trying them as addresses.
        if (!value.contains(u'.'))
            continue;
        if (isSiteAddress(SiteMatch::fromUserText(value))) {
            *viaRedirector = true;
            return true;
        }
    }
    return false;
}

std::optional<FoundLink> LinkScanner::findLink(const QByteArray &html, const QUrl &pageUrl) const
{
    return findLink(PageText::decode(html), pageUrl);
}

namespace {

QUrl baseOf(const QString &page, const QUrl &pageUrl)
{
    static const QRegularExpression baseTag(QStringLiteral(R"(<base\b([^>]*)>)"),
                                            QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch m = baseTag.match(page); m.hasMatch()) {
        const QString href = attributes(m.captured(1)).value(QStringLiteral("href"));
        if (!href.isEmpty())
            return pageUrl.resolved(QUrl(href));
    }
    return pageUrl;
}

// Calls `take(attributes, inner html)` for each anchor until it answers true.
template <typename Take> void forEachAnchor(const QString &page, Take &&take)
{
    // The lookahead ends an unclosed anchor before the next one without consuming it, so that one
    // is still matched. The \b keeps tags such as <abbr> out.
    static const QRegularExpression anchor(
        QStringLiteral(R"(<a\b([^>]*)>(.*?)(?:</a\s*>|(?=<a\b)|$))"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    for (auto it = anchor.globalMatch(page); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // The inner text is a view into this match, so `take` must copy whatever it keeps.
        if (take(attributes(m.captured(1)), m.capturedView(2)))
            return;
    }
}

} // namespace

std::optional<FoundLink> LinkScanner::findLink(const QString &page, const QUrl &pageUrl) const
{
    const QUrl base = baseOf(page, pageUrl);
    std::optional<FoundLink> found;
    forEachAnchor(page, [&](const QHash<QString, QString> &attrs, QStringView inner) {
        const QString href = attrs.value(QStringLiteral("href"));
        // An empty href would resolve to the base address and could pass for a link to the site.
        if (href.isEmpty())
            return false;
        const QUrl target = base.resolved(QUrl(href));
        bool viaRedirector = false;
        if (!targetsSite(target, &viaRedirector))
            return false;
        // For a redirector, `target` stays the redirector's own address, not the site address
        // found in its query.
        found = FoundLink{target, HtmlText::visibleText(inner.toString()),
                          relOf(attrs.value(QStringLiteral("rel"))), viaRedirector,
                          attrs.value(QStringLiteral("title"))};
        return true;
    });
    return found;
}

// With no site to compare against, viaRedirector is false for each link, even one that leads
// through a redirector.
QList<FoundLink> LinkScanner::pageLinks(const QString &page, const QUrl &pageUrl)
{
    const QUrl base = baseOf(page, pageUrl);
    QList<FoundLink> links;
    forEachAnchor(page, [&](const QHash<QString, QString> &attrs, QStringView inner) {
        const QString href = attrs.value(QStringLiteral("href"));
        if (!href.isEmpty())
            links.append(FoundLink{base.resolved(QUrl(href)),
                                   HtmlText::visibleText(inner.toString()),
                                   relOf(attrs.value(QStringLiteral("rel"))), false,
                                   attrs.value(QStringLiteral("title"))});
        return false;
    });
    return links;
}
