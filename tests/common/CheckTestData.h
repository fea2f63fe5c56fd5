#pragma once
// Small directory databases and projects for the listing and health checks' tests.
#include <QList>
#include <QString>

namespace checkdata {

struct Directory
{
    QString url;
    QString submitLink; // empty: the URL is probed
    int pr = 0;
    QString searchLink;
    QString searchField;
};

// Writes a dBase.xml with the shipped file's columns and these rows. False on failure.
bool writeDatabase(const QString &path, const QList<Directory> &directories);

struct Submission
{
    QString directoryUrl;
    QString submittedOn;
};

// Creates project `name` under projectsFolder with one site address and these submissions;
// returns its folder (empty on failure).
QString createProject(const QString &projectsFolder, const QString &name, const QString &site,
                      const QList<Submission> &submissions);

} // namespace checkdata
