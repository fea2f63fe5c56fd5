/*
 * Takes each listed address through a chain of callbacks that share one Site object: probeHome()
 * fetches, onHome() weighs the answer and picks links, fetchCandidate() follows them, and
 * siteFetched() sums up once no fetch is pending. An address then ends through conclude(), or is
 * held until a server answers, or goes out as a lead and stays open until leadDone(). The held
 * list and the answered flag belong to the whole run, not to one site, so an answer from one
 * address can release the results of others.
 */
#include "DiscoverySearch.h"

#include "LinkScanner.h"
#include "PageText.h"
#include "PageTraits.h"
#include "SiteMatch.h"

#include <QRegularExpression>
#include <QSet>
#include <QTimer>
#include <algorithm>
#include <utility>

// Shared by the callbacks and the recheck timer of one address, which keep it alive. `fetches`
// only grows and enforces the page limit; `pending` counts the fetches still open and tells when
// the site is complete.
struct DiscoverySearch::Site
{
    int index = -1;
    int run = 0;
    QUrl address;
    std::optional<HealthResult> firstDead; // the first dead answer, being asked again
    SiteLead lead;
    QSet<QString> seen;            // pages fetched or queued, by page key
    QList<QPair<int, QUrl>> judge; // score, page
    int fetches = 0;
    int pending = 0;
    QStringList failures;
};

