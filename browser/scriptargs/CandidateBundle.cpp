#include "CandidateBundle.h"

#include "NamePositionTable.h"
#include "ScriptArguments.h"

#include <QCryptographicHash>

CandidateBundle buildCandidateBundle(const CandidateLists &lists)
{
    CandidateBundle bundle;
    const QStringList &roles = CandidateLists::roles();
    QList<QStringList> ordered;
    QByteArray listsJson = "{";
    for (const QString &role : roles) {
        const QStringList names = lists.names(role);
        const QByteArray array = ScriptArguments::stringList(names);
        if (listsJson.size() > 1)
            listsJson += ',';
        ScriptArguments::appendString(listsJson, role);
        listsJson += ':';
        listsJson += array;
        ordered.append(names);
        bundle.lists.insert(role, names);
        bundle.listJson.insert(role, array);
    }
    listsJson += '}';
    QByteArray countsJson = "{";
    for (const QString &role : roles) {
        if (countsJson.size() > 1)
            countsJson += ',';
        ScriptArguments::appendString(countsJson, role);
        countsJson += ":[";
        const QList<int> uses = lists.uses(role);
        for (qsizetype i = 0; i < uses.size(); ++i) {
            if (i)
                countsJson += ',';
            countsJson += QByteArray::number(uses[i]);
        }
        countsJson += ']';
    }
    countsJson += '}';
    // The table follows from the lists, so the lists and their counts name the version.
    bundle.version =
        QCryptographicHash::hash(listsJson + countsJson, QCryptographicHash::Sha1).toHex();
    bundle.json = R"({"version":")" + bundle.version + R"(","lists":)" + listsJson +
                  R"(,"counts":)" + countsJson + R"(,"roles":)" +
                  ScriptArguments::stringList(roles) + R"(,"table":)" +
                  NamePositionTable::jsonFor(ordered) + '}';
    return bundle;
}

const CandidateBundle &CandidateBundleCache::bundleFor(const CandidateLists &lists)
{
    QStringListModel *source = lists.model(CandidateLists::roles().first());
    if (m_bundle.json.isEmpty() || m_source != source || m_revision != lists.revision()) {
        m_bundle = buildCandidateBundle(lists);
        m_source = source;
        m_revision = lists.revision();
    }
    return m_bundle;
}
