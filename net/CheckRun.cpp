/*
 * Works through a list of directories with a limited number under way, and turns what the fetcher
 * brings back into a verdict on each. begin() stores a start callback, feed() calls it with the
 * next index, and directoryDone() counts an end, feeds again and closes the run at the last one.
 * Both checkers plug into this: ListingVerifier tries a directory's pages in turn until one holds
 * a link, and HealthChecker probes one page and repeats a dead answer after a pause. A checker
 * must call directoryDone() once per started index, after its result is emitted or held, because
 * the counters alone decide when the run ends.
 */
#include "CheckRun.h"

#include "PageText.h"
#include "PageTraits.h"

#include <QTimer>
#include <algorithm>
#include <optional>
#include <utility>

CheckRun::CheckRun(const CheckOptions &options, std::shared_ptr<const NameResolver> resolver,
                   QObject *parent)
    : QObject(parent), m_fetcher(options, std::move(resolver)),
      // Enough waiting beside the running ones that the per-host limit rarely idles a slot.
      m_window(std::max(1, options.concurrency) * 4)
{}

void CheckRun::begin(int total, std::function<void(int index)> startDirectory)
{
    m_startDirectory = std::move(startDirectory);
    m_total = total;
    m_next = 0;
    m_done = 0;
    m_paused = 0;
    m_finished = false;
    feed();
    // With nothing to start, directoryDone() is never called, so the end has to be announced here.
    if (total == 0) {
        // Announced from the event loop, as every other end is.
        QTimer::singleShot(0, this, [this] {
            m_finished = true;
            beforeFinished();
            emit finished(false);
        });
    }
}

// Under way means started, not done and not paused. With a concurrency of 3 the window is 12, so a
// run of 20 starts indexes 0 to 11. If one of them pauses, 12 - 0 - 1 = 11 is below 12 and index
// 12 starts too.
void CheckRun::feed()
{
    while (!m_finished && m_next < m_total && m_next - m_done - m_paused < m_window)
        m_startDirectory(m_next++);
}

void CheckRun::directoryDone()
{
    ++m_done;
    feed();
    emit progress(m_done, m_total);
    // A slot on progress() may call cancel(), which has then already sent finished(true). The
    // m_finished test keeps a second finished() from following it.
    if (m_done == m_total && !m_finished) {
        m_finished = true;
        beforeFinished();
        emit finished(false);
    }
}

void CheckRun::directoryPaused()
{
    ++m_paused;
    feed();
}

// Does not feed: the directory takes its place back, which can put the run over its window for a
// while. With 13 started and a window of 12, two directories must end before another starts.
void CheckRun::directoryResumed()
{
    --m_paused;
}

void CheckRun::cancel()
{
    if (m_finished)
        return;
    m_fetcher.cancel();
    m_finished = true;
    beforeFinished();
    emit finished(true);
}

// State of one directory between fetches, kept alive by the callbacks that share it. `page` is the
// index of the page to try next.
struct ListingVerifier::Task
{
    VerifyTarget target;
    int page = 0;
    QStringList problems; // pages that could not say, with why
};

void ListingVerifier::start(const QList<VerifyTarget> &targets, const QList<QUrl> &siteAddresses)
{
    m_scanner = std::make_unique<LinkScanner>(siteAddresses);
    m_targets = targets;
    begin(int(targets.size()), [this](int index) {
        auto task = std::make_shared<Task>();
        task->target = m_targets[index];
        fetchPage(task);
    });
}

void ListingVerifier::fetchPage(const std::shared_ptr<Task> &task)
{
    VerifyResult result;
    result.directoryUrl = task->target.directoryUrl;
    result.checked = QDate::currentDate();
    if (task->page >= task->target.pages.size()) {
        // Absence is only claimed when every page was read whole.
        if (task->problems.isEmpty()) {
            result.status = VerifyResult::Status::NotFound;
        } else {
            result.status = VerifyResult::Status::Error;
            result.reason = task->problems.join(QStringLiteral("; "));
        }
        emit checked(result);
        directoryDone();
        return;
    }
    const QUrl page = task->target.pages[task->page];
    // The callback fills its own copy of `result`, hence mutable. It either ends the directory or
    // moves on to the next page, so one directory never has two fetches open. If the second of
    // three pages fails, a link on the third still makes it Live; without one, the failure turns
    // NotFound into Error.
    m_fetcher.fetch(page, false, [this, task, result, page](const FetchResult &fetched) mutable {
        ++task->page;
        if (!fetched.ok()) {
            task->problems.append(page.toString() + QStringLiteral(": ") + fetched.reason);
        } else if (const auto link = m_scanner->findLink(
                       PageText::decode(fetched.body, fetched.contentType), fetched.finalUrl)) {
            result.status = VerifyResult::Status::Live;
            result.foundOn = fetched.finalUrl;
            result.anchorText = link->anchorText;
            result.rel = link->rel;
            emit checked(result);
            directoryDone();
            // Looked at only after the search for the link: a link in the part that was read
            // counts, however long the page is.
            return;
        } else if (fetched.truncated) {
            task->problems.append(page.toString() +
                                  QStringLiteral(": page larger than %1 bytes, read only so far")
                                      .arg(fetched.body.size()));
        }
        fetchPage(task);
    });
}

