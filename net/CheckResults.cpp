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

} // namespace CheckResults
