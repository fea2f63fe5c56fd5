/*
 * Carries the browser options between an INI file, a BrowserOptions value and a web engine
 * profile, and empties a profile's caches and cookies. load() and save() share the keys below, so
 * a saved value is found again; applyTo() and of() form the matching pair for the profile. With a
 * null profile nothing is changed, and of() answers with the defaults.
 */
#include "BrowserOptions.h"

#include "ResourceCache.h"

#include <QSettings>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

namespace {
const QString JavaScriptKey = QStringLiteral("browser/javaScriptEnabled");
const QString EncodingKey = QStringLiteral("browser/defaultTextEncoding");
} // namespace

BrowserOptions BrowserOptions::load(const QString &file)
{
    const QSettings settings(file, QSettings::IniFormat);
    BrowserOptions options;
    // A missing key counts as true, so scripts stay on until a file says otherwise.
    options.javaScriptEnabled = settings.value(JavaScriptKey, true).toBool();
    options.defaultTextEncoding = settings.value(EncodingKey).toString();
    return options;
}

bool BrowserOptions::save(const QString &file) const
{
    QSettings settings(file, QSettings::IniFormat);
    settings.setValue(JavaScriptKey, javaScriptEnabled);
    settings.setValue(EncodingKey, defaultTextEncoding);
    // Forces the write now, so that status() below can report its failure.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

void BrowserOptions::applyTo(QWebEngineProfile *profile) const
{
    if (!profile)
        return;
    QWebEngineSettings *s = profile->settings();
    s->setAttribute(QWebEngineSettings::JavascriptEnabled, javaScriptEnabled);
    s->setDefaultTextEncoding(defaultTextEncoding);
}

BrowserOptions BrowserOptions::of(QWebEngineProfile *profile)
{
    BrowserOptions options;
    if (!profile)
        return options;
    options.javaScriptEnabled =
        profile->settings()->testAttribute(QWebEngineSettings::JavascriptEnabled);
    options.defaultTextEncoding = profile->settings()->defaultTextEncoding();
    return options;
}

void ClearBrowserCache(QWebEngineProfile *profile)
{
    if (!profile)
        return;
    profile->clearHttpCache();
    // A profile without a resource cache has only the engine's cleared.
    if (ResourceCache *cache = ResourceCache::of(profile))
        cache->clear();
}

void ClearBrowserCookies(QWebEngineProfile *profile)
{
    if (profile)
        profile->cookieStore()->deleteAllCookies();
}
