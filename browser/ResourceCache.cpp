/*
 * Keeps fetched resources as files in one folder, with a hash from address to file name, size and
 * time of storing that is mirrored in an index file. A look-up reads that hash and checks the
 * disk; the copy methods go on to fetch, which waits in a local event loop, and hand each body to
 * store. Storing writes the file, records the entry, evicts the oldest beyond the limit and saves
 * the index, in that order. Since the wait runs other events, callers of fetch check that the
 * cache still exists before they touch it again.
 */
#include "ResourceCache.h"

#include "CheckOptions.h"
#include "NameResolver.h"
#include "PageFetcher.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkCookieJar>
#include <QPointer>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>
#include <algorithm>
#include <memory>

namespace {
const QString IndexFileName = QStringLiteral("index.json");
// Fetched at once: the images of one page share a wait.
constexpr int FetchesAtOnce = 6;

bool isWebAddress(const QUrl &url)
{
    return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
}

// One file name per address; the suffix helps a user who opens the folder.
QString fileNameFor(const QString &address)
{
    // The whole address is hashed, query included, so pic.png?v=1 and pic.png?v=2 get separate
    // files.
    const QByteArray hash =
        QCryptographicHash::hash(address.toUtf8(), QCryptographicHash::Sha1).toHex();
    // Taken from the path alone: /a/Photo.PNG?x=1 gives png, while a path with no suffix or one
    // over five characters ends as bin.
    QString suffix = QFileInfo(QUrl(address).path()).suffix().toLower();
    static const QRegularExpression plainSuffix(QStringLiteral("^[a-z0-9]{1,5}$"));
    if (!plainSuffix.match(suffix).hasMatch())
        suffix = QStringLiteral("bin");
    return QString::fromLatin1(hash) + QLatin1Char('.') + suffix;
}
} // namespace

// The profile's cookies, kept up to date, so a fetch is sent as the page's own request was.
class ProfileCookieJar : public QNetworkCookieJar
{
public:
    ProfileCookieJar(QWebEngineCookieStore *store, QObject *parent) : QNetworkCookieJar(parent)
    {
        // Both connections come before loadAllCookies, which reports the cookies already in the
        // store through cookieAdded; connected later, the jar could miss them.
        connect(store, &QWebEngineCookieStore::cookieAdded, this,
                [this](const QNetworkCookie &cookie) { insertCookie(cookie); });
        connect(store, &QWebEngineCookieStore::cookieRemoved, this,
                [this](const QNetworkCookie &cookie) { deleteCookie(cookie); });
        store->loadAllCookies();
    }
};

ResourceCache::ResourceCache(QWebEngineProfile *profile, const QString &folder, qint64 maxBytes)
    : QObject(profile), m_profile(profile), m_maxBytes(maxBytes)
{
    m_cookies = new ProfileCookieJar(profile->cookieStore(), this);
    useFolder(folder, maxBytes);
}

ResourceCache *ResourceCache::of(QWebEngineProfile *profile)
{
    if (!profile)
        return nullptr;
    if (auto *cache = profile->findChild<ResourceCache *>(QString(), Qt::FindDirectChildrenOnly))
        return cache;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
                           QStringLiteral("/resources");
    return new ResourceCache(profile, folder, DefaultMaxBytes);
}

ResourceCache *ResourceCache::attach(QWebEngineProfile *profile, const QString &folder,
                                     qint64 maxBytes)
{
    ResourceCache *cache = of(profile);
    if (cache)
        cache->useFolder(folder, maxBytes);
    return cache;
}

void ResourceCache::useFolder(const QString &folder, qint64 maxBytes)
{
    m_folder = QDir::cleanPath(folder);
    m_maxBytes = maxBytes;
    // loadIndex just adds entries, so those of the former folder have to go first. The new limit
    // is set before evictBeyondLimit applies it to what was loaded.
    m_entries.clear();
    loadIndex();
    evictBeyondLimit();
}

