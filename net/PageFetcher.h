#pragma once
// Fetches pages asynchronously under the run's limits: at most `concurrency` at once and
// `perHost` on one host, one time-out per page (redirects and body included), a byte cap per
// page that bounds what is held in memory too, and redirects followed by
// hand so that every hop is resolved and checked like the first. Each slot of the concurrency
// limit has its own network manager, so the stack's own per-host connection limit never
// lowers ours.
#include "CheckOptions.h"
#include "FetchResult.h"
#include "NameResolver.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class QNetworkAccessManager;
class QNetworkCookieJar;

class PageFetcher : public QObject
{
    Q_OBJECT
public:
    using Done = std::function<void(const FetchResult &)>;

    PageFetcher(const CheckOptions &options, std::shared_ptr<const NameResolver> resolver,
                QObject *parent = nullptr);
    ~PageFetcher() override;

    // Queues a fetch; `done` runs once it ended, unless the fetcher is cancelled first.
    // With `stayOnSite` a redirect to another site ends it with RedirectOffSite.
    void fetch(const QUrl &url, bool stayOnSite, Done done);

    // Sends and keeps cookies in `jar` (which stays its owner's) instead of none: for fetches
    // made on a browser's behalf, which must be asked as the browser's own request was.
    void shareCookies(QNetworkCookieJar *jar);

    // Aborts every running fetch and drops the queued ones; no `done` runs for them.
    void cancel();

    int runningCount() const { return m_running; }

private:
    struct Job;
    void startWaiting();
    void startTimer(const std::shared_ptr<Job> &job);
    void startHop(const std::shared_ptr<Job> &job, const QUrl &url);
    void onHopFinished(const std::shared_ptr<Job> &job);
    void finish(const std::shared_ptr<Job> &job);
    QNetworkAccessManager *newManager();
    void useSharedCookies(QNetworkAccessManager *manager);
    void recycleManagerOf(int slot);

    static constexpr int kRequestsPerManager = 64;
    static constexpr qint64 kReadBufferBytes = 256 * 1024;

    CheckOptions m_options;
    std::shared_ptr<const NameResolver> m_resolver;
    std::vector<QNetworkAccessManager *> m_managers;
    std::vector<int> m_managerUses;            // fetches each slot's manager served
    std::vector<std::shared_ptr<Job>> m_slots; // running job per slot, null when free
    std::deque<std::shared_ptr<Job>> m_waiting;
    QHash<QString, int> m_perHost;
    int m_running = 0;
    QPointer<QNetworkCookieJar> m_sharedCookies;
};
