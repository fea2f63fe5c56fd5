/*
 * Holds the program's commands in one list, which registrar objects at namespace scope fill before
 * main() runs; lookup and help texts both read it. A pointer returned by the lookup points into
 * that list, so it holds only while no further command is added.
 */
#include "CliCommand.h"

namespace {

// A static inside the function is built at its first use. Registrars in different source files are
// constructed in no fixed order, so a list at namespace scope might not exist yet when one
// appends.
QList<CliCommand> &registry()
{
    static QList<CliCommand> commands;
    return commands;
}

} // namespace

void CliRegistry::add(const CliCommand &command)
{
    registry().append(command);
}

const QList<CliCommand> &CliRegistry::commands()
{
    return registry();
}

const CliCommand *CliRegistry::find(const QStringList &args, int *wordsUsed)
{
    const CliCommand *best = nullptr;
    int bestWords = 0;
    for (const CliCommand &command : registry()) {
        const QStringList words = command.name.split(u' ', Qt::SkipEmptyParts);
        // Only a longer name replaces the best so far: for "db info a.xml", "db info" with 2 words
        // would beat a command "db" with 1.
        if (words.size() <= bestWords || words.size() > args.size())
            continue;
        if (args.mid(0, words.size()) == words) {
            best = &command;
            bestWords = int(words.size());
        }
    }
    if (wordsUsed)
        *wordsUsed = bestWords;
    return best;
}

namespace {

const char exitCodes[] = "exit codes: 0 done, 1 refused input (with a message), 2 usage\n";

} // namespace

void CliRegistry::printHelp(const CliCommand &command, QTextStream &stream)
{
    stream << "usage: quorvane-cli " << command.name;
    if (!command.arguments.isEmpty())
        stream << ' ' << command.arguments;
    stream << "\n\n" << command.summary << "\n\n" << exitCodes;
}

void CliRegistry::printUsage(QTextStream &stream)
{
    stream << "usage: quorvane-cli COMMAND [ARGUMENTS]\n"
              "       quorvane-cli help COMMAND | --help | --version\n\ncommands:\n";
    QList<CliCommand> sorted = registry();
    std::sort(sorted.begin(), sorted.end(),
              [](const CliCommand &a, const CliCommand &b) { return a.name < b.name; });
    for (const CliCommand &command : sorted) {
        stream << "  " << command.name;
        if (!command.arguments.isEmpty())
            stream << ' ' << command.arguments;
        stream << "\n      " << command.summary << '\n';
    }
    stream << '\n' << exitCodes;
}
