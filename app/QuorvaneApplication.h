#pragma once
// The application object. It is the one place where a failure that no handler caught becomes
// the standard error box; the program then goes on with the next event.
#include <QApplication>

class QuorvaneApplication : public QApplication
{
public:
    QuorvaneApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};

// The standard error box: the failure's message and one OK button.
void showStandardErrorBox(const QString &message);
