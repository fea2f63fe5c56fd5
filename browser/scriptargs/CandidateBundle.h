#pragma once
// Every role's candidate list as the one JSON value that pages hold:
// {"version": ..., "lists": {role: [names]}, "roles": [roles in list order],
//  "table": table over the lists (see NamePositionTable.h)}, the version naming its content.
// The lists are large and change seldom, so the owner of a CandidateBundleCache builds the text
// once per change of the lists (their revision) and reuses it for every fill and page.
#include "CandidateLists.h"

#include <QByteArray>
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QStringListModel>

struct CandidateBundle
{
    QByteArray version;
    QByteArray json;
    // Each role's list and its JSON array, for plans that carry a list instead of naming it.
    QHash<QString, QStringList> lists;
    QHash<QString, QByteArray> listJson;
};

CandidateBundle buildCandidateBundle(const CandidateLists &lists);

class CandidateBundleCache
{
public:
    // The bundle of these lists; built again only when they (or the lists object) changed.
    const CandidateBundle &bundleFor(const CandidateLists &lists);

private:
    // One of the lists' own models: it goes null with them, so a lists object created later at
    // the same address is never taken for the one the bundle was built from.
    QPointer<QStringListModel> m_source;
    quint64 m_revision = 0;
    CandidateBundle m_bundle;
};
