/*
 * Shows discovery results in a table and passes the rows the user keeps to a callback. The helpers
 * at the top turn one result into cell texts and the whole list into the summary; the constructor
 * fills the table from them. Table row n stands for m_results[n], and chosenRows() goes back
 * through that index to the full discovered row, as the cells hold only display text. The table
 * must therefore keep the order of the results: sorting it would hand over the wrong rows.
 */
#include "DiscoveryReportWindow.h"

#include "AddressColumns.h"
#include "DialogButtons.h"
#include "DirectoryDatabase.h"
#include "StandardErrorBox.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QString outcomeText(const DiscoveryResult &result)
{
    switch (result.outcome) {
    case DiscoveryResult::Outcome::Found:
        return QStringLiteral("found");
    case DiscoveryResult::Outcome::NoSubmissionPage:
        return QStringLiteral("no submission page");
    case DiscoveryResult::Outcome::LoginRequired:
        return QStringLiteral("login required");
    case DiscoveryResult::Outcome::Dead:
        // The state is added only when there is one: a state "x" reads "dead (x)", an empty one
        // plain "dead".
        return result.state.isEmpty() ? QStringLiteral("dead")
                                      : QStringLiteral("dead (%1)").arg(result.state);
    case DiscoveryResult::Outcome::Error:
        return QStringLiteral("error");
    }
    // Reached only by a value outside the cases above.
    return {};
}

// "role = input name" for each mapped role, in the role menu's order.
QString mappingText(const DiscoveredDirectory &row)
{
    QStringList roles;
    for (const QString &role : DirectoryDatabase::roleColumns()) {
        // A role without a cell yields an empty string and is skipped like one mapped to nothing,
        // so a row with no mapping gives an empty text.
        const QString name = row.cells.value(role).toString();
        if (!name.isEmpty())
            roles.append(role + QStringLiteral(" = ") + name);
    }
    return roles.join(QStringLiteral(", "));
}

// Lists the set flags in the order of the table below; a column missing from the row's cells
// counts as not set.
QString flagsText(const DiscoveredDirectory &row)
{
    static const QList<QPair<QString, QString>> flags = {
        {DirectoryDatabase::loginRequired, QStringLiteral("login required")},
        {DirectoryDatabase::badSite, QStringLiteral("reciprocal link required (BAD)")},
        {QStringLiteral("SubmitOnHome"), QStringLiteral("form on the home page")},
        {QStringLiteral("ScriptMapped"), QStringLiteral("mapped from the script")},
    };
    QStringList set;
    for (const auto &[column, text] : flags) {
        if (row.cells.value(column).toBool())
            set.append(text);
    }
    return set.join(QStringLiteral(", "));
}

QString detailsText(const DiscoveryResult &result)
{
    QStringList parts;
    if (!result.script.isEmpty())
        parts.append(QStringLiteral("script: ") + result.script);
    if (!result.reason.isEmpty())
        parts.append(result.reason);
    return parts.join(QStringLiteral("; "));
}

QString summaryOf(const QList<DiscoveryResult> &results)
{
    const auto count = [&](DiscoveryResult::Outcome outcome) {
        return std::count_if(results.begin(), results.end(),
                             [outcome](const DiscoveryResult &r) { return r.outcome == outcome; });
    };
    using O = DiscoveryResult::Outcome;
    // Each arg() fills the lowest marker left, so the calls must follow the order of %1 to %6. Ten
    // results with four found, two without a page, one login, two dead and one error read "10
    // addresses: 4 found, 2 without a submission page, 1 behind a login, 2 dead, 1 failed."
    return QStringLiteral("%1 addresses: %2 found, %3 without a submission page, %4 behind a "
                          "login, %5 dead, %6 failed. Apply adds the checked rows to the table; "
                          "\"Save Changes\" then writes them.")
        .arg(results.size())
        .arg(count(O::Found))
        .arg(count(O::NoSubmissionPage))
        .arg(count(O::LoginRequired))
        .arg(count(O::Dead))
        .arg(count(O::Error));
}

} // namespace

