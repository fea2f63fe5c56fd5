#pragma once
// The window program's command line: --help and --version (and any option the parser learns).
// They are answered before the window's application starts, so that they work without a
// display.
#include <QStringList>
#include <optional>

struct StartOptions
{
    // Start, load the welcome page, print its address and quit: shows that a copy (an
    // installed one, say) starts and finds its program folder.
    bool selfTest = false;
    // Show the top panel with the "INTERNAL" button, which opens the internal tools window.
    bool internal = false;
};

// The start options of a command line (its first argument is the program), or none when it holds
// an option the program does not know. Needs no application object.
std::optional<StartOptions> startOptionsOf(const QStringList &arguments);

// Answers --help, --version and unknown options, then returns the exit code; returns -1 when
// the program should start, with the options it was given.
int answerCommandLine(int argc, char **argv, StartOptions &options);
