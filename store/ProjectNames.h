#pragma once
// Which typed project names can become a project folder that the program can list and open
// again, on every system the program runs on (the rules of the strictest one, Windows, hold for
// all: a project folder may be copied from one to another).
#include <QString>

namespace ProjectNames {

// Why `name` cannot be a project folder's name, as a message for the user; empty when it can.
// Refused: names of dots and spaces only ("...", ".. "), a name that starts with a dot (a hidden
// folder, left out of the project list), a name that ends in a dot or a space (Windows drops
// them and would open another folder), control characters and line breaks, the separators "/"
// and "\", and the device names of Windows (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9,
// also with an extension). Blank names and names that exist already are the caller's checks.
QString problemWith(const QString &name);

} // namespace ProjectNames
