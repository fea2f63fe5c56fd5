#pragma once
// The windows of an Auto Fill's report: the table of what went where ("Show fill report") and
// the confirmation before the roles a fill learned become the directory's mapping.
#include <QList>
#include <QPair>
#include <QString>

class QWidget;

// One row of the report table.
struct FillReportRow
{
    QString role;
    QString element;
    QString source;
    QString value;
};

// A modal window listing role -> element -> source -> value; with no rows it says there is no
// report for the page. `recognised` names the directory script the page was taken for.
void showFillReport(QWidget *parent, const QList<FillReportRow> &rows, const QString &recognised);

// Asks whether to save the role -> input name pairs as the directory's mapping; true for Yes.
bool confirmSaveMapping(QWidget *parent, const QString &directory,
                        const QList<QPair<QString, QString>> &mapping, const QString &recognised);

// Says that the last fill learned nothing a mapping could keep.
void showNothingToSave(QWidget *parent);
