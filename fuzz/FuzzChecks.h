#pragma once
// What the targets do when a property breaks: say what broke and abort, which libFuzzer
// records as a crash together with the input that caused it.
#include <QString>
#include <cstdio>
#include <cstdlib>

namespace fuzzchecks {

[[noreturn]] inline void fail(const char *what, const QString &detail = QString())
{
    std::fprintf(stderr, "property broken: %s %s\n", what, qPrintable(detail));
    std::abort();
}

inline void require(bool holds, const char *what, const QString &detail = QString())
{
    if (!holds)
        fail(what, detail);
}

} // namespace fuzzchecks
