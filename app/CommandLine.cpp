/*
 * Turns the command line into start options, and answers the options that end the program at once.
 * Both entry points register the start options through one helper and read them back through
 * another, so they can't disagree about them. One takes a ready argument list and reports failure
 * only by returning nothing; the other works on the raw arguments, prints, and returns an exit
 * code or -1 to go on.
 */
#include "CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

namespace {

// Registration and lookup share these names; isSet() finds an option only under a name that was
// added.
const QString selfTestName = QStringLiteral("self-test");
const QString internalName = QStringLiteral("internal");

// The options the window program knows besides --help and --version.
void addStartOptions(QCommandLineParser &parser)
{
    parser.addOption(QCommandLineOption(
        selfTestName,
        QStringLiteral("Start, load the welcome page, print its address and quit (status 0; 1 "
                       "when it did not load within a minute).")));
    parser.addOption(QCommandLineOption(
        internalName,
        QStringLiteral("Show the top panel with the address field and the INTERNAL button, which "
                       "opens the internal tools window: setup mode (teaching a directory's field "
                       "mapping by right-clicking its form), presets and the batch tools that "
                       "prepare dBase.xml.")));
}

StartOptions startOptionsFrom(const QCommandLineParser &parser)
{
    StartOptions options;
    options.selfTest = parser.isSet(selfTestName);
    options.internal = parser.isSet(internalName);
    return options;
}

} // namespace

std::optional<StartOptions> startOptionsOf(const QStringList &arguments)
{
    QCommandLineParser parser;
    addStartOptions(parser);
    // Help and version are not registered here, so "--help" yields nullopt like an unknown option;
    // plain words without a dash do not fail.
    if (!parser.parse(arguments))
        return std::nullopt;
    return startOptionsFrom(parser);
}

int answerCommandLine(int argc, char **argv, StartOptions &options)
{
    bool asksSomething = false;
    for (int i = 1; i < argc; ++i)
        asksSomething = asksSomething || argv[i][0] == '-';
    // With no dashed argument, no application object is built and options keeps the caller's
    // values.
    if (!asksSomething)
        return -1;
    // A core application parses without a display; it is gone before the window's starts.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quorvane"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUORVANE_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Quorvane: submit a web site to web directories, one queue of directory "
                       "pages at a time.\nThe window keeps dBase.xml, welcome.html and PROJECTS "
                       "in its program folder (quorvane-cli paths names it)."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    addStartOptions(parser);
    // parse() leaves printing and exiting to this function, whereas process() would end the
    // program itself. Errors come first: "--help --bogus" returns 2 without the help text.
    if (!parser.parse(app.arguments())) {
        std::fprintf(stderr, "quorvane: %s\n", qPrintable(parser.errorText()));
        return 2;
    }
    if (parser.isSet(help)) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }
    if (parser.isSet(version)) {
        std::printf("quorvane %s\n", QUORVANE_VERSION);
        return 0;
    }
    options = startOptionsFrom(parser);
    return -1;
}
