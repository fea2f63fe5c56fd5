#pragma once
// A cache of the resources the program's pages loaded, looked up by exact address. It keeps one
// local file per resource holding exactly the bytes the server sent, in a folder with an index,
// so entries survive a restart; the oldest go when the folder grows past its size limit.
// Entries are made by the readers, for addresses they saw the page load (its own address, the
// images it shows): such a resource is fetched with the profile's cookies and user agent, through
// net/'s fetcher and its limits (byte cap, time-out including the body, checked redirects).
// A plain look-up never fetches.
//
// The readers need the bytes before they answer, so a fetch is waited for; the wait takes no user
// input, is bounded in time by the time-out and in memory by the byte cap, and the images of a
// page are fetched together in one wait.
#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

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

    // What one fetch may take: a resource larger than maxBytes is refused, and so is one whose
    // answer, body included, takes longer than timeoutMs.
    struct FetchLimits
    {
        qint64 maxBytes = 16LL * 1024 * 1024;
        int timeoutMs = 15000;
    };

    // What asking for a resource's bytes came to: the bytes, or why there are none.
    struct Fetched
    {
        std::optional<QByteArray> bytes;
        bool tooLarge = false; // larger than the cap of the request
        QString error;         // for the user, when there are no bytes
    };

    QString folder() const { return m_folder; }
    qint64 maxBytes() const { return m_maxBytes; }
    FetchLimits fetchLimits() const { return m_limits; }
    void setFetchLimits(const FetchLimits &limits) { m_limits = limits; }

    // The local file of a stored entry, or empty; never fetches.
    QString storedPath(const QString &address) const;
    // The local file holding the bytes of a resource that a page of the profile loaded, fetched
    // and stored when it is not stored yet; empty when it cannot be had. Only for addresses the
    // caller saw a page load.
    QString copyOfLoaded(const QString &address);
    // copyOfLoaded for several addresses at once, fetched together: address -> local file, only
    // for those that could be had.
    QHash<QString, QString> copiesOfLoaded(const QStringList &addresses);
    // The resource as the server has it now, fetched again even when stored (a page changes
    // between visits) and stored in place of the old copy; refused above maxBytes (at most the
    // fetch limit).
    Fetched currentBytesOf(const QString &address, qint64 maxBytes);
    // Removes every stored entry and its file.
    void clear();

private:
    ResourceCache(QWebEngineProfile *profile, const QString &folder, qint64 maxBytes);
    void useFolder(const QString &folder, qint64 maxBytes);
    void loadIndex();
    void saveIndex() const;
    void evictBeyondLimit();
    QHash<QString, Fetched> fetch(const QStringList &addresses, qint64 maxBytes);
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
    FetchLimits m_limits;
    QHash<QString, Entry> m_entries;
    ProfileCookieJar *m_cookies = nullptr;
};

// Looks the address up in the resource cache of the default profile. True with the local path
// of its file, or false with an empty path. Never fetches.
bool FindCachedFile(const QString &address, QString &localPath);
