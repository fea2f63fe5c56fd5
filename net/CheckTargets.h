#pragma once
// What the two checks look at, taken from a project and the directory database.
#include <QDate>
#include <QList>
#include <QString>
#include <QUrl>

class RecordTable;
struct ProjectData;

struct VerifyTarget
{
    QString directoryUrl; // as the project's result tables hold it
    QList<QUrl> pages;    // where a listing would show, in the order they are tried
};

struct HealthTarget
{
    QString directoryUrl;
    QUrl probe; // the submission page, else the address
};

namespace CheckTargets {

// The project's own addresses (every row of its URL table).
QList<QUrl> projectAddresses(const ProjectData &project);

// One target per directory the project was submitted to, and with `includeListed` per listed
// one too (each directory once). Pages: the directory's search for the project's first address
// when SearchLink and _SearchPostField are set, the page the submission was made on, the
// directory's address. `directories` is searched by address and its current row moves.
QList<VerifyTarget> verifyTargets(ProjectData &project, RecordTable &directories,
                                  bool includeListed);

// One target per directory of the database that has an address.
QList<HealthTarget> healthTargets(RecordTable &directories);

} // namespace CheckTargets
