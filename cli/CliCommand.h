#pragma once
// The command registry of quorvane-cli. A command is one file that registers itself:
//
//     static const CliRegistrar registrar({QStringLiteral("packet info"),
//                                          QStringLiteral("FILE"),
//                                          QStringLiteral("columns and row count of a packet"),
//                                          &packetInfo});
//
// main() picks the command whose words start the argument list and passes it the remaining
// arguments. A command writes to `out`/`err` and returns the exit status.
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>

using CliHandler = std::function<int(const QStringList &args, QTextStream &out, QTextStream &err)>;

struct CliCommand
{
    QString name;      // one or more words, e.g. "packet info"
    QString arguments; // shown in the usage text, e.g. "IN OUT"
    QString summary;
    CliHandler run;
};

class CliRegistry
{
public:
    static void add(const CliCommand &command);
    static const QList<CliCommand> &commands();
    // The command whose words match the start of `args` (longest name first), or nullptr.
    // `wordsUsed` receives how many arguments the name took.
    static const CliCommand *find(const QStringList &args, int *wordsUsed);
    static void printUsage(QTextStream &stream);
    // One command's line and summary, and the exit codes.
    static void printHelp(const CliCommand &command, QTextStream &stream);
};

struct CliRegistrar
{
    explicit CliRegistrar(const CliCommand &command) { CliRegistry::add(command); }
};

// Exit status of a command whose arguments do not fit.
constexpr int kCliUsageError = 2;
