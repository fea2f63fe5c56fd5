#include "TestCli.h"

#include <QFileInfo>
#include <QProcess>

namespace testfiles {

QString cliProgram()
{
    return QStringLiteral(QUORVANE_CLI_PROGRAM);
}

CliRun runProgram(const QString &program, const QStringList &args,
                  const QProcessEnvironment &environment, int timeoutMs)
{
    CliRun run;
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, args);
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        run.err = QFileInfo(program).fileName() + QStringLiteral(" did not finish in time");
        return run;
    }
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

CliRun runCli(const QStringList &args, int timeoutMs)
{
    const QString program = cliProgram();
    if (!QFileInfo::exists(program)) {
        CliRun run;
        run.err = QStringLiteral("quorvane-cli is not built: ") + program;
        return run;
    }
    return runProgram(program, args, QProcessEnvironment::systemEnvironment(), timeoutMs);
}

} // namespace testfiles
