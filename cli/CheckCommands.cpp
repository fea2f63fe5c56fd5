// "verify" and "health": the listing verification and the directory health check, one JSON
// object per directory on a line of its own, printed as each directory is done.
#include "CheckCommandOptions.h"
#include "CheckJson.h"
#include "CheckRun.h"
#include "CliCommand.h"
#include "DirectoryDatabase.h"
#include "ProjectStore.h"
#include "QuorvaneError.h"
#include "VerificationRecords.h"

#include <QEventLoop>
#include <QJsonDocument>

namespace {

// Must stand above the registrars: the objects of one source file are constructed in the order of
// their definition, and both registrars build their argument text from this string.
const QString limitsUsage =
    QStringLiteral("[--concurrency N] [--per-host N] [--timeout SECONDS] [--max-bytes N] "
                   "[--hosts FILE]");

// Compact JSON escapes line breaks inside strings, so an object never spans two lines. The flush
// lets a program reading through a pipe see each result at once.
void printLine(QTextStream &out, const QJsonObject &object)
{
    out << QJsonDocument(object).toJson(QJsonDocument::Compact) << '\n';
    out.flush();
}

void runToEnd(CheckRun &run)
{
    QEventLoop loop;
    QObject::connect(&run, &CheckRun::finished, &loop, &QEventLoop::quit);
    // Callers have already called start(), so a run that ended within it sent its finished signal
    // before the loop was connected; waiting for that signal would never end.
    if (!run.isFinished())
        loop.exec();
}

// Project, database and earlier results are loaded before the run starts, so a load that throws
// ends the command with status 1 and no result line printed. The results are gathered as they are
// printed because the records are updated in one go after the run.
int verify(const QStringList &args, QTextStream &out, QTextStream &err)
{
    CheckCommandLine line;
    QString error;
    if (!parseCheckCommandLine(args, {QStringLiteral("--listed")}, line, error) ||
        line.positional.size() != 2) {
        // The message is empty when the options were good but the number of plain arguments was
        // not; then the usage line alone is printed.
        if (!error.isEmpty())
            err << error << '\n';
        err << "usage: quorvane-cli verify PROJECT-FOLDER DBASE [--listed] " << limitsUsage << '\n';
        return kCliUsageError;
    }
    try {
        const QString folder = line.positional[0];
        ProjectData project;
        ProjectStore::loadProject(folder, project);
        RecordTable directories;
        DirectoryDatabase::loadForManager(directories, line.positional[1]);
        RecordTable kept;
        VerificationResults::load(kept, folder);

        ListingVerifier verifier(line.options, line.resolver);
        QList<VerifyResult> results;
        // Connected before start(), so that a result reported during that call is not lost.
        QObject::connect(&verifier, &ListingVerifier::checked, [&](const VerifyResult &result) {
            results.append(result);
            printLine(out, CheckJson::toJson(result));
        });
        verifier.start(
            CheckTargets::verifyTargets(project, directories, line.flags.contains(u"--listed")),
            CheckTargets::projectAddresses(project));
        runToEnd(verifier);
        VerificationRecords::keep(kept, results, folder);
        // Status 0 says that the run was carried out, not that the links were found; that is told
        // by the printed lines.
        return 0;
    } catch (const QuorvaneError &failure) {
        err << failure.message() << '\n';
        return 1;
    }
}

int health(const QStringList &args, QTextStream &out, QTextStream &err)
{
    CheckCommandLine line;
    QString error;
    if (!parseCheckCommandLine(args, {}, line, error) || line.positional.size() != 1) {
        if (!error.isEmpty())
            err << error << '\n';
        err << "usage: quorvane-cli health DBASE " << limitsUsage << '\n';
        return kCliUsageError;
    }
    try {
        RecordTable directories;
        DirectoryDatabase::loadForManager(directories, line.positional[0]);
        HealthChecker checker(line.options, line.resolver);
        QObject::connect(&checker, &HealthChecker::checked, [&](const HealthResult &result) {
            printLine(out, CheckJson::toJson(result));
        });
        checker.start(CheckTargets::healthTargets(directories));
        runToEnd(checker);
        // With 12 directories one server that answered is enough for status 0, and none gives 1. A
        // run without targets has a total of 0 and passes, since it says nothing about the
        // network.
        if (checker.total() > 0 && !checker.serverAnswered()) {
            err << "no network: no directory's server answered, so none is called dead; "
                   "check the connection and run the check again\n";
            return 1;
        }
        return 0;
    } catch (const QuorvaneError &failure) {
        err << failure.message() << '\n';
        return 1;
    }
}

const CliRegistrar verifyRegistrar(
    {QStringLiteral("verify"), QStringLiteral("PROJECT-FOLDER DBASE [--listed] ") + limitsUsage,
     QStringLiteral("look for the project's link on each directory it was submitted to (with "
                    "--listed, listed in too); keeps the results in verification.xml"),
     &verify});

const CliRegistrar healthRegistrar({QStringLiteral("health"),
                                    QStringLiteral("DBASE ") + limitsUsage,
                                    QStringLiteral("probe each directory's submission page and "
                                                   "say whether the directory is alive; exits 1 "
                                                   "when no server answered (no network)"),
                                    &health});

} // namespace
