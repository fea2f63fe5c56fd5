// quorvane-cli: headless tools over the program's stored data.
#include "CliCommand.h"
#include "HeadlessPage.h"

#include <QCoreApplication>
#include <cstdio>
#include <memory>

int main(int argc, char **argv)
{
    const std::unique_ptr<QCoreApplication> app = createCliApplication(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app->arguments().mid(1);

    if (args.size() == 1 && (args[0] == u"--help" || args[0] == u"help")) {
        CliRegistry::printUsage(out);
        return 0;
    }
    if (args.size() == 1 && args[0] == u"--version") {
        out << "quorvane-cli " << QUORVANE_VERSION << '\n';
        return 0;
    }
    if (args.size() > 1 && args[0] == u"help") {
        int words = 0;
        const CliCommand *command = CliRegistry::find(args.mid(1), &words);
        if (!command || words != args.size() - 1) {
            err << "quorvane-cli: no command " << args.mid(1).join(u' ') << "\n\n";
            CliRegistry::printUsage(err);
            return kCliUsageError;
        }
        CliRegistry::printHelp(*command, out);
        return 0;
    }
    int wordsUsed = 0;
    const CliCommand *command = CliRegistry::find(args, &wordsUsed);
    if (!command) {
        if (!args.isEmpty())
            err << "quorvane-cli: unknown command: " << args.join(u' ') << "\n\n";
        CliRegistry::printUsage(err);
        return kCliUsageError;
    }
    const int status = command->run(args.mid(wordsUsed), out, err);
    out.flush();
    err.flush();
    return status;
}
