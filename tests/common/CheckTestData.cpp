#include "CheckTestData.h"

#include "DirectoryDatabase.h"
#include "ProjectStore.h"
#include "QuorvaneError.h"

#include <QDate>
#include <QDir>

namespace checkdata {

bool writeDatabase(const QString &path, const QList<Directory> &directories)
{
    try {
        RecordTable table;
        DirectoryDatabase::loadForManager(table, QStringLiteral(QUORVANE_SHIPPED_DBASE));
        table.emptyTable();
        table.setLogChanges(false);
        for (const Directory &d : directories) {
            table.append();
            table.fieldByName("URL").setValue(d.url);
            table.fieldByName("Title").setValue(d.url);
            table.fieldByName("PR").setValue(d.pr);
            table.fieldByName("SubmitLink").setValue(d.submitLink);
            table.fieldByName("SearchLink").setValue(d.searchLink);
            table.fieldByName("_SearchPostField").setValue(d.searchField);
            table.fieldByName(DirectoryDatabase::badSite).setValue(false);
            table.post();
        }
        DirectoryDatabase::save(table, path);
        return true;
    } catch (const QuorvaneError &) {
        return false;
    }
}

QString createProject(const QString &projectsFolder, const QString &name, const QString &site,
                      const QList<Submission> &submissions)
{
    try {
        QDir().mkpath(projectsFolder);
        ProjectData data;
        ProjectStore::resetForNewProject(data);
        data.cdsURL.first();
        data.cdsURL.edit();
        data.cdsURL.fieldByName("URL").setValue(site);
        data.cdsURL.post();
        for (const Submission &s : submissions)
            data.cdsSubmittted.appendRecord({s.directoryUrl, 0, s.directoryUrl, QString(),
                                             QString(), s.submittedOn, QDate(2026, 1, 2)});
        return ProjectStore::createProject(projectsFolder, name, data);
    } catch (const QuorvaneError &) {
        return {};
    }
}

} // namespace checkdata
