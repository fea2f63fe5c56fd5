/*
 * Turns addresses into results by passing leads from the search to the page judge. An address the
 * search settles itself goes straight to report(); a lead gets a Judging, which judgeNext() takes
 * from page to page until a submission form turns up or conclude() picks the outcome from what was
 * met. A lead judged to its end closes with report() and then leadDone(). Verdicts arrive through
 * callbacks, so m_run tells those of the present run from stale ones, and m_finished keeps results
 * from following the end of a run.
 */
#include "DirectoryDiscovery.h"

#include "FieldRoles.h"
#include "PageScripts.h"
#include "SiteMatch.h"
#include "SubmissionPageJudge.h"

#include <optional>

// The state of one lead between verdicts. The judge's callback holds it by shared pointer, so it
// lives as long as a verdict is awaited.
struct DirectoryDiscovery::Judging
{
    // The value of m_run when the lead came in; once the two differ, the lead is dropped without a
    // result.
    int run = 0;
    SiteLead lead;
    // Index of the page to judge next, which is also the number of pages already handed to the
    // judge.
    qsizetype next = 0;
    std::optional<PageVerdict> login; // the first log-in page met
    // One "address: reason" entry per failed page, used only when no page could be read.
    QStringList failures;
    bool anyRead = false; // some page loaded and was read
};

DirectoryDiscovery::DirectoryDiscovery(const DiscoveryOptions &options,
                                       std::shared_ptr<const NameResolver> resolver,
                                       QObject *parent)
    : QObject(parent), m_options(options),
      m_search(
          new DiscoverySearch(options.fetching, std::move(resolver),
                              SubmitLinkWords::fromPatternsJson(PageScripts::fieldPatternsJson()),
                              options.limits, this)),
      m_judge(new SubmissionPageJudge(options.browsers, options.fetching.timeoutMs, this))
{
    connect(m_search, &DiscoverySearch::concluded, this, &DirectoryDiscovery::report);
    connect(m_search, &DiscoverySearch::leadFound, this, [this](const SiteLead &lead) {
        auto judging = std::make_shared<Judging>();
        judging->run = m_run;
        judging->lead = lead;
        judgeNext(judging);
    });
    connect(m_search, &CheckRun::finished, this, [this](bool cancelled) {
        if (cancelled || m_finished)
            return; // cancel() announced it
        m_finished = true;
        emit finished(false);
    });
}

DirectoryDiscovery::~DirectoryDiscovery() = default;

int DirectoryDiscovery::total() const
{
    return m_search->total();
}

int DirectoryDiscovery::fetchCount() const
{
    return m_search->fetchCount();
}

int DirectoryDiscovery::pagesJudged() const
{
    return m_judge->judgedCount();
}

qint64 DirectoryDiscovery::judgingMs() const
{
    return m_judge->judgingMs();
}

void DirectoryDiscovery::start(const QStringList &addresses)
{
    ++m_run;
    m_done = 0;
    // Cleared before the search starts, because report() drops whatever comes while it is set.
    m_finished = false;
    m_search->start(addresses);
}

void DirectoryDiscovery::cancel()
{
    if (m_finished)
        return;
    // Set before the two cancel calls, so that a result or an end they might signal is ignored and
    // finished(true) is sent once.
    m_finished = true;
    ++m_run; // a verdict still on its way belongs to no run now
    m_judge->cancel();
    m_search->cancel();
    emit finished(true);
}

void DirectoryDiscovery::report(const DiscoveryResult &result)
{
    if (m_finished)
        return;
    // Counted before the signals go out, so a slot that asks doneCount() finds this result
    // included.
    ++m_done;
    emit discovered(result);
    emit progress(m_done, total());
}

void DirectoryDiscovery::judgeNext(const std::shared_ptr<Judging> &judging)
{
    if (judging->run != m_run)
        return;
    // A lead without pages comes here at once and is concluded with nothing judged.
    if (judging->next >= judging->lead.pages.size()) {
        conclude(judging);
        return;
    }
    // The index moves on before the verdict is known, so a failed page is not tried again. With
    // three pages judged as no form, log-in and submission form, next runs 1, 2, 3 and the third
    // page gives Found; had the third failed, conclude() would answer LoginRequired with the
    // second.
    const QUrl page = judging->lead.pages[judging->next++];
    m_judge->judge(page, [this, judging, page](const PageVerdict &verdict) {
        // The run may have been cancelled or replaced while the page was loading.
        if (judging->run != m_run)
            return;
        switch (verdict.kind) {
        case PageVerdict::Kind::SubmissionForm: {
            DiscoveryResult result;
            result.address = judging->lead.address;
            result.outcome = DiscoveryResult::Outcome::Found;
            result.submitPage = verdict.page;
            result.script = verdict.script;
            result.row = rowFor(judging->lead, verdict, m_options.today);
            report(result);
            // Comes after report(): if the search finished within this call, a later result would
            // be dropped.
            m_search->leadDone(judging->lead.index);
            return;
        }
        case PageVerdict::Kind::LoginPage:
            judging->anyRead = true;
            if (!judging->login)
                judging->login = verdict;
            break;
        case PageVerdict::Kind::NoForm:
            judging->anyRead = true;
            break;
        case PageVerdict::Kind::Failed:
            judging->failures.append(page.toString() + QStringLiteral(": ") + verdict.reason);
            break;
        }
        judgeNext(judging);
    });
}

