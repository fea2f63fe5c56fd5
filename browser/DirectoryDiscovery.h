#pragma once
// Discovery: from a list of directory home pages to rows of the directory database.
//
// How to use it (a window or the command line):
//   DirectoryDiscovery discovery(options, resolver);
//   connect(&discovery, &DirectoryDiscovery::discovered, ...); // one result per address
//   connect(&discovery, &DirectoryDiscovery::progress, ...);   // done, total
//   connect(&discovery, &DirectoryDiscovery::finished, ...);   // once; true when cancelled
//   discovery.start(addresses);
// Results come in the order the addresses end. cancel() stops at once: no result comes after
// it, and finished(true) follows. Nothing is written anywhere: each result carries the row it
// would fill (DiscoveryResult::row), and the caller applies the rows the user keeps with
// DiscoveryMerge::merge, inside the database's normal save (DirectoryDatabase::updateFile), so
// a cancelled or rejected run leaves the database as it was.
//
// Per address: the fetches (DiscoverySearch: home page, ranked links, two hops at most) find
// the likely pages; hidden browsers (SubmissionPageJudge) judge them best first, and the first
// with a submission form fills the row: SubmitLink, SubmitOnHome, the field mapping (the
// recognised script's, else the classifier's confident answers), ScriptMapped, the search
// form's _SearchPostField and SearchLink, LoginRequired, ReciprocialRequired, Title, Language,
// ScriptHome and AddedOn.
#include "CheckOptions.h"
#include "DiscoveryResult.h"
#include "DiscoverySearch.h"
#include "NameResolver.h"

#include <QDate>
#include <QObject>
#include <memory>

class SubmissionPageJudge;
struct PageVerdict;

struct DiscoveryOptions
{
    CheckOptions fetching; // the fetches' limits; their time-out is the page time-out too
    DiscoveryLimits limits;
    int browsers = 3;                   // candidate pages loading at once
    QDate today = QDate::currentDate(); // AddedOn of the rows
};

class DirectoryDiscovery : public QObject
{
    Q_OBJECT
public:
    DirectoryDiscovery(const DiscoveryOptions &options,
                       std::shared_ptr<const NameResolver> resolver, QObject *parent = nullptr);
    ~DirectoryDiscovery() override;

    void start(const QStringList &addresses);
    void cancel();

    int total() const;
    int doneCount() const { return m_done; }
    bool isFinished() const { return m_finished; }

    // For measurements: the fetches made and the browsers' pages and time.
    int fetchCount() const;
    int pagesJudged() const;
    qint64 judgingMs() const;

    // The row a submission page fills, from the page's verdict and what the home page said.
    static DiscoveredDirectory rowFor(const SiteLead &lead, const PageVerdict &verdict,
                                      const QDate &today);

Q_SIGNALS:
    void discovered(const DiscoveryResult &result);
    void progress(int done, int total);
    void finished(bool cancelled);

private:
    struct Judging;
    void judgeNext(const std::shared_ptr<Judging> &judging);
    void conclude(const std::shared_ptr<Judging> &judging);
    void report(const DiscoveryResult &result);

    DiscoveryOptions m_options;
    DiscoverySearch *m_search;
    SubmissionPageJudge *m_judge;
    int m_done = 0;
    int m_run = 0;
    bool m_finished = true;
};
