#pragma once
// The options "verify" and "health" share: limits of the run and where names resolve.
#include "CheckOptions.h"
#include "NameResolver.h"

#include <QStringList>
#include <memory>

struct CheckCommandLine
{
    QStringList positional;
    QStringList flags; // switches given without a value, e.g. "--listed"
    CheckOptions options;
    std::shared_ptr<const NameResolver> resolver;
};

// Takes --concurrency N and --per-host N (1 to 100), --timeout SECONDS (0.001 to 3600),
// --max-bytes N (1 to 256 MiB), --hosts FILE (only the names of that hosts file resolve) and
// the switches in `knownFlags`. On a bad argument, a value out of its range included, returns
// false and sets `error`.
bool parseCheckCommandLine(const QStringList &args, const QStringList &knownFlags,
                           CheckCommandLine &line, QString &error);
