// "discover": from a list of directory home pages to rows of the directory database. One JSON
// object per address on a line of its own as each address ends; the rows found are merged into
// the database (only empty cells of known directories, never a taught mapping) and saved at
// the end, unless --dry-run.
#include "CheckCommandOptions.h"
#include "CliCommand.h"

#ifdef QUORVANE_CLI_WITH_BROWSER
#include "DirectoryDatabase.h"
#include "DirectoryDatabaseUpdates.h"
#include "DirectoryDiscovery.h"
#include "DiscoveryMerge.h"
#include "EngineProxy.h"
#include "QuorvaneError.h"
#include "ResolvingProxy.h"
#include "TextEncoding.h"

#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTimer>
#include <cstdio>
#endif

#ifdef QUORVANE_CLI_WITH_BROWSER
namespace {

const QString usage = QStringLiteral("DBASE LIST [--concurrency N] [--timeout SECONDS] "
                                     "[--hosts FILE] [--dry-run]");

// The addresses of the list, one a line; blank lines and "#" comments are left out.
QStringList readAddresses(const QString &list)
{
    QFile file;
    const bool opened = list == QLatin1String("-")
                            ? file.open(stdin, QIODevice::ReadOnly)
                            : (file.setFileName(list), file.open(QIODevice::ReadOnly));
    if (!opened)
        throw QuorvaneError(
            QStringLiteral("Cannot open file \"%1\". %2").arg(list, file.errorString()));
    QStringList addresses;
    const QString text = textencoding::decodeText(file.readAll());
    for (const QString &line : text.split(QRegularExpression(QStringLiteral("[\r\n]+")))) {
        const QString address = line.trimmed();
        if (!address.isEmpty() && !address.startsWith(u'#'))
            addresses.append(address);
    }
    return addresses;
}

int discover(const QStringList &args, QTextStream &out, QTextStream &err)
{
    CheckCommandLine line;
    QString error;
    if (!parseCheckCommandLine(args, {QStringLiteral("--dry-run")}, line, error) ||
        line.positional.size() != 2) {
        if (!error.isEmpty())
            err << error << '\n';
        err << "usage: quorvane-cli discover " << usage << '\n';
        return kCliUsageError;
    }
    const bool dryRun = line.flags.contains(QStringLiteral("--dry-run"));
    const QString dbase = line.positional[0];
    try {
        RecordTable directories;
        DirectoryDatabase::loadForManager(directories, dbase); // refuses a broken file first
        const QStringList addresses = readAddresses(line.positional[1]);

        // With a hosts file the hidden browsers resolve names by it too, through a proxy of
        // ours; the engine starts with the first page, below.
        ResolvingProxy proxy(line.resolver);
        if (dynamic_cast<const HostMapResolver *>(line.resolver.get())) {
            if (!proxy.listen())
                throw QuorvaneError(QStringLiteral("No loopback port for the browser's proxy"));
            EngineProxy::routeThroughLoopbackPort(proxy.port());
        }
        DiscoveryOptions options;
        options.fetching = line.options;
        DirectoryDiscovery discovery(options, line.resolver);
        QList<DiscoveredDirectory> rows;
        QObject::connect(&discovery, &DirectoryDiscovery::discovered,
                         [&](const DiscoveryResult &result) {
                             out << QJsonDocument(DiscoveryResults::toJson(result))
                                        .toJson(QJsonDocument::Compact)
                                 << '\n';
                             out.flush();
                             if (!result.row.url.isEmpty())
                                 rows.append(result.row);
                         });
        // Each address ends within its own limits; should the run stall all the same (no
        // address ending for several page time-outs), it is cancelled rather than waited for.
        QEventLoop loop;
        bool stalled = false;
        QTimer stallGuard;
        stallGuard.setSingleShot(true);
        stallGuard.setInterval(4 * options.fetching.timeoutMs + 30000);
        QObject::connect(&stallGuard, &QTimer::timeout, [&] {
            stalled = true;
            discovery.cancel();
        });
        QObject::connect(&discovery, &DirectoryDiscovery::progress, &stallGuard,
                         qOverload<>(&QTimer::start));
        QObject::connect(&discovery, &DirectoryDiscovery::finished, &loop, &QEventLoop::quit);
        discovery.start(addresses);
        stallGuard.start();
        if (!discovery.isFinished())
            loop.exec();
        if (stalled)
            throw QuorvaneError(QStringLiteral("Discovery stopped: no address ended within %1 s; "
                                               "nothing was saved.")
                                    .arg(stallGuard.interval() / 1000));

        if (dryRun || rows.isEmpty())
            return 0;
        int added = 0;
        int updated = 0;
        DirectoryDatabase::updateFile(dbase, directories, [&](RecordTable &onDisk) {
            added = updated = 0;
            for (const DiscoveredDirectory &row : std::as_const(rows)) {
                const DiscoveryMerge::Merged merged = DiscoveryMerge::merge(onDisk, row);
                added += merged.added ? 1 : 0;
                updated += !merged.added && !merged.filled.isEmpty() ? 1 : 0;
            }
        });
        err << "discover: " << added << " directories added, " << updated << " updated in \""
            << dbase << "\"\n";
        return 0;
    } catch (const QuorvaneError &failure) {
        err << failure.message() << '\n';
        return 1;
    }
}

const CliRegistrar discoverRegistrar(
    {QStringLiteral("discover"), usage,
     QStringLiteral("find the submission page, field mapping and flags of each directory home "
                    "page of LIST (a file, or - for standard input), one JSON line per address; "
                    "fills the database's empty cells unless --dry-run"),
     &discover});

} // namespace
#endif