void DirectoryDiscovery::conclude(const std::shared_ptr<Judging> &judging)
{
    const SiteLead &lead = judging->lead;
    DiscoveryResult result;
    result.address = lead.address;
    // A log-in page the judge met goes before the log-in answer the search brought along.
    const QUrl loginPage = judging->login ? judging->login->page : lead.loginAnswer;
    // A log-in page outranks both failures and pages without a form, since it is the more useful
    // finding.
    if (loginPage.isValid()) {
        result.outcome = DiscoveryResult::Outcome::LoginRequired;
        result.submitPage = loginPage;
        result.reason = QStringLiteral("the submission page asks to log in first");
        result.row.url = SiteMatch::fromUserText(lead.address.trimmed()).toString();
        // No form was read, so the row has no field mapping; the log-in page's language is
        // preferred to the lead's.
        result.row.cells = {
            {QStringLiteral("SubmitLink"), loginPage.toString()},
            {QStringLiteral("LoginRequired"), true},
            {QStringLiteral("Title"), lead.title},
            {QStringLiteral("Language"), judging->login && !judging->login->language.isEmpty()
                                             ? judging->login->language
                                             : lead.language},
            {QStringLiteral("ScriptHome"), lead.home.toString()},
            {QStringLiteral("AddedOn"), m_options.today},
        };
    } else if (!judging->anyRead && !judging->failures.isEmpty()) {
        // An error needs every judged page to have failed. Two failures give both reasons joined
        // by "; ", while one failure and one page without a form give NoSubmissionPage.
        result.outcome = DiscoveryResult::Outcome::Error;
        result.reason = judging->failures.join(QStringLiteral("; "));
    } else {
        result.outcome = DiscoveryResult::Outcome::NoSubmissionPage;
        result.reason = QStringLiteral("none of the likely pages holds a submission form");
    }
    report(result);
    m_search->leadDone(lead.index);
}

// Works from its arguments alone. Inserting a key twice keeps the later value, so the order of the
// steps decides which source wins.
DiscoveredDirectory DirectoryDiscovery::rowFor(const SiteLead &lead, const PageVerdict &verdict,
                                               const QDate &today)
{
    DiscoveredDirectory row;
    row.url = SiteMatch::fromUserText(lead.address.trimmed()).toString();
    QMap<QString, QVariant> &cells = row.cells;
    cells.insert(QStringLiteral("SubmitLink"), verdict.page.toString());
    // Both addresses go through pageKey(), so they are compared in the same form and not as raw
    // text.
    cells.insert(QStringLiteral("SubmitOnHome"),
                 SiteMatch::pageKey(verdict.page) == SiteMatch::pageKey(lead.home));
    // A mapped role replaces a cell of the same name set above, and the cells set below replace a
    // mapped one.
    for (auto role = verdict.mapping.cbegin(); role != verdict.mapping.cend(); ++role)
        cells.insert(role.key(), role.value());
    cells.insert(QStringLiteral("ScriptMapped"), verdict.scriptMapping);
    if (!verdict.searchField.isEmpty()) {
        cells.insert(FieldRoles::search, verdict.searchField);
        cells.insert(QStringLiteral("SearchLink"), verdict.searchLink.toString());
    }
    cells.insert(QStringLiteral("LoginRequired"), verdict.password);
    cells.insert(QStringLiteral("ReciprocialRequired"), verdict.reciprocal);
    // The title prefers the lead's and falls back on the judged page's; the language below goes
    // the other way round.
    cells.insert(QStringLiteral("Title"), lead.title.isEmpty() ? verdict.title : lead.title);
    const QString language = verdict.language.isEmpty() ? lead.language : verdict.language;
    // With no language known from either source, this step adds no cell rather than an empty one.
    if (!language.isEmpty())
        cells.insert(QStringLiteral("Language"), language);
    cells.insert(QStringLiteral("ScriptHome"), lead.home.toString());
    cells.insert(QStringLiteral("AddedOn"), today);
    return row;
}
