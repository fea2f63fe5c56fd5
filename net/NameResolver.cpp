/*
 * Answers host lookups from a table filled by single calls or from hosts-file text, with names
 * lower-cased both when stored and when looked up.
 */
#include "NameResolver.h"

#include <QList>

void HostMapResolver::map(const QString &host, const QHostAddress &address)
{
    m_hosts.insert(host.toLower(), address);
}

HostResolution HostMapResolver::resolve(const QString &host) const
{
    const auto it = m_hosts.constFind(host.toLower());
    if (it == m_hosts.constEnd())
        return {HostResolution::Kind::Unresolvable, {}};
    return {HostResolution::Kind::Address, *it};
}

// Lines before a faulty one stay mapped when this returns false. A name given twice keeps its last
// address.
bool HostMapResolver::readHostsFile(const QByteArray &text, QString *error)
{
    int lineNumber = 0;
    for (const QByteArray &rawLine : text.split('\n')) {
        ++lineNumber;
        const qsizetype comment = rawLine.indexOf('#');
        // Turns tabs and runs of blanks into single spaces, so the split below yields no empty
        // words.
        const QByteArray line = (comment < 0 ? rawLine : rawLine.left(comment)).simplified();
        if (line.isEmpty())
            continue;
        const QList<QByteArray> words = line.split(' ');
        const QHostAddress address(QString::fromLatin1(words[0]));
        if (address.isNull() || words.size() < 2) {
            if (error)
                *error = QStringLiteral("hosts line %1: expected ADDRESS NAME...").arg(lineNumber);
            return false;
        }
        for (qsizetype i = 1; i < words.size(); ++i)
            map(QString::fromLatin1(words[i]), address);
    }
    return true;
}
