#include "SiteMatch.h"

namespace SiteMatch {

QString siteHost(const QUrl &url)
{
    QString host = url.host().toLower();
    if (host.startsWith(QLatin1String("www.")))
        host.remove(0, 4);
    return host;
}

QString pageKey(const QUrl &url)
{
    QString path = url.path(QUrl::FullyEncoded);
    while (path.endsWith(u'/'))
        path.chop(1);
    QString key = siteHost(url);
    const int port = url.port();
    if (port >= 0 && port != (url.scheme() == u"https" ? 443 : 80))
        key += u':' + QString::number(port);
    key += path;
    if (url.hasQuery())
        key += u'?' + url.query(QUrl::FullyEncoded);
    return key;
}

bool sameSite(const QUrl &from, const QUrl &to)
{
    const QString a = siteHost(from);
    const QString b = siteHost(to);
    return a == b || a.endsWith(u'.' + b) || b.endsWith(u'.' + a);
}

bool isWebAddress(const QUrl &url)
{
    return url.isValid() && (url.scheme() == u"http" || url.scheme() == u"https") &&
           !url.host().isEmpty();
}

QUrl fromUserText(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    if (trimmed.contains(QLatin1String("://")))
        return QUrl(trimmed);
    return QUrl(QStringLiteral("http://") + trimmed);
}

} // namespace SiteMatch
