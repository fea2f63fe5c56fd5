#pragma once
// The report of a directory health check: each directory's state, and one button that marks
// every dead one "BAD".
#include "CheckResults.h"

#include <QDialog>
#include <functional>

class QPushButton;
class QTableWidget;

class THealthReport : public QDialog
{
    Q_OBJECT
public:
    // `markBad` receives the addresses of the dead directories.
    THealthReport(const QList<HealthResult> &results, bool cancelled,
                  std::function<void(const QStringList &)> markBad, QWidget *parent = nullptr);

    QStringList deadDirectories() const { return m_dead; }

    QTableWidget *table = nullptr;
    QPushButton *btnMarkBad = nullptr;
    QPushButton *btnClose = nullptr;

private:
    QStringList m_dead;
};
