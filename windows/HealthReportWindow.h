#pragma once
// The report of a directory health check: each directory's state with a check box, and one
// button that marks the checked ones "BAD". The dead ones start checked; the others (try later,
// time-outs, no network ...) start unchecked, and the user decides what leaves the list.
#include "CheckResults.h"

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;

class THealthReport : public QDialog
{
    Q_OBJECT
public:
    // `markBad` receives the addresses of the checked directories.
    THealthReport(const QList<HealthResult> &results, bool cancelled,
                  std::function<void(const QStringList &)> markBad, QWidget *parent = nullptr);

    // The directories whose check box is on, in the report's order.
    QStringList chosenDirectories() const;

    QTableWidget *table = nullptr;
    QLabel *summary = nullptr;
    QPushButton *btnMarkBad = nullptr;
    QPushButton *btnClose = nullptr;

private:
    void updateMarkButton();

    bool m_marked = false;
};
