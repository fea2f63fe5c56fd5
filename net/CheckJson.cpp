#include "CheckJson.h"

namespace CheckJson {

QJsonObject toJson(const VerifyResult &result)
{
    QJsonObject object{{QStringLiteral("directory"), result.directoryUrl},
                       {QStringLiteral("result"), CheckResults::statusName(result.status)},
                       {QStringLiteral("checked"), result.checked.toString(Qt::ISODate)}};
    if (result.status == VerifyResult::Status::Live) {
        object.insert(QStringLiteral("page"), result.foundOn.toString());
        object.insert(QStringLiteral("anchor"), result.anchorText);
        object.insert(QStringLiteral("rel"), result.rel);
    }
    if (!result.reason.isEmpty())
        object.insert(QStringLiteral("reason"), result.reason);
    return object;
}

QJsonObject toJson(const HealthResult &result)
{
    QJsonObject object{{QStringLiteral("directory"), result.directoryUrl},
                       {QStringLiteral("probed"), result.probed.toString()},
                       {QStringLiteral("state"), CheckResults::stateName(result.state)},
                       {QStringLiteral("dead"), CheckResults::isDead(result.state)}};
    if (result.httpStatus > 0)
        object.insert(QStringLiteral("httpStatus"), result.httpStatus);
    if (result.finalUrl.isValid() && result.finalUrl != result.probed)
        object.insert(QStringLiteral("finalUrl"), result.finalUrl.toString());
    if (!result.reason.isEmpty())
        object.insert(QStringLiteral("reason"), result.reason);
    if (result.truncated)
        object.insert(QStringLiteral("truncated"), true);
    return object;
}

} // namespace CheckJson
