// "project stats": the statistics line of a project folder.
#include "CliCommand.h"
#include "ProjectStatistics.h"
#include "QuorvaneError.h"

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

const CliRegistrar statsRegistrar({QStringLiteral("project stats"), QStringLiteral("FOLDER"),
                                   QStringLiteral("submitted, listed and bad counts of a project"),
                                   &projectStats});

} // namespace
