#pragma once
// Tfrm_progressbar: the small progress tool window: one progress bar and a caption set by the
// caller (default "Loading Project..."), shown without blocking and centred on the window that owns
// it. Used by the project load, the queue's exclusion and the database manager.
#include "ProjectStore.h"

#include <QDialog>

class QProgressBar;

class Tfrm_progressbar : public QDialog
{
public:
    explicit Tfrm_progressbar(QWidget *parent = nullptr);

    QProgressBar *ProgressBar1() const { return m_bar; }

    // Shows the window (not modal) with the caption and the range 0 to maximum, position 0.
    void begin(const QString &caption, int maximum);
    void setPosition(int position);
    void stepIt();
    void finish();

    // A progress callback that drives this window (for the store's long operations).
    ProjectProgress progress();

private:
    void centreOnParent();

    QProgressBar *m_bar;
};
