#include "OutcomeRecorder.h"

#include "DirectoryDatabase.h"
#include "DirectoryDatabaseUpdates.h"
#include "ProjectStatistics.h"
#include "QueueRules.h"
#include "QuorvaneError.h"
#include "StoredFileLock.h"
#include "StoredTableUpdate.h"
#include "TextRules.h"

namespace OutcomeRecorder {

namespace {

void writeFields(RecordTable &table, Outcome outcome, const DirectoryOutcome &directory)
{
    if (outcome == Outcome::BadSite) {
        table.fieldByName(QStringLiteral("wrong_url")).setValue(directory.tabCaption);
        table.fieldByName(QStringLiteral("date")).setValue(directory.today);
        return;
    }
    const QString onUrl = outcome == Outcome::Submitted ? QStringLiteral("submitted_on_url")
                                                        : QStringLiteral("listed_on_url");
    table.fieldByName(QStringLiteral("directory_url")).setValue(directory.tabCaption);
    table.fieldByName(QStringLiteral("directory_PR")).setValue(directory.rank);
    table.fieldByName(QStringLiteral("directory_title")).setValue(directory.tabCaption);
    table.fieldByName(onUrl).setValue(directory.shownAddress);
    table.fieldByName(QStringLiteral("date")).setValue(directory.today);
}

QString keyColumnOf(Outcome outcome)
{
    return outcome == Outcome::BadSite ? QStringLiteral("wrong_url")
                                       : QStringLiteral("directory_url");
}

// The upsert itself: the first row of that exact address, or a new one.
void upsert(RecordTable &table, Outcome outcome, const DirectoryOutcome &directory)
{
    if (!table.locate(keyColumnOf(outcome), directory.tabCaption))
        table.insert();
    table.writeCurrent([&] { writeFields(table, outcome, directory); });
}

RecordTable &asReadTable(ProjectData &project, Outcome outcome)
{
    switch (outcome) {
    case Outcome::Submitted:
        return project.submittedAsRead;
    case Outcome::Listed:
        return project.listedAsRead;
    case Outcome::BadSite:
        break;
    }
    return project.errorsAsRead;
}

} // namespace

QString resultFileName(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Submitted:
        return QStringLiteral("submitted.xml");
    case Outcome::Listed:
        return QStringLiteral("listed.xml");
    case Outcome::BadSite:
        break;
    }
    return QStringLiteral("errors.xml");
}

RecordTable &resultTable(ProjectData &project, Outcome outcome)
{
    switch (outcome) {
    case Outcome::Submitted:
        return project.cdsSubmittted;
    case Outcome::Listed:
        return project.cdsListed;
    case Outcome::BadSite:
        break;
    }
    return project.cdsErrors;
}

void recordOutcome(ProjectData &project, const QString &projectFolder, Outcome outcome,
                   const DirectoryOutcome &directory)
{
    // Without a project folder the file would land in whatever the working folder is.
    if (projectFolder.isEmpty())
        throw QuorvaneError(ProjectStore::noProjectMessage);
    RecordTable &table = resultTable(project, outcome);
    upsert(table, outcome, directory);
    // The file gets the row on top of what it holds now: outcomes another window or copy of the
    // program recorded meanwhile stay, and the table shows them afterwards.
    const QString path = TextRules::filePathIn(projectFolder, resultFileName(outcome));
    RecordTable onDisk;
    {
        const StoredFileLock lock = StoredFileLock::forProject(projectFolder);
        StoredTableUpdate::apply(path, onDisk, table,
                                 [&](RecordTable &file) { upsert(file, outcome, directory); });
    }
    StoredTableUpdate::refreshFrom(table, onDisk, keyColumnOf(outcome));
    asReadTable(project, outcome).copyFrom(onDisk);
}

QString removeFromQueue(RecordTable &queue, const QString &tabCaption)
{
    if (queue.columnIndex(QStringLiteral("URL")) >= 0 &&
        queue.locate(QStringLiteral("URL"), tabCaption))
        queue.remove();
    return QueueRules::directoriesCaption(queue.recordCount());
}

void setDirectoryFlag(RecordTable &directories, const QString &directoryUrl,
                      const QString &flagColumn, const QString &programFolder)
{
    DirectoryDatabase::setFlagOf(DirectoryDatabase::filePath(programFolder), directories,
                                 directoryUrl, flagColumn);
}

QString statisticsText(const ProjectData &project)
{
    return projectStatisticsText(project.cdsSubmittted.recordCount(),
                                 project.cdsListed.recordCount(), project.cdsErrors.recordCount());
}

} // namespace OutcomeRecorder
