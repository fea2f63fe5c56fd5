#pragma once
// The one way a window opens a project: it becomes the program's open project (folder and
// name), then the main window's opening runs, or, without one, the settings window's load.
#include "ProgramStringRefs.h"

class TProject;

void openProjectAs(const ProgramStringRefs &strings, const OpenProjectFunction &open,
                   TProject *settings, const QString &folder, const QString &name);
