#include "FillPlanJson.h"

#include "CandidateLists.h"
#include "NamePositionTable.h"

#include <QCryptographicHash>
#include <QHash>

namespace FillPlanJson {

namespace {

struct CachedList
{
    QStringList names; // kept alive, so an equal shared list is recognised at once
    QByteArray json;
};

const char hexDigits[] = "0123456789abcdef";

} // namespace

void appendJsonString(QByteArray &out, const QString &text)
{
    out += '"';
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '"' || u == '\\') {
            out += '\\';
            out += char(u);
        } else if (u < 0x20 || u == 0x2028 || u == 0x2029 || (u >= 0xD800 && u <= 0xDFFF) ||
                   u >= 0x80) {
            // Everything outside printable ASCII as \u escapes: the text stays ASCII and a
            // lone surrogate cannot break the encoding.
            out += "\\u";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += hexDigits[(u >> shift) & 0xF];
        } else {
            out += char(u);
        }
    }
    out += '"';
}

const QByteArray &jsonArrayCached(const QString &key, const QStringList &names)
{
    static QHash<QString, CachedList> cache;
    CachedList &entry = cache[key];
    if (entry.json.isEmpty() || entry.names != names) {
        entry.names = names;
        entry.json = "[";
        for (qsizetype i = 0; i < names.size(); ++i) {
            if (i)
                entry.json += ',';
            appendJsonString(entry.json, names[i]);
        }
        entry.json += ']';
    }
    return entry.json;
}

const CandidateBundle &candidateBundle(const CandidateLists &lists)
{
    static QList<QStringList> seen; // shared copies: comparing unchanged lists costs nothing
    static CandidateBundle bundle;
    QList<QStringList> current;
    for (const QString &role : CandidateLists::roles())
        current.append(lists.names(role));
    if (!bundle.json.isEmpty() && current == seen)
        return bundle;

    QByteArray listsJson = "{";
    for (qsizetype i = 0; i < current.size(); ++i) {
        if (i)
            listsJson += ',';
        appendJsonString(listsJson, CandidateLists::roles()[i]);
        listsJson += ':';
        listsJson += jsonArrayCached(CandidateLists::roles()[i], current[i]);
    }
    listsJson += '}';
    seen = current;
    // The table follows from the lists, so the lists alone name the version.
    bundle.version = QCryptographicHash::hash(listsJson, QCryptographicHash::Sha1).toHex();
    bundle.json = R"({"version":")" + bundle.version + R"(","lists":)" + listsJson +
                  R"(,"roles":)" + jsonArrayCached(QString(), CandidateLists::roles()) +
                  R"(,"table":)" +
                  NamePositionTable::jsonFor(current) + '}';
    return bundle;
}

} // namespace FillPlanJson
