#include "CheckResults.h"

namespace CheckResults {

QString statusName(VerifyResult::Status status)
{
    switch (status) {
    case VerifyResult::Status::Live:
        return QStringLiteral("live");
    case VerifyResult::Status::NotFound:
        return QStringLiteral("notFound");
    case VerifyResult::Status::Error:
        break;
    }
    return QStringLiteral("error");
}

QString stateName(HealthState state)
{
    switch (state) {
    case HealthState::Alive:
        return QStringLiteral("alive");
    case HealthState::DnsFailure:
        return QStringLiteral("dnsFailure");
    case HealthState::ConnectionRefused:
        return QStringLiteral("connectionRefused");
    case HealthState::TlsFailure:
        return QStringLiteral("tlsFailure");
    case HealthState::HttpError:
        return QStringLiteral("httpError");
    case HealthState::RedirectOffDomain:
        return QStringLiteral("redirectOffDomain");
    case HealthState::Parked:
        return QStringLiteral("parked");
    case HealthState::NoForm:
        return QStringLiteral("noForm");
    case HealthState::Timeout:
        return QStringLiteral("timeout");
    case HealthState::TooLarge:
        return QStringLiteral("tooLarge");
    case HealthState::TryLater:
        return QStringLiteral("tryLater");
    case HealthState::NoNetwork:
        return QStringLiteral("noNetwork");
    case HealthState::Error:
        break;
    }
    return QStringLiteral("error");
}

bool isDead(HealthState state)
{
    switch (state) {
    case HealthState::DnsFailure:
    case HealthState::ConnectionRefused:
    case HealthState::TlsFailure:
    case HealthState::HttpError:
    case HealthState::RedirectOffDomain:
    case HealthState::Parked:
    case HealthState::NoForm:
        return true;
    default:
        return false;
    }
}

bool isTryLaterStatus(int httpStatus)
{
    switch (httpStatus) {
    case 401: // Unauthorized
    case 403: // Forbidden
    case 407: // Proxy Authentication Required
    case 408: // Request Timeout
    case 425: // Too Early
    case 429: // Too Many Requests
    case 451: // Unavailable For Legal Reasons: here, not elsewhere
        return true;
    default:
        return httpStatus >= 500; // the server's own trouble, which may pass
    }
}

} // namespace CheckResults
