#pragma once
// A cache of the resources the program's pages loaded, looked up by exact address. It keeps one
// local file per resource holding exactly the bytes the server sent, in a folder with an index,
// so entries survive a restart; the oldest go when the folder grows past its size limit.
// Entries are made by the readers, for addresses they saw the page load (its own address, the
// images it shows): such a resource is fetched once, with the profile's cookies and user agent.
// A plain look-up never fetches.
#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <optional>

class QNetworkAccessManager;
class QWebEngineProfile;
class ProfileCookieJar;

class ResourceCache : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 DefaultMaxBytes = 100LL * 1024 * 1024;

    // The profile's cache, made on first use in the user's cache folder.
    static ResourceCache *of(QWebEngineProfile *profile);
    // Moves the profile's cache to folder with the given size limit; what the folder already
    // holds is kept. Call before the first look-up.
    static ResourceCache *attach(QWebEngineProfile *profile, const QString &folder,
                                 qint64 maxBytes = DefaultMaxBytes);

    QString folder() const { return m_folder; }
    qint64 maxBytes() const { return m_maxBytes; }

    // The local file of a stored entry, or empty; never fetches.
    QString storedPath(const QString &address) const;
    // The local file holding the bytes of a resource that a page of the profile loaded, fetched
    // and stored when it is not stored yet; empty when it cannot be had. Only for addresses the
    // caller saw a page load.
    QString copyOfLoaded(const QString &address);
    // The bytes of such a resource by the same rules.
    std::optional<QByteArray> bytesOfLoaded(const QString &address);
    // Removes every stored entry and its file.
    void clear();

private:
    ResourceCache(QWebEngineProfile *profile, const QString &folder, qint64 maxBytes);
    void useFolder(const QString &folder, qint64 maxBytes);
    void loadIndex();
    void saveIndex() const;
    void evictBeyondLimit();
    std::optional<QByteArray> fetch(const QString &address);
    QString store(const QString &address, const QByteArray &bytes);

    struct Entry
    {
        QString file; // inside the folder
        qint64 size = 0;
        qint64 storedAt = 0; // ms since the epoch; the oldest go first
    };

    QWebEngineProfile *m_profile;
    QString m_folder;
    qint64 m_maxBytes;
    QHash<QString, Entry> m_entries;
    ProfileCookieJar *m_cookies = nullptr;
    QNetworkAccessManager *m_network = nullptr;
};

// Looks the address up in the resource cache of the default profile. True with the local path
// of its file, or false with an empty path. Never fetches.
bool FindCachedFile(const QString &address, QString &localPath);
