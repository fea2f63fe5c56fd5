/*
 * Turns the arguments of a checking command into limits, a name resolver, switches and plain
 * arguments in one pass from left to right. A number is checked against its range before it is
 * stored, and the first bad argument ends the pass with a message, which leaves the result filled
 * only up to that point. When a limit is given twice, the later value wins.
 */
#include "CheckCommandOptions.h"

#include "AtomicFile.h"
#include "QuorvaneError.h"

#include <cmath>

namespace {

// The ranges the limits take: wider ones would only overflow the limit's type, hold a
// connection manager per slot for millions of slots, or let one page fill the memory.
constexpr qint64 kMostAtOnce = 100;
constexpr double kLeastTimeoutSeconds = 0.001;
constexpr double kMostTimeoutSeconds = 3600;
constexpr qint64 kMostBytes = 256 * 1024 * 1024;

// A whole number in [least, most] written in plain digits ("8", not "8.0" or "8e0").
bool wholeNumber(const QString &text, qint64 least, qint64 most, qint64 *value)
{
    // Text that is no number, or one too large for 64 bits, clears ok. The value is overwritten
    // even then, so it counts only when true is returned.
    bool ok = false;
    *value = text.trimmed().toLongLong(&ok);
    return ok && *value >= least && *value <= most;
}

bool seconds(const QString &text, double *value)
{
    bool ok = false;
    *value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(*value) && *value >= kLeastTimeoutSeconds &&
           *value <= kMostTimeoutSeconds;
}

} // namespace

bool parseCheckCommandLine(const QStringList &args, const QStringList &knownFlags,
                           CheckCommandLine &line, QString &error)
{
    // Stays in place unless --hosts replaces it below.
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
        // Tested before the value is looked for, so a misspelled last option is reported as
        // unknown and not as lacking a value.
        if (arg != u"--hosts" && arg != u"--concurrency" && arg != u"--per-host" &&
            arg != u"--timeout" && arg != u"--max-bytes") {
            error = QStringLiteral("unknown option ") + arg;
            return false;
        }
        if (i + 1 >= args.size()) {
            error = arg + QStringLiteral(" needs a value");
            return false;
        }
        // The increment consumes the next word whatever it looks like: in "--timeout --hosts" the
        // second word is refused as a number of seconds, not read as an option.
        const QString value = args[++i];
        qint64 whole = 0;
        double number = 0;
        if (arg == u"--hosts") {
            // Like every file the user names: a regular file only, never a device or a pipe.
            QByteArray text;
            try {
                text = atomicfile::readWholeFile(value);
            } catch (const QuorvaneError &failure) {
                error = failure.message();
                return false;
            }
            auto hosts = std::make_shared<HostMapResolver>();
            if (!hosts->readHostsFile(text, &error))
                return false;
            line.resolver = hosts;
        } else if (arg == u"--timeout") {
            if (!seconds(value, &number)) {
                // The user's text is put in last, so a "%1" inside it is not taken for a
                // placeholder.
                error = QStringLiteral("--timeout needs a number of seconds from %1 to %2, not %3")
                            .arg(kLeastTimeoutSeconds)
                            .arg(kMostTimeoutSeconds)
                            .arg(value);
                return false;
            }
            // 2.5 becomes 2500 ms and 0.0014 becomes 1; the largest value, 3600, gives 3600000,
            // which fits an int.
            line.options.timeoutMs = std::max(1, int(std::lround(number * 1000)));
        } else if (arg == u"--max-bytes") {
            if (!wholeNumber(value, 1, kMostBytes, &whole)) {
                error = QStringLiteral("--max-bytes needs a whole number from 1 to %1, not %2")
                            .arg(kMostBytes)
                            .arg(value);
                return false;
            }
            line.options.maxBytes = whole;
        } else {
            if (!wholeNumber(value, 1, kMostAtOnce, &whole)) {
                error = arg + QStringLiteral(" needs a whole number from 1 to %1, not %2")
                                  .arg(kMostAtOnce)
                                  .arg(value);
                return false;
            }
            (arg == u"--concurrency" ? line.options.concurrency : line.options.perHost) =
                int(whole);
        }
    }
    return true;
}
