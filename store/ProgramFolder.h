#pragma once
// Where the program keeps dBase.xml, welcome.html and PROJECTS. A copy that may write beside
// its executable (the build tree, an unpacked portable copy) keeps them there. An installed copy
// (its folder not writable, or laid out as installed: the shipped data in ../share/quorvane)
// keeps them in the user's data folder, created and seeded on first start with the shipped
// files; a shipped file never replaces one the user has. The window and quorvane-cli use this
// one rule.
#include <QString>
#include <QStringList>

namespace ProgramFolder {

struct Choice
{
    QString folder; // ends in "/"
    bool besideExecutable = false;
    QStringList seeded; // the shipped files copied in by this call
    QString error;      // why the user's data folder could not be made; empty when fine
    // One message per shipped file the folder lacks after this call: nothing to seed it from,
    // a copy that failed, or a file missing beside the executable. Empty when all are there.
    QStringList missing;
};

// The shipped data of an installed copy: <executable folder>/../share/quorvane.
QString shippedDataFolder(const QString &executableFolder);

// The rule itself, for the given folders (tests pass their own).
Choice choose(const QString &executableFolder, const QString &userDataFolder);

// The rule for this process: the user's data folder is <generic data location>/Quorvane
// (the window's application data folder).
Choice forThisProgram();

} // namespace ProgramFolder
