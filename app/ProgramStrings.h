#pragma once
// The program-wide folder and project strings. Every window reads and writes them directly.
#include <QString>

extern QString ProgramFolder;  // the executable's folder, always ending in "/"
extern QString ProjectsFolder; // ProgramFolder + "PROJECTS", no trailing separator
extern QString ProjectFolder;  // the open project's folder with a trailing "/"; empty: none open
extern QString ProjectName;    // name of the open project; Close Project leaves it as it is
extern QString CurrentDirURL;  // the directory about to be opened in a tab (its tab caption)
extern QString CurrentOpenURL; // the address to load for it

// The folder the program runs from: the executable's folder unless a test chose another one.
QString programFolderOfExecutable();

// Tests run the real window inside a temporary program folder; call before the window exists.
void setProgramFolderForTests(const QString &folder);

// Empties all six strings (the program does so when it ends).
void clearProgramStrings();
