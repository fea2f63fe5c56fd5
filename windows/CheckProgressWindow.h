#pragma once
// The progress window of a check run: how many directories are done, and Cancel. It shows
// without blocking; the run goes on in the event loop and the window closes when it ends.
#include <QDialog>

class CheckRun;
class QLabel;
class QProgressBar;
class QPushButton;

class TCheckProgress : public QDialog
{
    Q_OBJECT
public:
    TCheckProgress(const QString &caption, QWidget *parent = nullptr);

    // Follows `run` until it ends; Cancel cancels it.
    void watch(CheckRun *run);

    QProgressBar *bar = nullptr;
    QLabel *countLabel = nullptr;
    QPushButton *btnCancel = nullptr;
};
