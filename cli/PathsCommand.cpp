// "paths": the program folder this copy uses and the files in it, by the same rule as the
// window (the executable's folder, or the user's data folder for an installed copy).
#include "CliCommand.h"
#include "ProgramFolder.h"

namespace {

int paths(const QStringList &args, QTextStream &out, QTextStream &err)
{
    if (!args.isEmpty()) {
        err << "usage: quorvane-cli paths\n";
        return kCliUsageError;
    }
    const ProgramFolder::Choice choice = ProgramFolder::forThisProgram();
    if (!choice.error.isEmpty()) {
        err << choice.error << '\n';
        return 1;
    }
    out << "program folder: " << choice.folder << '\n'
        << "kind: " << (choice.besideExecutable ? "beside the executable" : "user data folder")
        << '\n'
        << "directory database: " << choice.folder << "dBase.xml\n"
        << "welcome page: " << choice.folder << "welcome.html\n"
        << "projects: " << choice.folder << "PROJECTS\n";
    for (const QString &file : choice.seeded)
        out << "seeded: " << file << '\n';
    // A folder that lacks its files is no usable program folder, whatever the lines above say.
    for (const QString &problem : choice.missing)
        err << problem << '\n';
    return choice.missing.isEmpty() ? 0 : 1;
}

const CliRegistrar pathsRegistrar({QStringLiteral("paths"), QString(),
                                   QStringLiteral("Print the program folder this copy uses "
                                                  "(its dBase.xml, welcome page and projects)"),
                                   &paths});

} // namespace
