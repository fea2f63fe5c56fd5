#pragma once
// Runs the built quorvane-cli as a child process, as a user would from a shell.
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace testfiles {

struct CliRun
{
    int status = -1; // exit status; -1 when it crashed, did not finish or is not built
    QString out;
    QString err;
};

CliRun runCli(const QStringList &args, int timeoutMs = 30000);
// Runs any program with that environment and waits for it.
CliRun runProgram(const QString &program, const QStringList &args,
                  const QProcessEnvironment &environment, int timeoutMs = 30000);

// The built quorvane-cli, for a test that starts it its own way (through a shell, from a
// folder of its own, or several runs at once).
QString cliProgram();

} // namespace testfiles
