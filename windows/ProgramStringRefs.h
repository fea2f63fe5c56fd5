#pragma once
// The program-wide folder and project strings as the secondary windows reach them. The main
// window owns the strings and hands out their addresses, so every window reads and writes the
// one current value (a window never keeps a copy of its own).
#include <QString>
#include <functional>

struct ProgramStringRefs
{
    const QString *projectsFolder = nullptr; // "PROJECTS" beside the executable, no separator
    const QString *programFolder = nullptr;  // the executable's folder, ending in "/"
    QString *projectFolder = nullptr;        // open project's folder ending in "/"; empty: none
    QString *projectName = nullptr;          // open project's name as typed
};

// Opens the project named by the current project folder and name: the main window loads the
// project into the settings window, refreshes its values, loads the database and shows its
// side panel. Windows that open a project set the two strings first and then call this.
using OpenProjectFunction =
    std::function<void(const QString &projectFolder, const QString &projectName)>;
