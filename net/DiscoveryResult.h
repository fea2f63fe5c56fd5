#pragma once
// What discovery came to for one listed address.
#include "DiscoveryMerge.h"

#include <QJsonObject>
#include <QString>
#include <QUrl>

struct DiscoveryResult
{
    enum class Outcome {
        Found,            // a submission page: `row` holds what it fills
        NoSubmissionPage, // the site answers, and none of its likely pages holds a submission form
        LoginRequired,    // the submission link leads to a log-in: `row` flags it
        Dead,             // the health check's definite states (`state`), seen twice
        Error,            // nothing definite: `reason` says why
    };
    QString address; // as listed
    Outcome outcome = Outcome::Error;
    QString state;  // Dead: the health check's state name
    QString reason; // why, for every outcome but Found
    QUrl submitPage;
    QString script;          // the directory script the submission page was recognised as
    DiscoveredDirectory row; // the cells to merge; empty (no url) when there is nothing to add
};

namespace DiscoveryResults {

// found, noSubmissionPage, loginRequired, dead, error
QString outcomeName(DiscoveryResult::Outcome outcome);

// {address, outcome, state?, reason?, submitPage?, script?, cells?}: dates as yyyy-MM-dd.
QJsonObject toJson(const DiscoveryResult &result);

} // namespace DiscoveryResults
