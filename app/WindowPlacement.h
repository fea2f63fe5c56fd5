#pragma once
// The main window's place on the screen and its splitter's position, kept between runs in the
// program folder's "window.ini" (so every copy and every test folder keeps its own).
#include <QString>

class QMainWindow;
class QSplitter;

namespace WindowPlacement {

// Restores what the last run saved; false when nothing was saved (the window then starts with
// its own sizes).
bool restore(QMainWindow &window, QSplitter &splitter, const QString &programFolder);
void save(const QMainWindow &window, const QSplitter &splitter, const QString &programFolder);

} // namespace WindowPlacement
