/*
 * Builds a small dialog and ties it to one check run: the run's progress moves the bar and the
 * count, its end closes the dialog, and Cancel goes back to the run.
 */
#include "CheckProgressWindow.h"

#include "CheckRun.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TCheckProgress::TCheckProgress(const QString &caption, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(caption);
    setModal(false);
    bar = new QProgressBar(this);
    countLabel = new QLabel(this);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setAutoDefault(false);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(countLabel);
    layout->addWidget(bar);
    layout->addWidget(btnCancel, 0, Qt::AlignRight);
    resize(360, 110);
}

void TCheckProgress::watch(CheckRun *run)
{
    const auto show = [this](int done, int total) {
        // A range of 0 to 0 would turn the bar into a busy indicator, so an empty run gets 0 to 1.
        bar->setRange(0, std::max(total, 1));
        bar->setValue(done);
        countLabel->setText(QStringLiteral("%1 of %2 directories checked").arg(done).arg(total));
    };
    show(run->doneCount(), run->total());
    connect(run, &CheckRun::progress, this, show);
    // Closing a visible dialog rejects it, so cancel() is also called on a run that has just
    // finished.
    connect(run, &CheckRun::finished, this, &QDialog::close);
    connect(btnCancel, &QPushButton::clicked, run, &CheckRun::cancel);
    // Closing the window by its title bar cancels too.
    connect(this, &QDialog::rejected, run, &CheckRun::cancel);
    QDialog::show();
}
