#pragma once
// The requests of the form-filling script (scripts/formFilling.js) as JSON text: one argument
// of {op: "plan" | "byName" | "byCandidates" | "elements", ...}.
#include "CandidateBundle.h"
#include "FillStep.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace FillRequests {

// A plan whose steps carry their candidate lists.
QByteArray plan(const QList<FillStep> &steps, const PlanOptions &options = {});

// A plan for a page that holds (or is given) the bundle's lists: a step whose candidates are
// its role's whole list only names it, and the plan names the bundle's version. With
// carryLists the bundle goes along for the page to keep.
QByteArray planNamingLists(const QList<FillStep> &steps, const CandidateBundle &bundle,
                           bool carryLists, const PlanOptions &options = {});

QByteArray byName(const QString &name, const QString &value);
QByteArray byCandidates(const QStringList &names, const QString &value);
QByteArray elements();

} // namespace FillRequests