QString ResourceCache::storedPath(const QString &address) const
{
    const auto it = m_entries.constFind(address);
    if (it == m_entries.cend())
        return QString();
    const QString path = QDir(m_folder).filePath(it->file);
    // A file deleted from outside counts as not stored, so copiesOfLoaded fetches it again.
    return QFileInfo(path).isFile() ? path : QString();
}

QString ResourceCache::copyOfLoaded(const QString &address)
{
    return copiesOfLoaded({address}).value(address);
}

QHash<QString, QString> ResourceCache::copiesOfLoaded(const QStringList &addresses)
{
    QHash<QString, QString> copies;
    QStringList missing;
    for (const QString &address : addresses) {
        const QString stored = storedPath(address);
        if (!stored.isEmpty())
            copies.insert(address, stored);
        else if (!missing.contains(address))
            missing.append(address);
    }
    if (missing.isEmpty())
        return copies;
    // The profile, and this cache with it, can be destroyed while fetch waits; members must not be
    // touched after that.
    QPointer<ResourceCache> alive(this);
    const QHash<QString, Fetched> fetched = fetch(missing, m_limits.maxBytes);
    if (!alive)
        return {};
    for (auto it = fetched.cbegin(); it != fetched.cend(); ++it) {
        if (!it->bytes)
            continue;
        const QString path = store(it.key(), *it->bytes);
        if (!path.isEmpty())
            copies.insert(it.key(), path);
    }
    return copies;
}

ResourceCache::Fetched ResourceCache::currentBytesOf(const QString &address, qint64 maxBytes)
{
    QPointer<ResourceCache> alive(this);
    const Fetched fetched = fetch({address}, maxBytes).value(address);
    // Storing is a by-product here: the bytes are returned even when they could not be written or
    // exceed the cache's size.
    if (alive && fetched.bytes)
        store(address, *fetched.bytes);
    return fetched;
}

QHash<QString, ResourceCache::Fetched> ResourceCache::fetch(const QStringList &addresses,
                                                            qint64 maxBytes)
{
    CheckOptions options;
    options.concurrency = FetchesAtOnce;
    options.perHost = FetchesAtOnce;
    options.timeoutMs = m_limits.timeoutMs;
    // The request can lower the cap but not raise it: asking for 20 MiB under the default limits
    // still gets 16 MiB.
    options.maxBytes = std::min(maxBytes, m_limits.maxBytes);
    options.userAgent = m_profile->httpUserAgent().toUtf8();
    PageFetcher fetcher(options, std::make_shared<SystemNameResolver>());
    fetcher.shareCookies(m_cookies);

    // The answers land here; the fetcher, and with it every callback, ends with this call.
    struct Waiting
    {
        QHash<QString, FetchResult> results;
        int open = 0;
        QPointer<QEventLoop> loop;
    };
    auto waiting = std::make_shared<Waiting>();
    QHash<QString, Fetched> outcomes;
    for (const QString &address : addresses) {
        if (!isWebAddress(QUrl(address))) {
            outcomes.insert(address, Fetched{std::nullopt, false,
                                             QStringLiteral("not an http or https address")});
            continue;
        }
        // Counted before the request starts, so an answer given at once brings open back to 0 with
        // no loop to quit, and the wait below is skipped.
        ++waiting->open;
        fetcher.fetch(QUrl(address), false, [waiting, address](const FetchResult &result) {
            waiting->results.insert(address, result);
            if (--waiting->open == 0 && waiting->loop)
                waiting->loop->quit();
        });
    }
    if (waiting->open > 0) {
        // One bound covers the whole batch: with the default time-out of 15000 ms, the timer ends
        // the loop after 30000 ms, whatever is still open.
        QEventLoop loop;
        waiting->loop = &loop;
        QTimer bound;
        bound.setSingleShot(true);
        QObject::connect(&bound, &QTimer::timeout, &loop, &QEventLoop::quit);
        // Each request has its own time-out, body included; a redirect starts another request.
        bound.start(options.timeoutMs * 2);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        waiting->loop = nullptr;
    }
    fetcher.cancel();

    for (const QString &address : addresses) {
        if (outcomes.contains(address))
            continue;
        const auto it = waiting->results.constFind(address);
        Fetched fetched;
        // An address without a result got no answer before the bound. Truncation is tested ahead
        // of ok(), so a body cut at the cap is reported as too large and its partial bytes are not
        // handed on.
        if (it == waiting->results.cend()) {
            fetched.error = QStringLiteral("no answer within %1 s").arg(options.timeoutMs / 1000.0);
        } else if (it->truncated) {
            fetched.tooLarge = true;
            fetched.error = QStringLiteral("larger than %1 bytes").arg(options.maxBytes);
        } else if (!it->ok()) {
            fetched.error = it->reason;
        } else {
            fetched.bytes = it->body;
        }
        outcomes.insert(address, fetched);
    }
    return outcomes;
}

