#include "ResourceCache.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>

namespace {
const QString IndexFileName = QStringLiteral("index.json");
constexpr int FetchTimeoutMs = 30000;

bool isWebAddress(const QUrl &url)
{
    return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
}

// One file name per address; the suffix helps a user who opens the folder.
QString fileNameFor(const QString &address)
{
    const QByteArray hash =
        QCryptographicHash::hash(address.toUtf8(), QCryptographicHash::Sha1).toHex();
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
    m_network = new QNetworkAccessManager(this);
    m_network->setCookieJar(m_cookies);
    m_cookies->setParent(this); // the manager takes the jar; it stays ours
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
    return QFileInfo(path).isFile() ? path : QString();
}

QString ResourceCache::copyOfLoaded(const QString &address)
{
    const QString stored = storedPath(address);
    if (!stored.isEmpty())
        return stored;
    const std::optional<QByteArray> fetched = fetch(address);
    return fetched ? store(address, *fetched) : QString();
}

std::optional<QByteArray> ResourceCache::bytesOfLoaded(const QString &address)
{
    const QString path = copyOfLoaded(address);
    if (path.isEmpty())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

std::optional<QByteArray> ResourceCache::fetch(const QString &address)
{
    const QUrl url(address);
    if (!isWebAddress(url))
        return std::nullopt;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, m_profile->httpUserAgent());
    QNetworkReply *reply = m_network->get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(FetchTimeoutMs, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();
    std::optional<QByteArray> result;
    if (reply->isFinished() && reply->error() == QNetworkReply::NoError)
        result = reply->readAll();
    reply->abort();
    reply->deleteLater();
    return result;
}

QString ResourceCache::store(const QString &address, const QByteArray &bytes)
{
    if (bytes.size() > m_maxBytes || !QDir().mkpath(m_folder))
        return QString();
    const QString name = fileNameFor(address);
    QSaveFile file(QDir(m_folder).filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return QString();
    m_entries.insert(address, Entry{name, bytes.size(), QDateTime::currentMSecsSinceEpoch()});
    evictBeyondLimit();
    saveIndex();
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
        const QFileInfo info(QDir(m_folder).filePath(name));
        if (!info.isFile())
            continue;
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
    localPath = cache ? cache->storedPath(address) : QString();
    return !localPath.isEmpty();
}
