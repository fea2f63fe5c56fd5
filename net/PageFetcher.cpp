#include "PageFetcher.h"

#include "SiteMatch.h"

#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <algorithm>

struct PageFetcher::Job
{
    QUrl url;
    bool stayOnSite = false;
    Done done;
    QString hostKey;
    int slot = -1;
    FetchResult result;
    QPointer<QNetworkReply> reply;
    QTimer *timer = nullptr;
    bool timedOut = false;
    bool capped = false;
};

namespace {

FetchError errorOf(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::HostNotFoundError:
        return FetchError::DnsFailure;
    case QNetworkReply::ConnectionRefusedError:
        return FetchError::ConnectionRefused;
    case QNetworkReply::SslHandshakeFailedError:
        return FetchError::TlsFailure;
    case QNetworkReply::TimeoutError:
        return FetchError::Timeout;
    default:
        return FetchError::Network;
    }
}

} // namespace

PageFetcher::PageFetcher(const CheckOptions &options, std::shared_ptr<const NameResolver> resolver,
                         QObject *parent)
    : QObject(parent), m_options(options), m_resolver(std::move(resolver))
{
    m_options.concurrency = std::max(1, m_options.concurrency);
    m_options.perHost = std::max(1, m_options.perHost);
    for (int i = 0; i < m_options.concurrency; ++i)
        m_managers.push_back(newManager());
    m_slots.resize(size_t(m_options.concurrency));
    m_managerUses.resize(size_t(m_options.concurrency));
}

QNetworkAccessManager *PageFetcher::newManager()
{
    auto *manager = new QNetworkAccessManager(this);
    // Cookies a directory sets must not follow the check to the next directory.
    manager->setCookieJar(nullptr);
    useSharedCookies(manager);
    return manager;
}

void PageFetcher::useSharedCookies(QNetworkAccessManager *manager)
{
    if (!m_sharedCookies)
        return;
    // A manager adopts the jar it is given; the jar goes back to its owner.
    QObject *owner = m_sharedCookies->parent();
    manager->setCookieJar(m_sharedCookies);
    m_sharedCookies->setParent(owner);
}

void PageFetcher::shareCookies(QNetworkCookieJar *jar)
{
    m_sharedCookies = jar;
    for (QNetworkAccessManager *manager : m_managers)
        useSharedCookies(manager);
}

void PageFetcher::recycleManagerOf(int slot)
{
    // A manager keeps a connection cache entry per host it talked to; a fresh one now and then
    // keeps a run over thousands of hosts from growing.
    if (++m_managerUses[size_t(slot)] < kRequestsPerManager)
        return;
    m_managerUses[size_t(slot)] = 0;
    m_managers[size_t(slot)]->deleteLater();
    m_managers[size_t(slot)] = newManager();
}

PageFetcher::~PageFetcher()
{
    cancel();
}

void PageFetcher::fetch(const QUrl &url, bool stayOnSite, Done done)
{
    auto job = std::make_shared<Job>();
    job->url = url;
    job->stayOnSite = stayOnSite;
    job->done = std::move(done);
    job->hostKey = url.host().toLower();
    job->result.requested = url;
    m_waiting.push_back(std::move(job));
    startWaiting();
}

void PageFetcher::cancel()
{
    m_waiting.clear();
    for (std::shared_ptr<Job> &job : m_slots) {
        if (!job)
            continue;
        if (job->reply) {
            job->reply->disconnect(this);
            job->reply->abort();
            job->reply->deleteLater();
        }
        delete job->timer;
        job.reset();
    }
    m_perHost.clear();
    m_running = 0;
}

void PageFetcher::startWaiting()
{
    for (auto it = m_waiting.begin(); it != m_waiting.end() && m_running < m_options.concurrency;) {
        const std::shared_ptr<Job> job = *it;
        if (m_perHost.value(job->hostKey) >= m_options.perHost) {
            ++it;
            continue;
        }
        it = m_waiting.erase(it);
        const auto freeSlot = std::find(m_slots.begin(), m_slots.end(), nullptr);
        job->slot = int(freeSlot - m_slots.begin());
        *freeSlot = job;
        ++m_running;
        ++m_perHost[job->hostKey];
        startTimer(job);
        startHop(job, job->url);
        it = m_waiting.begin();
    }
}

void PageFetcher::startTimer(const std::shared_ptr<Job> &job)
{
    // One time-out for the whole fetch: every redirect hop and the whole body count against
    // it, so a server that trickles its answer cannot hold a slot for longer.
    job->timer = new QTimer(this);
    job->timer->setSingleShot(true);
    connect(job->timer, &QTimer::timeout, this, [job] {
        job->timedOut = true;
        if (job->reply)
            job->reply->abort();
    });
    job->timer->start(m_options.timeoutMs);
}

