#pragma once
// The fetching half of discovery, without a browser: for each listed address the home page
// (through the fetcher's limits, redirects and resolver), its links ranked by SubmitLinkSearch,
// and the best few of them, at most two hops from the home page. An address the fetches settle
// (dead, error, no likely page) ends here with concluded(); the others become a SiteLead (the
// pages a browser must judge, or a page that answered "log in first"), and count as under way until
// leadDone() says they were judged, so the leads waiting for a browser never outgrow the run's
// window.
//
// Dead is the health check's verdict on the home page, and as there it must repeat: the page
// is asked again after a pause, and a name that does not resolve, a refused connection or a
// failed handshake counts only once some server answered in the run (else it ends as an error:
// the network looks down).
#include "CheckRun.h"
#include "DiscoveryResult.h"
#include "SubmitLinkSearch.h"

#include <QStringList>

struct DiscoveryLimits
{
    int linksFollowed = 3; // candidate links fetched from the home page
    int pagesPerSite = 6;  // fetches per address beside the home page, both hops together
    int pagesJudged = 3;   // pages handed to the browser per address
};

// What the fetches found out about one address.
struct SiteLead
{
    int index = -1;
    QString address;   // as listed
    QUrl home;         // the home page's address after its redirects
    QString title;     // the home page's title
    QString language;  // the home page's declared language
    QList<QUrl> pages; // to judge, best first
    QUrl loginAnswer;  // a likely page that answered "log in first" (HTTP 401)
};

class DiscoverySearch final : public CheckRun
{
    Q_OBJECT
public:
    DiscoverySearch(const CheckOptions &options, std::shared_ptr<const NameResolver> resolver,
                    const SubmitLinkWords &words, const DiscoveryLimits &limits = {},
                    QObject *parent = nullptr);

    void start(const QStringList &addresses);
    // The lead of address `index` has been judged: the address is done.
    void leadDone(int index);

    // Fetches started in this run (home pages, repeats and candidates).
    int fetchCount() const { return m_fetches; }

    // A home page's title and declared language (<html lang>).
    static QString pageTitle(const QString &html);
    static QString pageLanguage(const QString &html);

Q_SIGNALS:
    void concluded(const DiscoveryResult &result);
    void leadFound(const SiteLead &lead);

private:
    struct Site;
    void probeHome(const std::shared_ptr<Site> &site);
    void onHome(const std::shared_ptr<Site> &site, const FetchResult &fetched);
    void fetchCandidate(const std::shared_ptr<Site> &site, const SubmitCandidate &candidate,
                        int hop);
    void siteFetched(const std::shared_ptr<Site> &site);
    void conclude(const DiscoveryResult &result);
    void noteServerAnswered();
    void beforeFinished() override;

    SubmitLinkSearch m_search;
    DiscoveryLimits m_limits;
    int m_recheckDelayMs;
    QStringList m_addresses;
    QList<DiscoveryResult> m_held; // unreachable sites waiting for some server to answer
    bool m_serverAnswered = false;
    int m_runNumber = 0;
    int m_fetches = 0;
};
