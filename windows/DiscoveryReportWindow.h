#pragma once
// TDiscoveryReport: what Discover found, one row per address, before anything is kept: its
// outcome and what it would fill (submission page, field mapping, flags). The rows with a
// submission page start checked; a log-in row can be checked by hand; the rows with nothing to
// fill have no check box. "Apply" hands the checked rows over; "Cancel" keeps nothing.
#include "DiscoveryResult.h"

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;

class TDiscoveryReport : public QDialog
{
    Q_OBJECT
public:
    enum Column { colDirectory, colOutcome, colSubmitPage, colMapping, colFlags, colDetails };

    TDiscoveryReport(const QList<DiscoveryResult> &results,
                     std::function<void(const QList<DiscoveredDirectory> &)> apply,
                     QWidget *parent = nullptr);

    // The rows whose check box is on, in the report's order.
    QList<DiscoveredDirectory> chosenRows() const;

    QTableWidget *table = nullptr;
    QLabel *summary = nullptr;
    QPushButton *btnApply = nullptr;
    QPushButton *btnCancel = nullptr;

private:
    void updateApplyButton();

    QList<DiscoveryResult> m_results;
};