void PageFetcher::startHop(const std::shared_ptr<Job> &job, const QUrl &url)
{
    job->result.finalUrl = url;
    job->result.hops.append(url);
    job->result.body.clear();
    // Addresses come from imported lists and pages: only the web is fetched, never a file or
    // another scheme the network stack would serve.
    if (!SiteMatch::isWebAddress(url)) {
        job->result.error = FetchError::BadAddress;
        job->result.reason = QStringLiteral("not an http or https address");
        QMetaObject::invokeMethod(
            this, [this, job] { finish(job); }, Qt::QueuedConnection);
        return;
    }
    const HostResolution resolution = m_resolver->resolve(url.host());
    if (resolution.kind == HostResolution::Kind::Unresolvable) {
        job->result.error = FetchError::DnsFailure;
        job->result.reason = QStringLiteral("host name %1 does not resolve").arg(url.host());
        // Ended later, as every other fetch is, so that callers never re-enter themselves.
        QMetaObject::invokeMethod(
            this, [this, job] { finish(job); }, Qt::QueuedConnection);
        return;
    }
    QUrl target = url;
    QNetworkRequest request;
    if (resolution.kind == HostResolution::Kind::Address) {
        target.setHost(resolution.address.toString());
        QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
        if (url.port() >= 0)
            host += ':' + QByteArray::number(url.port());
        request.setRawHeader("Host", host);
        // Only TLS needs the name for its certificate check; for plain HTTP it would only split
        // the connection cache by host.
        if (url.scheme() == u"https")
            request.setPeerVerifyName(url.host());
    }
    request.setUrl(target);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setHeader(QNetworkRequest::UserAgentHeader, m_options.userAgent);
    request.setRawHeader("Accept", "text/html,application/xhtml+xml,*/*;q=0.8");

    QNetworkReply *reply = m_managers[size_t(job->slot)]->get(request);
    job->reply = reply;
    job->capped = false;
    // The network thread reads no further ahead than this, so that a body sent faster than it
    // is taken in (or without end) waits in the sender's socket, not in this process.
    reply->setReadBufferSize(std::min<qint64>(m_options.maxBytes + 1, kReadBufferBytes));
    connect(reply, &QNetworkReply::readyRead, this, [this, job, reply] {
        // At most one byte past the cap is taken: enough to know the page is longer.
        const qint64 room = m_options.maxBytes + 1 - job->result.body.size();
        job->result.body += reply->read(std::max<qint64>(room, 0));
        if (job->result.body.size() > m_options.maxBytes) {
            job->result.body.truncate(m_options.maxBytes);
            job->capped = true;
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this, [this, job] { onHopFinished(job); });
}

void PageFetcher::onHopFinished(const std::shared_ptr<Job> &job)
{
    QNetworkReply *reply = job->reply;
    reply->deleteLater();
    job->reply = nullptr;
    FetchResult &result = job->result;
    result.httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.contentType = reply->rawHeader("Content-Type");

    if (job->capped) {
        result.truncated = true;
        finish(job);
        return;
    }
    if (job->timedOut) {
        result.error = FetchError::Timeout;
        result.reason = QStringLiteral("no answer within %1 s").arg(m_options.timeoutMs / 1000.0);
        finish(job);
        return;
    }
    if (result.httpStatus >= 300 && result.httpStatus < 400 && reply->hasRawHeader("Location")) {
        const QUrl next = result.finalUrl.resolved(QUrl::fromEncoded(reply->rawHeader("Location")));
        if (!SiteMatch::isWebAddress(next)) {
            result.error = FetchError::BadRedirect;
            result.reason = QStringLiteral("redirect to an unusable address");
        } else if (result.hops.size() > m_options.maxRedirects) {
            result.error = FetchError::TooManyRedirects;
            result.reason = QStringLiteral("more than %1 redirects").arg(m_options.maxRedirects);
        } else if (job->stayOnSite && !SiteMatch::sameSite(result.requested, next)) {
            result.finalUrl = next;
            result.error = FetchError::RedirectOffSite;
            result.reason = QStringLiteral("redirects to %1").arg(next.host());
        } else {
            startHop(job, next);
            return;
        }
        finish(job);
        return;
    }
    if (result.httpStatus >= 400) {
        result.error = FetchError::HttpError;
        result.reason = QStringLiteral("HTTP %1").arg(result.httpStatus);
    } else if (reply->error() != QNetworkReply::NoError) {
        result.error = errorOf(reply->error());
        result.reason = reply->errorString();
    } else {
        result.body +=
            reply->read(std::max<qint64>(m_options.maxBytes + 1 - result.body.size(), 0));
        if (result.body.size() > m_options.maxBytes) {
            result.body.truncate(m_options.maxBytes);
            result.truncated = true;
        }
    }
    finish(job);
}

void PageFetcher::finish(const std::shared_ptr<Job> &job)
{
    if (job->slot < 0 || m_slots[size_t(job->slot)] != job)
        return; // cancelled meanwhile
    m_slots[size_t(job->slot)].reset();
    recycleManagerOf(job->slot);
    --m_running;
    if (--m_perHost[job->hostKey] <= 0)
        m_perHost.remove(job->hostKey);
    delete job->timer;
    job->timer = nullptr;
    const Done done = std::move(job->done);
    done(job->result);
    startWaiting();
}
