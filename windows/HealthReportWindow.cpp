#include "HealthReportWindow.h"

#include "AddressColumns.h"
#include "StandardErrorBox.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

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
    for (int row = 0; row < results.size(); ++row) {
        const HealthResult &r = results[row];
        table->setItem(row, 0, new QTableWidgetItem(r.directoryUrl));
        table->setItem(row, 1, new QTableWidgetItem(CheckResults::stateName(r.state)));
        table->setItem(
            row, 2, new QTableWidgetItem(r.httpStatus ? QString::number(r.httpStatus) : QString()));
        table->setItem(row, 3, new QTableWidgetItem(r.reason));
        if (CheckResults::isDead(r.state))
            m_dead.append(r.directoryUrl);
    }
    table->resizeColumnToContents(0);

    const QString summary =
        QStringLiteral("%1 directories checked%2, %3 dead.")
            .arg(results.size())
            .arg(cancelled ? QStringLiteral(" before the check was cancelled") : QString())
            .arg(m_dead.size());
    btnMarkBad = new QPushButton(QStringLiteral("Mark %1 dead as BAD").arg(m_dead.size()), this);
    btnMarkBad->setEnabled(!m_dead.isEmpty());
    btnClose = new QPushButton(QStringLiteral("Close"), this);
    for (QPushButton *b : {btnMarkBad, btnClose})
        b->setAutoDefault(false);
    auto *bar = new QHBoxLayout;
    bar->addWidget(new QLabel(summary, this), 1);
    bar->addWidget(btnMarkBad);
    bar->addWidget(btnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(table, 1);
    layout->addLayout(bar);

    connect(btnMarkBad, &QPushButton::clicked, this, guarded([this, markBad] {
                markBad(m_dead);
                btnMarkBad->setEnabled(false);
            }));
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
}
