#include "TestCli.h"

#include <QFileInfo>
#include <QProcess>

namespace testfiles {

QString cliProgram()
{
    return QStringLiteral(QUORVANE_CLI_PROGRAM);
}

CliRun runCli(const QStringList &args, int timeoutMs)
{
    const QString program = cliProgram();
    CliRun run;
    if (!QFileInfo::exists(program)) {
        run.err = QStringLiteral("quorvane-cli is not built: ") + program;
        return run;
    }
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        run.err = QStringLiteral("quorvane-cli did not finish in time");
        return run;
    }
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

} // namespace testfiles
