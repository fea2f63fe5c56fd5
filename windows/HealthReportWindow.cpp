/*
 * Lists health results with a check box each and lets the user mark the checked ones once. The
 * constructor fills the table, counting the dead as it goes, and builds the summary from that
 * count. Each check change runs updateMarkButton(), which reads the boxes again through
 * chosenDirectories() for the number on the button. Once markBad has returned, m_marked ends the
 * marking: the boxes are frozen and the button stays disabled.
 */
#include "HealthReportWindow.h"

#include "AddressColumns.h"
#include "StandardErrorBox.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QString summaryOf(const QList<HealthResult> &results, bool cancelled, qsizetype dead)
{
    const auto count = [&](HealthState state) {
        return std::count_if(results.begin(), results.end(),
                             [state](const HealthResult &r) { return r.state == state; });
    };
    // The second marker becomes empty after a full run; a cancelled one with 12 results and 3 dead
    // reads "12 directories checked before the check was cancelled, 3 dead."
    QString text =
        QStringLiteral("%1 directories checked%2, %3 dead.")
            .arg(results.size())
            .arg(cancelled ? QStringLiteral(" before the check was cancelled") : QString())
            .arg(dead);
    // Both states are added into one number; at zero the sentence is left out.
    if (const auto later = count(HealthState::TryLater) + count(HealthState::Timeout))
        text += QStringLiteral(" %1 to try again later.").arg(later);
    if (count(HealthState::NoNetwork) > 0)
        text += QStringLiteral(" No server answered: the network looks down, so the directories "
                               "that could not be reached are not called dead.");
    return text;
}

} // namespace

THealthReport::THealthReport(const QList<HealthResult> &results, bool cancelled,
                             std::function<void(const QStringList &)> markBad, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Directory Health"));
    resize(760, 480);
    table = new QTableWidget(int(results.size()), 4, this);
    table->setHorizontalHeaderLabels({QStringLiteral("Directory"), QStringLiteral("State"),
                                      QStringLiteral("HTTP"), QStringLiteral("Details")});
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->horizontalHeader()->setStretchLastSection(true);
    AddressColumns::showAddresses(table);
    qsizetype deadCount = 0;
    for (int row = 0; row < results.size(); ++row) {
        const HealthResult &r = results[row];
        const bool dead = CheckResults::isDead(r.state);
        auto *directory = new QTableWidgetItem(r.directoryUrl);
        directory->setFlags(directory->flags() | Qt::ItemIsUserCheckable);
        directory->setCheckState(dead ? Qt::Checked : Qt::Unchecked);
        table->setItem(row, 0, directory);
        table->setItem(row, 1, new QTableWidgetItem(CheckResults::stateName(r.state)));
        // A status of 0 is shown as an empty cell, not as a number.
        table->setItem(
            row, 2, new QTableWidgetItem(r.httpStatus ? QString::number(r.httpStatus) : QString()));
        table->setItem(row, 3, new QTableWidgetItem(r.reason));
        // true adds 1, so the summary counts the same rows that start checked.
        deadCount += dead;
    }
    table->resizeColumnToContents(0);

    summary = new QLabel(summaryOf(results, cancelled, deadCount), this);
    summary->setWordWrap(true);
    btnMarkBad = new QPushButton(this);
    btnClose = new QPushButton(QStringLiteral("Close"), this);
    // Push buttons in a dialog are auto-default unless told otherwise; without this, Enter could
    // press the mark button.
    for (QPushButton *b : {btnMarkBad, btnClose})
        b->setAutoDefault(false);
    auto *bar = new QHBoxLayout;
    bar->addWidget(summary, 1);
    bar->addWidget(btnMarkBad);
    bar->addWidget(btnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(table, 1);
    layout->addLayout(bar);
    updateMarkButton();

    connect(table, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (item->column() == 0)
            updateMarkButton();
    });
    connect(btnMarkBad, &QPushButton::clicked, this, guarded([this, markBad] {
                // If markBad throws, the lines below are skipped: the boxes can still be changed
                // and the button can be used again.
                markBad(chosenDirectories());
                // Marked once; the boxes now show what was marked.
                m_marked = true;
                for (int row = 0; row < table->rowCount(); ++row) {
                    QTableWidgetItem *item = table->item(row, 0);
                    // Takes away the user's click but keeps the check state on view. Each
                    // setFlags() raises itemChanged and so updateMarkButton(); as m_marked is
                    // already set, the button stays disabled throughout.
                    item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
                }
                updateMarkButton();
            }));
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
}

QStringList THealthReport::chosenDirectories() const
{
    QStringList chosen;
    for (int row = 0; row < table->rowCount(); ++row) {
        // The address is taken back from the cell's text, so that cell must hold the plain address
        // and nothing added for display.
        if (table->item(row, 0)->checkState() == Qt::Checked)
            chosen.append(table->item(row, 0)->text());
    }
    return chosen;
}

void THealthReport::updateMarkButton()
{
    const qsizetype chosen = chosenDirectories().size();
    btnMarkBad->setText(QStringLiteral("Mark %1 checked as BAD").arg(chosen));
    btnMarkBad->setEnabled(!m_marked && chosen > 0);
}
