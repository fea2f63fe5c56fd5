// "project stats": the statistics line of a project folder. "project record": outcomes recorded
// as the outcome buttons record them, each into the result file as it is on disk at that moment
// under the project's lock.
#include "CliCommand.h"
#include "OutcomeRecorder.h"
#include "ProjectStatistics.h"
#include "ProjectStore.h"
#include "QuorvaneError.h"

#include <QHash>

namespace {

int projectStats(const QStringList &args, QTextStream &out, QTextStream &err)
{
    if (args.size() != 1) {
        err << "usage: quorvane-cli project stats FOLDER\n";
        return kCliUsageError;
    }
    try {
        out << projectStatisticsTextForFolder(args[0]) << '\n';
        return 0;
    } catch (const QuorvaneError &error) {
        err << error.message() << '\n';
        return 1;
    }
}

// Records an outcome for each directory: the directory's address stands for the page shown.
int projectRecord(const QStringList &args, QTextStream &out, QTextStream &err)
{
    const QHash<QString, Outcome> outcomes = {{QStringLiteral("submitted"), Outcome::Submitted},
                                              {QStringLiteral("listed"), Outcome::Listed},
                                              {QStringLiteral("bad"), Outcome::BadSite}};
    if (args.size() < 3 || !outcomes.contains(args[1])) {
        err << "usage: quorvane-cli project record FOLDER submitted|listed|bad URL...\n";
        return kCliUsageError;
    }
    try {
        const QString folder = args[0];
        ProjectData project;
        ProjectStore::loadProject(folder, project);
        for (const QString &url : args.mid(2)) {
            OutcomeRecorder::recordOutcome(project, folder, outcomes.value(args[1]),
                                           {url, QStringLiteral("0"), url, QDate::currentDate()});
        }
        out << OutcomeRecorder::statisticsText(project) << '\n';
        return 0;
    } catch (const QuorvaneError &error) {
        err << error.message() << '\n';
        return 1;
    }
}

const CliRegistrar recordRegistrar({QStringLiteral("project record"),
                                    QStringLiteral("FOLDER submitted|listed|bad URL..."),
                                    QStringLiteral("record what came of directories, as the "
                                                   "outcome buttons do"),
                                    &projectRecord});

const CliRegistrar statsRegistrar({QStringLiteral("project stats"), QStringLiteral("FOLDER"),
                                   QStringLiteral("submitted, listed and bad counts of a project"),
                                   &projectStats});

} // namespace
