#pragma once
// Comparing addresses the way a user means them: the scheme, a leading "www.", the letter case
// of the host and a trailing slash make no difference.
#include <QString>
#include <QUrl>

namespace SiteMatch {

// The host without a leading "www.", in lower case.
QString siteHost(const QUrl &url);

// Host (as siteHost), port when not the default, path without a trailing slash, and query:
// equal keys are the same page.
QString pageKey(const QUrl &url);

// True when `to` is on the same site as `from`: the same siteHost, or one is a subdomain of
// the other.
bool sameSite(const QUrl &from, const QUrl &to);

// An http or https address, with a host.
bool isWebAddress(const QUrl &url);

// A typed address as a URL: "example.com" becomes "http://example.com".
QUrl fromUserText(const QString &text);

} // namespace SiteMatch
