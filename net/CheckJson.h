#pragma once
// One JSON object per checked directory, as the command line prints them.
#include "CheckResults.h"

#include <QJsonObject>

namespace CheckJson {
QJsonObject toJson(const VerifyResult &result);
QJsonObject toJson(const HealthResult &result);
} // namespace CheckJson
