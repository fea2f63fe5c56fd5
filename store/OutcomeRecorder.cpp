#include "OutcomeRecorder.h"

#include "DirectoryDatabase.h"
#include "ProjectStatistics.h"
#include "QueueRules.h"
#include "QuorvaneError.h"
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
    const QString lookup =
        outcome == Outcome::BadSite ? QStringLiteral("wrong_url") : QStringLiteral("directory_url");
    if (!table.locate(lookup, directory.tabCaption))
        table.insert();
    table.writeCurrent([&] { writeFields(table, outcome, directory); });
    table.saveToFile(TextRules::filePathIn(projectFolder, resultFileName(outcome)));
}

QString removeFromQueue(RecordTable &queue, const QString &tabCaption)
{
    if (queue.columnIndex(QStringLiteral("URL")) >= 0 &&
        queue.locate(QStringLiteral("URL"), tabCaption))
        queue.remove();
    return QueueRules::directoriesCaption(queue.recordCount());
}

void setDirectoryFlag(RecordTable &directories, const QString &flagColumn,
                      const QString &programFolder)
{
    DirectoryDatabase::setFlag(directories, flagColumn);
    DirectoryDatabase::save(directories, DirectoryDatabase::filePath(programFolder));
}

QString statisticsText(const ProjectData &project)
{
    return projectStatisticsText(project.cdsSubmittted.recordCount(),
                                 project.cdsListed.recordCount(), project.cdsErrors.recordCount());
}

} // namespace OutcomeRecorder
