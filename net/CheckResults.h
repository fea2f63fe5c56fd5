#pragma once
// The outcome of checking one directory, for the listing verification and the health check.
#include <QDate>
#include <QString>
#include <QUrl>

struct VerifyResult
{
    enum class Status { Live, NotFound, Error };
    QString directoryUrl;
    Status status = Status::Error;
    QUrl foundOn;       // Live: the page with the link
    QString anchorText; // Live: the link's text
    QString rel;        // Live: follow, nofollow, ugc, sponsored
    QString reason;     // Error: why no page could say
    QDate checked;
};

enum class HealthState {
    Alive,
    DnsFailure,
    ConnectionRefused,
    TlsFailure,
    HttpError,
    RedirectOffDomain,
    Parked,
    NoForm,
    Timeout,   // may pass: never counted dead
    TooLarge,  // no form within the byte cap: cannot tell
    Error,     // another failure (too many redirects, a broken answer)
    TryLater,  // busy, forbidden, rate-limited or failing server: it may answer another time
    NoNetwork, // could not be reached while no server answered at all: the network looks down
};

struct HealthResult
{
    QString directoryUrl;
    QUrl probed;
    HealthState state = HealthState::Error;
    int httpStatus = 0;
    QUrl finalUrl;
    QString reason;
    bool truncated = false;
};

namespace CheckResults {

QString statusName(VerifyResult::Status status); // live, notFound, error
QString stateName(HealthState state);            // alive, dnsFailure ...
// The states that make a directory dead: it is gone, elsewhere, or takes no submissions.
bool isDead(HealthState state);

// An HTTP status that says "not now" rather than "gone": the server is busy or failing, asks
// for a login, forbids this client or limits its rate.
bool isTryLaterStatus(int httpStatus);

} // namespace CheckResults
