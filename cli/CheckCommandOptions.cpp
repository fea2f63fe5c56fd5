#include "CheckCommandOptions.h"

#include <QFile>

namespace {

bool positiveNumber(const QString &text, double *value)
{
    bool ok = false;
    *value = text.toDouble(&ok);
    return ok && *value > 0;
}

} // namespace

bool parseCheckCommandLine(const QStringList &args, const QStringList &knownFlags,
                           CheckCommandLine &line, QString &error)
{
    line.resolver = std::make_shared<SystemNameResolver>();
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        if (!arg.startsWith(QLatin1String("--"))) {
            line.positional.append(arg);
            continue;
        }
        if (knownFlags.contains(arg)) {
            line.flags.append(arg);
            continue;
        }
        if (i + 1 >= args.size()) {
            error = arg + QStringLiteral(" needs a value");
            return false;
        }
        const QString value = args[++i];
        double number = 0;
        if (arg == u"--hosts") {
            QFile file(value);
            if (!file.open(QIODevice::ReadOnly)) {
                error = QStringLiteral("cannot read %1").arg(value);
                return false;
            }
            auto hosts = std::make_shared<HostMapResolver>();
            if (!hosts->readHostsFile(file.readAll(), &error))
                return false;
            line.resolver = hosts;
        } else if (!positiveNumber(value, &number)) {
            error = arg + QStringLiteral(" needs a positive number");
            return false;
        } else if (arg == u"--concurrency") {
            line.options.concurrency = int(number);
        } else if (arg == u"--per-host") {
            line.options.perHost = int(number);
        } else if (arg == u"--timeout") {
            line.options.timeoutMs = std::max(1, int(number * 1000));
        } else if (arg == u"--max-bytes") {
            line.options.maxBytes = qint64(number);
        } else {
            error = QStringLiteral("unknown option ") + arg;
            return false;
        }
    }
    return true;
}
