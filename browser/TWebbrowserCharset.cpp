// Showing a page again in an encoding the user chose: the engine has no switch for a shown
// page, so the page's own bytes are shown again, declared in the chosen charset.
#include "BrowserCommands.h"
#include "ResourceCache.h"
#include "TWebPage.h"
#include "TWebbrowser.h"

#include <QFile>
#include <QStringDecoder>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <optional>

namespace {
std::optional<QByteArray> pageBytes(const QUrl &url, QWebEngineProfile *profile)
{
    if (url.isLocalFile()) {
        QFile file(url.toLocalFile());
        if (file.open(QIODevice::ReadOnly))
            return file.readAll();
        return std::nullopt;
    }
    // The page as its server has it now, not a copy stored on an earlier visit.
    ResourceCache *cache = ResourceCache::of(profile);
    return cache ? cache->currentBytesOf(url.toString(), cache->fetchLimits().maxBytes).bytes
                 : std::nullopt;
}
} // namespace

bool TWebbrowser::ShowInCharset(const QString &charset)
{
    if (!m_navigationStarted)
        return false;
    const QUrl source = m_charsetSource.isValid() ? m_charsetSource : m_page->url();
    if (charset == AutomaticCharset) {
        if (!m_charsetSource.isValid()) {
            Refresh();
            return true;
        }
        m_charsetSource = QUrl();
        Navigate(source.toString(), navNoHistory);
        return true;
    }
    if (charset.isEmpty() || !QStringDecoder(charset.toLatin1().constData()).isValid())
        return false;
    const std::optional<QByteArray> bytes = pageBytes(source, m_page->profile());
    if (!bytes)
        return false;
    startNavigation();
    m_charsetSource = source;
    m_page->setContent(*bytes, QStringLiteral("text/html;charset=") + charset, source);
    return true;
}
