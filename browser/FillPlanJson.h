#pragma once
// JSON text for the fill plan and for the candidate lists that pages hold. The lists are large
// and change seldom: they are serialised once per change and the cached text is spliced into
// every script that carries them.
#include <QByteArray>
#include <QString>
#include <QStringList>

class CandidateLists;

namespace FillPlanJson {

// A JSON string literal for the text (quotes included).
void appendJsonString(QByteArray &out, const QString &text);

// The JSON array text of a name list, cached for the last list seen per key: a list that is
// still the same shared list (as candidate lists are between rebuilds) costs nothing.
const QByteArray &jsonArrayCached(const QString &key, const QStringList &names);

// Every role's candidate list as one JSON object {"version": ..., "lists": {role: [names]},
// "roles": [roles in list order], "table": table over the lists (see NamePositionTable.h)},
// the version naming its content.
// Rebuilt only when a list changed since the last call.
struct CandidateBundle
{
    QByteArray version;
    QByteArray json;
};
const CandidateBundle &candidateBundle(const CandidateLists &lists);

} // namespace FillPlanJson
