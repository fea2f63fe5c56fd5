#pragma once
// The known-site lists phpld.txt and cplinks.txt in the program folder: the directories known
// to run the phpLD and the cpLinks scripts, one address per line.
#include "RecordTable.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace KnownSiteLists {

inline const QString phpLdFileName = QStringLiteral("phpld.txt");
inline const QString cpLinksFileName = QStringLiteral("cplinks.txt");

// The list's addresses, one per line (UTF-8, else Windows-1252; any line-break style), without
// the spaces around them; blank lines add no entry. Throws QuorvaneError "Cannot open file ..."
// when it cannot be read.
QStringList load(const QString &path);

// Replaces the file with the lines, CR LF after every line; a list file that was UTF-8 stays
// UTF-8.
void save(const QString &path, const QStringList &lines);

// True when an entry equals the address, ignoring letter case and spaces around either.
bool contains(const QStringList &list, const QString &address);

// "Mark in DB": gives every directory whose URL is in the phpLD list the SubmitLink URL +
// "/submit.php" (one slash between them, also after a URL ending in "/"), walking from the first
// record to the end; afterEachRecord(recNo) runs after each record. The file is not saved. Returns
// how many records it changed.
int markPhpLdSubmitLinks(RecordTable &directories, const QStringList &phpLd,
                         const std::function<void(int recNo)> &afterEachRecord = {});

// The queue records the batch search works on: from the queue's current record to its end,
// those whose URL is in neither list; visit(recNo) runs for each with that record current.
// Returns how many it visited.
int walkUnknownSites(RecordTable &queue, const QStringList &phpLd, const QStringList &cpLinks,
                     const std::function<void(int recNo)> &visit);

} // namespace KnownSiteLists