QString ResourceCache::store(const QString &address, const QByteArray &bytes)
{
    // A resource bigger than the whole cache would push out every entry, itself included, so it is
    // refused before anything is written.
    if (bytes.size() > m_maxBytes || !QDir().mkpath(m_folder))
        return QString();
    const QString name = fileNameFor(address);
    // QSaveFile puts the new file in place at commit, so a failed write leaves the previous copy
    // of the address as it was.
    QSaveFile file(QDir(m_folder).filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return QString();
    m_entries.insert(address, Entry{name, bytes.size(), QDateTime::currentMSecsSinceEpoch()});
    evictBeyondLimit();
    saveIndex();
    // Looked up again because the eviction may have taken this entry too, for instance after the
    // clock was set back; the result is then empty.
    return storedPath(address);
}

void ResourceCache::clear()
{
    for (const Entry &entry : std::as_const(m_entries))
        QFile::remove(QDir(m_folder).filePath(entry.file));
    m_entries.clear();
    saveIndex();
}

void ResourceCache::evictBeyondLimit()
{
    qint64 total = 0;
    for (const Entry &entry : std::as_const(m_entries))
        total += entry.size;
    // With a limit of 100 and sizes 60, 40 and 30 from oldest to newest, the total of 130 drops to
    // 70 once the 60 is removed, and the loop stops.
    while (total > m_maxBytes && !m_entries.isEmpty()) {
        auto oldest = m_entries.begin();
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            if (it->storedAt < oldest->storedAt)
                oldest = it;
        }
        total -= oldest->size;
        QFile::remove(QDir(m_folder).filePath(oldest->file));
        m_entries.erase(oldest);
    }
}

void ResourceCache::loadIndex()
{
    QFile file(QDir(m_folder).filePath(IndexFileName));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QJsonObject index = QJsonDocument::fromJson(file.readAll()).object();
    for (auto it = index.begin(); it != index.end(); ++it) {
        const QJsonObject o = it.value().toObject();
        const QString name = o.value(QLatin1String("file")).toString();
        // Only plain names inside the folder: the index is a file anyone could edit.
        if (name.isEmpty() || name != QFileInfo(name).fileName() || name.startsWith(u'.'))
            continue;
        // The size comes from the file itself, so the index need not hold it and the total matches
        // the disk.
        const QFileInfo info(QDir(m_folder).filePath(name));
        if (!info.isFile())
            continue;
        // A missing storedAt reads as 0, which puts the entry first in line for eviction.
        // Milliseconds since the epoch lie far below 2^53, so the double holds them exactly.
        m_entries.insert(it.key(), Entry{name, info.size(),
                                         qint64(o.value(QLatin1String("storedAt")).toDouble())});
    }
}

void ResourceCache::saveIndex() const
{
    QJsonObject index;
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it)
        index.insert(it.key(), QJsonObject{{QStringLiteral("file"), it->file},
                                           {QStringLiteral("storedAt"), double(it->storedAt)}});
    QSaveFile file(QDir(m_folder).filePath(IndexFileName));
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QJsonDocument(index).toJson(QJsonDocument::Compact));
        file.commit();
    }
}

bool FindCachedFile(const QString &address, QString &localPath)
{
    ResourceCache *cache = ResourceCache::of(QWebEngineProfile::defaultProfile());
    // localPath is overwritten in either case, so an earlier value does not survive a miss.
    localPath = cache ? cache->storedPath(address) : QString();
    return !localPath.isEmpty();
}