namespace {

// States that a machine without a network shows for every address.
bool needsWorkingNetwork(HealthState state)
{
    return state == HealthState::DnsFailure || state == HealthState::ConnectionRefused ||
           state == HealthState::TlsFailure;
}

// A page the browser may find a form on: one in its markup, or a script that may build one.
bool mayHoldForm(const QString &page)
{
    static const QRegularExpression script(QStringLiteral("<script\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    return PageTraits::hasForm(page) || script.match(page).hasMatch();
}

// The home page's own form comes after the links that say "submit": a search box and a
// newsletter field look like a small form too.
constexpr int homeFormScore = 3;
// Applies to each first-hop page separately; pagesPerSite still caps the total.
constexpr int secondHopLinks = 2;

} // namespace

DiscoverySearch::DiscoverySearch(const CheckOptions &options,
                                 std::shared_ptr<const NameResolver> resolver,
                                 const SubmitLinkWords &words, const DiscoveryLimits &limits,
                                 QObject *parent)
    : CheckRun(options, std::move(resolver), parent), m_search(words), m_limits(limits),
      m_recheckDelayMs(options.recheckDelayMs)
{}

QString DiscoverySearch::pageTitle(const QString &html)
{
    // The lazy group stops at the first closing tag, and the dot also matches line breaks, so a
    // title over several lines is taken whole. Without a title the capture is empty.
    static const QRegularExpression title(QStringLiteral(R"(<title\b[^>]*>(.*?)</title\s*>)"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
    return HtmlText::visibleText(title.match(html).captured(1));
}

QString DiscoverySearch::pageLanguage(const QString &html)
{
    // The white space required before "lang" keeps xml:lang from matching: with xml:lang="de"
    // lang="en-US" the result is "en-US". No such attribute gives an empty string.
    static const QRegularExpression lang(
        QStringLiteral(R"(<html\b[^>]*?\slang\s*=\s*["']?([A-Za-z]{2,3}(?:-[A-Za-z0-9]+)*))"),
        QRegularExpression::CaseInsensitiveOption);
    return lang.match(html).captured(1);
}

void DiscoverySearch::start(const QStringList &addresses)
{
    m_addresses = addresses;
    // Reset before begin(), which starts the first sites at once, and each of those already counts
    // in m_fetches.
    m_held.clear();
    m_serverAnswered = false;
    m_fetches = 0;
    ++m_runNumber;
    begin(int(addresses.size()), [this](int index) {
        auto site = std::make_shared<Site>();
        site->index = index;
        site->run = m_runNumber;
        site->lead.index = index;
        site->lead.address = m_addresses[index];
        site->address = SiteMatch::fromUserText(m_addresses[index].trimmed());
        probeHome(site);
    });
}

// The index is not used, only the count goes up. So this must be called exactly once for each
// leadFound(), within the same run; a second call would count an address that is still under way.
void DiscoverySearch::leadDone(int)
{
    directoryDone();
}

void DiscoverySearch::probeHome(const std::shared_ptr<Site> &site)
{
    ++m_fetches;
    m_fetcher.fetch(site->address, true,
                    [this, site](const FetchResult &fetched) { onHome(site, fetched); });
}

void DiscoverySearch::onHome(const std::shared_ptr<Site> &site, const FetchResult &fetched)
{
    if (fetched.httpStatus > 0)
        noteServerAnswered();
    const HealthResult health =
        HealthChecker::classify({site->lead.address, site->address}, fetched);
    // NoForm is no verdict here: the home page need not hold the form itself, since its links may
    // lead to it.
    const bool dead = CheckResults::isDead(health.state) && health.state != HealthState::NoForm;
    if (dead && !site->firstDead) {
        // A dead verdict must repeat: the home page is asked once more, a little later.
        site->firstDead = health;
        directoryPaused();
        QTimer::singleShot(m_recheckDelayMs, this, [this, site] {
            // A timer from an earlier run must not touch the pause count of the new one, nor start
            // a fetch in a run that has ended.
            if (site->run != m_runNumber || isFinished())
                return;
            directoryResumed();
            probeHome(site);
        });
        return;
    }
    DiscoveryResult result;
    result.address = site->lead.address;
    if (dead) {
        result.outcome = DiscoveryResult::Outcome::Dead;
        result.state = CheckResults::stateName(health.state);
        result.reason = health.reason.isEmpty() ? result.state : health.reason;
        // The address counts as done although its result waits, so the run can still reach its
        // end. noteServerAnswered() later sends it as Dead, or beforeFinished() as Error.
        if (needsWorkingNetwork(health.state) && !m_serverAnswered) {
            m_held.append(result);
            directoryDone();
            return;
        }
        conclude(result);
        return;
    }
    if (!fetched.ok()) {
        result.outcome = DiscoveryResult::Outcome::Error;
        result.state = CheckResults::stateName(health.state);
        result.reason = fetched.reason;
        conclude(result);
        return;
    }
    const QString page = PageText::decode(fetched.body, fetched.contentType);
    site->lead.home = fetched.finalUrl;
    site->lead.title = pageTitle(page);
    site->lead.language = pageLanguage(page);
    // Marks the address after redirects, so a page linking back to the home page does not fetch it
    // again.
    site->seen.insert(SiteMatch::pageKey(fetched.finalUrl));
    if (mayHoldForm(page))
        site->judge.append({homeFormScore, fetched.finalUrl});
    const QList<SubmitCandidate> candidates = m_search.candidates(page, fetched.finalUrl);
    // The links that say "submit"; only without any, the site's sections ("Links").
    const bool anyStrong = !candidates.isEmpty() && !candidates.first().section;
    int followed = 0;
    for (const SubmitCandidate &candidate : candidates) {
        // Stopping at the first section link relies on candidates() listing the stronger links
        // ahead of the sections.
        if (followed >= m_limits.linksFollowed || (anyStrong && candidate.section))
            break;
        if (SiteMatch::pageKey(candidate.url) == SiteMatch::pageKey(fetched.finalUrl)) {
            // "#addlink": the form is on the home page itself.
            site->judge.append({candidate.score, fetched.finalUrl});
            ++followed;
            continue;
        }
        fetchCandidate(site, candidate, 1);
        ++followed;
    }
    // Zero here means that no candidate was fetched, so no callback will come to close the site.
    // This holds as long as fetch() calls back later and not from inside the call.
    if (site->pending == 0)
        siteFetched(site);
}

void DiscoverySearch::fetchCandidate(const std::shared_ptr<Site> &site,
                                     const SubmitCandidate &candidate, int hop)
{
    const QString key = SiteMatch::pageKey(candidate.url);
    // With the default limits, three links from the home page with two more each would make nine
    // fetches; the limit of six leaves three for the second hop.
    if (site->seen.contains(key) || site->fetches >= m_limits.pagesPerSite)
        return;
    site->seen.insert(key);
    ++site->fetches;
    ++site->pending;
    ++m_fetches;
    m_fetcher.fetch(candidate.url, true, [this, site, candidate, hop](const FetchResult &fetched) {
        --site->pending;
        // Only the first 401 is kept. It outweighs failures on other pages, because siteFetched()
        // looks at it before them.
        if (fetched.httpStatus == 401 && !site->lead.loginAnswer.isValid())
            site->lead.loginAnswer = fetched.finalUrl;
        if (!fetched.ok()) {
            site->failures.append(candidate.url.toString() + QStringLiteral(": ") + fetched.reason);
        } else {
            const QString page = PageText::decode(fetched.body, fetched.contentType);
            // A section page is only a way to further links and is never judged itself.
            if (!candidate.section && mayHoldForm(page))
                site->judge.append({candidate.score, fetched.finalUrl});
            // A page without a form of its own may lead on to the one with it.
            if (hop < 2 && !PageTraits::hasSubmissionForm(page)) {
                int followed = 0;
                for (const SubmitCandidate &next : m_search.candidates(page, fetched.finalUrl)) {
                    if (next.section || followed >= secondHopLinks)
                        break;
                    if (site->seen.contains(SiteMatch::pageKey(next.url)))
                        continue;
                    fetchCandidate(site, next, hop + 1);
                    ++followed;
                }
            }
        }
        // Checked after the second-hop links are queued: they have raised `pending` again, so the
        // site closes only when the last of them is back.
        if (site->pending == 0)
            siteFetched(site);
    });
}

void DiscoverySearch::siteFetched(const std::shared_ptr<Site> &site)
{
    // Sorting before removing repeats keeps each page at its best score. A home page noted at 3
    // for its own form and at 5 for a link to itself is judged once, in the place of the 5. Equal
    // scores stay in the order they were found.
    std::stable_sort(site->judge.begin(), site->judge.end(),
                     [](const auto &a, const auto &b) { return a.first > b.first; });
    QSet<QString> judged;
    for (const auto &[score, page] : std::as_const(site->judge)) {
        if (site->lead.pages.size() >= m_limits.pagesJudged)
            break;
        const QString key = SiteMatch::pageKey(page);
        if (!judged.contains(key)) {
            judged.insert(key);
            site->lead.pages.append(page);
        }
    }
    // A log-in answer is the browser side's to report too: it fills the row that flags it.
    if (!site->lead.pages.isEmpty() || site->lead.loginAnswer.isValid()) {
        emit leadFound(site->lead);
        return;
    }
    DiscoveryResult result;
    result.address = site->lead.address;
    // One unread page is enough for Error, since the form could have been on it. NoSubmissionPage
    // needs every fetch to have succeeded.
    if (!site->failures.isEmpty()) {
        result.outcome = DiscoveryResult::Outcome::Error;
        result.reason = site->failures.join(QStringLiteral("; "));
    } else {
        result.outcome = DiscoveryResult::Outcome::NoSubmissionPage;
        result.reason = QStringLiteral("no page linked from the home page holds a form");
    }
    conclude(result);
}

void DiscoverySearch::conclude(const DiscoveryResult &result)
{
    emit concluded(result);
    directoryDone();
}

void DiscoverySearch::noteServerAnswered()
{
    if (m_serverAnswered)
        return;
    // Set before the signals go out, so that from here on an unreachable site is concluded
    // directly and m_held stays empty.
    m_serverAnswered = true;
    for (const DiscoveryResult &held : std::exchange(m_held, {}))
        emit concluded(held);
}

void DiscoverySearch::beforeFinished()
{
    // A run that ends by itself has counted every address, so a lower count can only mean
    // cancel().
    if (doneCount() < total()) {
        m_held.clear(); // cancelled: no result comes after cancel()
        return;
    }
    // No server answered in the whole run: what could not be reached says nothing about the
    // directories, only about this machine's network.
    for (DiscoveryResult held : std::exchange(m_held, {})) {
        // The verdict changes from Dead to Error, while `state` keeps the name of what was seen
        // and the old reason is quoted in the new one.
        held.outcome = DiscoveryResult::Outcome::Error;
        held.reason =
            QStringLiteral("no server answered, so the network looks down (%1)").arg(held.reason);
        emit concluded(held);
    }
}
