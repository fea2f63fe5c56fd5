// quorvane-cli: headless tools over the program's stored data.
#include "CliCommand.h"
#include "File_Tools.h"
#include "HeadlessPage.h"

#include <QCoreApplication>
#include <cstdio>
#include <memory>

namespace {

// The arguments after the program's name. On Unix they are the file system's bytes, and most
// name files: they are decoded so that a name that is not UTF-8 still names its own file
// (QCoreApplication::arguments() would turn such a byte into U+FFFD, another file's name).
// Windows hands the program its arguments as text already.
QStringList commandArguments(const QCoreApplication &app, int argc, char **argv)
{
#ifdef Q_OS_UNIX
    Q_UNUSED(app);
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << File_Tools::fileNameFromNative(QByteArray(argv[i]));
    return args;
#else
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    return app.arguments().mid(1);
#endif
}

} // namespace

int main(int argc, char **argv)
{
    const std::unique_ptr<QCoreApplication> app = createCliApplication(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    // The application has taken out the options it handles itself (-platform and the like).
    const QStringList args = commandArguments(*app, argc, argv);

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