void HealthChecker::start(const QList<HealthTarget> &targets)
{
    m_targets = targets;
    m_held.clear();
    m_serverAnswered = false;
    ++m_runNumber;
    begin(int(targets.size()), [this](int index) { probe(index, std::nullopt); });
}

namespace {

// Failures that a machine without a network shows for every address: they say the directory
// is gone only when other servers answered in the same run.
bool needsWorkingNetwork(HealthState state)
{
    // Timeout is not among these, so report() passes it on at once, whether or not a server has
    // answered.
    return state == HealthState::DnsFailure || state == HealthState::ConnectionRefused ||
           state == HealthState::TlsFailure;
}

} // namespace

void HealthChecker::probe(int index, const std::optional<HealthResult> &first)
{
    m_fetcher.fetch(m_targets[index].probe, true, [this, index, first](const FetchResult &fetched) {
        // Any HTTP status proves that the network works, an error status included, so even a first
        // dead answer releases the held results.
        if (fetched.httpStatus > 0)
            noteServerAnswered();
        HealthResult result = classify(m_targets[index], fetched);
        if (!first && CheckResults::isDead(result.state)) {
            // A dead verdict must repeat: the directory is asked once more, a little later.
            const int run = m_runNumber;
            directoryPaused();
            QTimer::singleShot(m_recheckDelayMs, this, [this, index, result, run] {
                // After a new start() the index would point into another target list, and
                // directoryResumed() would lower a pause count that begin() has reset to zero.
                if (run != m_runNumber || isFinished())
                    return;
                directoryResumed();
                probe(index, result);
            });
            return;
        }
        // The second answer decides, also when it is dead in another way; the first is only
        // mentioned in the reason.
        if (first && first->state != result.state)
            result.reason = QStringLiteral("%1 (asked again; the first answer: %2)")
                                .arg(result.reason, CheckResults::stateName(first->state));
        report(result);
        directoryDone();
    });
}

void HealthChecker::noteServerAnswered()
{
    if (m_serverAnswered)
        return;
    m_serverAnswered = true;
    // The list is emptied before the first signal goes out, so the loop runs over its own copy
    // whatever a slot does.
    for (const HealthResult &held : std::exchange(m_held, {}))
        emit checked(held);
}

// A held result is not emitted yet, but probe() still counts its directory as done. Otherwise a
// run in which every server is unreachable would never end.
void HealthChecker::report(const HealthResult &result)
{
    if (needsWorkingNetwork(result.state) && !m_serverAnswered)
        m_held.append(result);
    else
        emit checked(result);
}

void HealthChecker::beforeFinished()
{
    // No server answered in the whole run: what could not be reached says nothing about the
    // directories, only about this machine's network.
    for (HealthResult held : std::exchange(m_held, {})) {
        held.state = HealthState::NoNetwork;
        held.reason = QStringLiteral("no server answered during the check, so the network looks "
                                     "down (%1)")
                          .arg(held.reason);
        emit checked(held);
    }
}

HealthResult HealthChecker::classify(const HealthTarget &target, const FetchResult &fetched)
{
    HealthResult result;
    result.directoryUrl = target.directoryUrl;
    result.probed = target.probe;
    result.httpStatus = fetched.httpStatus;
    result.finalUrl = fetched.finalUrl;
    result.reason = fetched.reason;
    result.truncated = fetched.truncated;
    // The page's text is judged only when the fetch had no error; every other case settles the
    // state from the error alone.
    switch (fetched.error) {
    case FetchError::DnsFailure:
        result.state = HealthState::DnsFailure;
        return result;
    case FetchError::ConnectionRefused:
        result.state = HealthState::ConnectionRefused;
        return result;
    case FetchError::TlsFailure:
        result.state = HealthState::TlsFailure;
        return result;
    case FetchError::Timeout:
        result.state = HealthState::Timeout;
        return result;
    case FetchError::HttpError:
        result.state = CheckResults::isTryLaterStatus(fetched.httpStatus) ? HealthState::TryLater
                                                                          : HealthState::HttpError;
        return result;
    case FetchError::RedirectOffSite:
        result.state = HealthState::RedirectOffDomain;
        return result;
    case FetchError::TooManyRedirects:
    case FetchError::BadRedirect:
    case FetchError::BadAddress:
    case FetchError::Network:
        result.state = HealthState::Error;
        return result;
    case FetchError::None:
        break;
    }
    const QString page = PageText::decode(fetched.body, fetched.contentType);
    // The order matters: a page that looks parked may carry some form, and only a submission form
    // clears it. Truncation counts last, since a form already found in the part read is enough for
    // Alive.
    if (PageTraits::looksParked(page) && !PageTraits::hasSubmissionForm(page)) {
        result.state = HealthState::Parked;
    } else if (PageTraits::hasForm(page)) {
        result.state = HealthState::Alive;
    } else if (fetched.truncated) {
        result.state = HealthState::TooLarge;
        result.reason = QStringLiteral("no form in the first %1 bytes").arg(fetched.body.size());
    } else {
        result.state = HealthState::NoForm;
    }
    return result;
}