TDiscoveryReport::TDiscoveryReport(const QList<DiscoveryResult> &results,
                                   std::function<void(const QList<DiscoveredDirectory> &)> apply,
                                   QWidget *parent)
    : QDialog(parent), m_results(results)
{
    setWindowTitle(QStringLiteral("Discovered Directories"));
    resize(900, 480);
    table = new QTableWidget(int(results.size()), 6, this);
    table->setHorizontalHeaderLabels({QStringLiteral("Directory"), QStringLiteral("Outcome"),
                                      QStringLiteral("Submission page"), QStringLiteral("Mapping"),
                                      QStringLiteral("Flags"), QStringLiteral("Details")});
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->horizontalHeader()->setStretchLastSection(true);
    AddressColumns::showAddresses(table);
    for (int row = 0; row < results.size(); ++row) {
        const DiscoveryResult &r = results[row];
        auto *directory = new QTableWidgetItem(r.address);
        // Only a row with cells to fill can be kept; a log-in row is the user's choice.
        if (!r.row.url.isEmpty()) {
            directory->setFlags(directory->flags() | Qt::ItemIsUserCheckable);
            directory->setCheckState(r.outcome == DiscoveryResult::Outcome::Found ? Qt::Checked
                                                                                  : Qt::Unchecked);
        } else {
            // New table items are checkable by default, so the flag has to be taken off here;
            // chosenRows() skips rows without it.
            directory->setFlags(directory->flags() & ~Qt::ItemIsUserCheckable);
        }
        table->setItem(row, colDirectory, directory);
        table->setItem(row, colOutcome, new QTableWidgetItem(outcomeText(r)));
        table->setItem(
            row, colSubmitPage,
            new QTableWidgetItem(r.row.cells.value(QStringLiteral("SubmitLink")).toString()));
        table->setItem(row, colMapping, new QTableWidgetItem(mappingText(r.row)));
        table->setItem(row, colFlags, new QTableWidgetItem(flagsText(r.row)));
        table->setItem(row, colDetails, new QTableWidgetItem(detailsText(r)));
    }
    table->resizeColumnToContents(colDirectory);
    table->resizeColumnToContents(colOutcome);

    summary = new QLabel(summaryOf(results), this);
    summary->setWordWrap(true);
    QWidget *buttons = DialogButtons::make(
        this, {{btnApply, QStringLiteral("Apply"), QDialogButtonBox::ActionRole},
               {btnCancel, QStringLiteral("Cancel"), QDialogButtonBox::RejectRole}});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(table, 1);
    layout->addWidget(summary);
    layout->addWidget(buttons);
    updateApplyButton();

    // Connected after the fill, because setItem() raises itemChanged as well: any earlier,
    // chosenRows() would meet rows that have no item yet, and btnApply would not exist.
    connect(table, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (item->column() == colDirectory)
            updateApplyButton();
    });
    connect(btnApply, &QPushButton::clicked, this, guarded([this, apply] {
                // accept() is reached only when apply returns; if it throws, the dialog is not
                // accepted and the checks stay as they were.
                apply(chosenRows());
                accept();
            }));
}

QList<DiscoveredDirectory> TDiscoveryReport::chosenRows() const
{
    QList<DiscoveredDirectory> chosen;
    for (int row = 0; row < table->rowCount(); ++row) {
        // The constructor has set an item in this column for every row, so the pointer is not
        // null.
        const QTableWidgetItem *item = table->item(row, colDirectory);
        if ((item->flags() & Qt::ItemIsUserCheckable) && item->checkState() == Qt::Checked)
            chosen.append(m_results[row].row);
    }
    return chosen;
}

void TDiscoveryReport::updateApplyButton()
{
    btnApply->setEnabled(!chosenRows().isEmpty());
}
