#pragma once
// The application object. Failures never travel through it: every handler a signal runs turns
// a QuorvaneError into the standard error box itself (StandardErrorBox.h).
#include <QApplication>

class QuorvaneApplication : public QApplication
{
public:
    QuorvaneApplication(int &argc, char **argv);
};
