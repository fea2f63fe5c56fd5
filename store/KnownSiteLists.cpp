#include "KnownSiteLists.h"

#include "AddressJoin.h"
#include "PlainTextFile.h"

#include <algorithm>

namespace KnownSiteLists {

namespace {
const QString urlColumn = QStringLiteral("URL");
}

QStringList load(const QString &path)
{
    // PlainTextFile reads every break style as CR LF. A space or tab around an address is no
    // part of it (an editor leaves one easily), and a blank line names no directory.
    QStringList entries;
    for (const QString &line : PlainTextFile::read(path).split(QStringLiteral("\r\n"))) {
        const QString entry = line.trimmed();
        if (!entry.isEmpty())
            entries << entry;
    }
    return entries;
}

void save(const QString &path, const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    PlainTextFile::write(path, text);
}

bool contains(const QStringList &list, const QString &address)
{
    const QString wanted = address.trimmed();
    return std::any_of(list.cbegin(), list.cend(), [&](const QString &entry) {
        return entry.trimmed().compare(wanted, Qt::CaseInsensitive) == 0;
    });
}

int markPhpLdSubmitLinks(RecordTable &directories, const QStringList &phpLd,
                         const std::function<void(int recNo)> &afterEachRecord)
{
    int changed = 0;
    directories.first();
    while (!directories.eof()) {
        const QString url = directories.fieldByName(urlColumn).asString();
        if (contains(phpLd, url)) {
            directories.writeCurrent([&] {
                directories.fieldByName(QStringLiteral("SubmitLink"))
                    .setValue(AddressJoin::withPath(url.trimmed(), QStringLiteral("/submit.php")));
            });
            ++changed;
        }
        if (afterEachRecord)
            afterEachRecord(directories.recNo());
        directories.next();
    }
    return changed;
}

int walkUnknownSites(RecordTable &queue, const QStringList &phpLd, const QStringList &cpLinks,
                     const std::function<void(int recNo)> &visit)
{
    if (queue.isEmpty())
        return 0;
    // By record number: the current record is looked at even when a move to the last record
    // left the table at its end.
    int visited = 0;
    for (int recNo = queue.recNo(); recNo <= queue.recordCount(); ++recNo) {
        queue.setRecNo(recNo);
        const QString url = queue.fieldByName(urlColumn).asString();
        if (!contains(phpLd, url) && !contains(cpLinks, url)) {
            ++visited;
            visit(recNo);
        }
    }
    return visited;
}

} // namespace KnownSiteLists
