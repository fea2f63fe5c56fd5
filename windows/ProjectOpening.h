#pragma once
// The one way a window opens a project: through the main window's opening when it gave one
// (the project, its Site Info values, the database and the side panel), else by loading the
// project into the program state. Either way a project that fails to open leaves the one that
// was open (or none) as it was.
#include <QString>
#include <functional>

class ProgramState;

// Opens the project in `folder` under `name`; false when it did not open.
using OpenProjectFunction =
    std::function<bool(const QString &projectFolder, const QString &projectName)>;

// Throws QuorvaneError when the project's files cannot be read and no opener is set.
void openProjectAs(ProgramState &state, const OpenProjectFunction &open, const QString &folder,
                   const QString &name);
