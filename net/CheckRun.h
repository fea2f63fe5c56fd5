#pragma once
// The two check runs over a list of directories. Each emits one result per directory as it is
// known, in the order they end, then finished(). cancel() stops at once: the results already
// emitted stay, no further ones come, and finished() follows.
#include "CheckOptions.h"
#include "CheckResults.h"
#include "CheckTargets.h"
#include "LinkScanner.h"
#include "PageFetcher.h"

#include <QObject>
#include <functional>
#include <memory>
#include <optional>

class CheckRun : public QObject
{
    Q_OBJECT
public:
    CheckRun(const CheckOptions &options, std::shared_ptr<const NameResolver> resolver,
             QObject *parent = nullptr);

    int total() const { return m_total; }
    int doneCount() const { return m_done; }
    bool isFinished() const { return m_finished; }
    void cancel();

Q_SIGNALS:
    void progress(int done, int total);
    void finished(bool cancelled);

protected:
    // Starts the run over `total` directories. Directories are handed to the fetcher a few at
    // a time (`startDirectory(i)`), as others end, so what a run holds does not grow with it.
    void begin(int total, std::function<void(int index)> startDirectory);
    void directoryDone();
    // A directory waits (to be asked again) and holds no fetch meanwhile: it does not count
    // against the directories under way, so the others go on.
    void directoryPaused();
    void directoryResumed();
    // Runs once as the run ends (done or cancelled), just before finished(): the last moment
    // to emit results.
    virtual void beforeFinished() {}
    PageFetcher m_fetcher;

private:
    void feed();

    std::function<void(int)> m_startDirectory;
    int m_window = 0; // directories under way at most
    int m_paused = 0; // of those started and not done, how many wait without a fetch
    int m_total = 0;
    int m_next = 0;
    int m_done = 0;
    bool m_finished = false;
};

// Looks for the project's link on each directory's pages; the first page with one makes the
// directory Live.
class ListingVerifier final : public CheckRun
{
    Q_OBJECT
public:
    using CheckRun::CheckRun;
    void start(const QList<VerifyTarget> &targets, const QList<QUrl> &siteAddresses);

Q_SIGNALS:
    void checked(const VerifyResult &result);

private:
    struct Task;
    void fetchPage(const std::shared_ptr<Task> &task);
    std::unique_ptr<LinkScanner> m_scanner;
    QList<VerifyTarget> m_targets;
};

// Probes each directory's submission page and says what state the directory is in. A dead
// verdict must repeat: the directory is asked again after a pause and stays dead only when the
// second answer is dead too. A name that does not resolve, a refused connection or a failed TLS
// handshake counts only once some server has answered in the run: until then such results are
// held back, and if none ever answers they end as NoNetwork, so a machine that is offline
// condemns nothing.
class HealthChecker final : public CheckRun
{
    Q_OBJECT
public:
    HealthChecker(const CheckOptions &options, std::shared_ptr<const NameResolver> resolver,
                  QObject *parent = nullptr)
        : CheckRun(options, std::move(resolver), parent), m_recheckDelayMs(options.recheckDelayMs)
    {}
    void start(const QList<HealthTarget> &targets);

    // What one fetch says about its directory, on its own (without the run's network view).
    static HealthResult classify(const HealthTarget &target, const FetchResult &fetched);

    // Some server gave an HTTP answer during the run: the network works.
    bool serverAnswered() const { return m_serverAnswered; }

Q_SIGNALS:
    void checked(const HealthResult &result);

private:
    // Fetches the directory's page; `first` is the dead verdict being checked again.
    void probe(int index, const std::optional<HealthResult> &first);
    void noteServerAnswered();
    void report(const HealthResult &result);
    void beforeFinished() override;

    const int m_recheckDelayMs;
    int m_runNumber = 0; // a pause that outlives its run starts nothing in the next
    QList<HealthTarget> m_targets;
    QList<HealthResult> m_held; // network failures waiting for a server to answer
    bool m_serverAnswered = false;
};
