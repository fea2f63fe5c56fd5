/*
 * Turns a discovery result into JSON, with the outcome as a fixed word and the optional parts
 * present only when they are set. A reader must therefore treat a missing key as "not known" and
 * not expect an empty string.
 */
#include "DiscoveryResult.h"

#include <QDate>

namespace DiscoveryResults {

QString outcomeName(DiscoveryResult::Outcome outcome)
{
    // There is no default label, so a compiler can warn when a new outcome has no name. Error, and
    // any value outside the enum, ends at the return below.
    switch (outcome) {
    case DiscoveryResult::Outcome::Found:
        return QStringLiteral("found");
    case DiscoveryResult::Outcome::NoSubmissionPage:
        return QStringLiteral("noSubmissionPage");
    case DiscoveryResult::Outcome::LoginRequired:
        return QStringLiteral("loginRequired");
    case DiscoveryResult::Outcome::Dead:
        return QStringLiteral("dead");
    case DiscoveryResult::Outcome::Error:
        break;
    }
    return QStringLiteral("error");
}

QJsonObject toJson(const DiscoveryResult &result)
{
    QJsonObject object{{QStringLiteral("address"), result.address},
                       {QStringLiteral("outcome"), outcomeName(result.outcome)}};
    if (!result.state.isEmpty())
        object.insert(QStringLiteral("state"), result.state);
    if (!result.reason.isEmpty())
        object.insert(QStringLiteral("reason"), result.reason);
    if (result.submitPage.isValid())
        object.insert(QStringLiteral("submitPage"), result.submitPage.toString());
    if (!result.script.isEmpty())
        object.insert(QStringLiteral("script"), result.script);
    // The row's url decides whether there is anything to merge: cells under an empty url are left
    // out.
    if (!result.row.url.isEmpty()) {
        QJsonObject cells;
        for (auto cell = result.row.cells.cbegin(); cell != result.row.cells.cend(); ++cell) {
            const QVariant &value = cell.value();
            // JSON has no date type, so a date becomes text such as 2024-03-09. A bool stays a
            // real true or false, and everything else is written as its string form.
            if (value.typeId() == QMetaType::Bool)
                cells.insert(cell.key(), value.toBool());
            else if (value.typeId() == QMetaType::QDate)
                cells.insert(cell.key(), value.toDate().toString(Qt::ISODate));
            else
                cells.insert(cell.key(), value.toString());
        }
        object.insert(QStringLiteral("cells"), cells);
    }
    return object;
}

} // namespace DiscoveryResults
