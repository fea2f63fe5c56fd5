/*
 * Three modal windows that report on a form fill and ask about keeping what it learned. Each
 * function builds its window on the stack, blocks in exec() and frees the window with its children
 * on return. They store nothing: the caller passes in the texts to show, and only
 * confirmSaveMapping() hands back an answer.
 */
#include "FillReportWindows.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QTableWidget>
#include <QVBoxLayout>

void showFillReport(QWidget *parent, const QList<FillReportRow> &rows, const QString &recognised)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("fillReport"));
    dialog.setWindowTitle(QStringLiteral("Fill report"));
    auto *layout = new QVBoxLayout(&dialog);
    // With no rows, a recognised script is not mentioned either, and the window keeps the size its
    // layout gives it.
    if (rows.isEmpty()) {
        layout->addWidget(new QLabel(QStringLiteral("No Auto Fill on this page yet."), &dialog));
    } else {
        if (!recognised.isEmpty())
            layout->addWidget(new QLabel(
                QStringLiteral("The page was recognised as %1.").arg(recognised), &dialog));
        auto *table = new QTableWidget(int(rows.size()), 4, &dialog);
        table->setObjectName(QStringLiteral("fillReportTable"));
        table->setHorizontalHeaderLabels({QStringLiteral("Role"), QStringLiteral("Element"),
                                          QStringLiteral("Source"), QStringLiteral("Value")});
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->verticalHeader()->hide();
        table->horizontalHeader()->setStretchLastSection(true);
        for (int r = 0; r < rows.size(); ++r) {
            const FillReportRow &row = rows[r];
            // Same order as the header labels above; a further column needs a label, a cell here
            // and a larger column count.
            const QStringList cells = {row.role, row.element, row.source, row.value};
            for (int c = 0; c < cells.size(); ++c)
                table->setItem(r, c, new QTableWidgetItem(cells[c]));
        }
        table->resizeColumnsToContents();
        layout->addWidget(table);
        dialog.resize(640, 360);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    // Close has the reject role, so the button box signals rejected, not accepted.
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.exec();
}

bool confirmSaveMapping(QWidget *parent, const QString &directory,
                        const QList<QPair<QString, QString>> &mapping, const QString &recognised)
{
    QStringList lines;
    // The arg() with two texts fills both markers in one pass, so a role or name that itself holds
    // "%2" stays as it is.
    for (const auto &[role, name] : mapping)
        lines.append(QStringLiteral("%1 \u2192 %2").arg(role, name));
    QString text = QStringLiteral("Save these input names as the mapping of %1?").arg(directory);
    if (!recognised.isEmpty())
        text += QStringLiteral("\nThe page was recognised as %1.").arg(recognised);
    text += QStringLiteral("\n\n") + lines.join(QLatin1Char('\n'));
    QMessageBox box(QMessageBox::Question, QStringLiteral("Save Mapping"), text,
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setObjectName(QStringLiteral("confirmSaveMapping"));
    // Enter alone therefore does not save; leaving the box in any way other than Yes returns
    // false.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void showNothingToSave(QWidget *parent)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("Save Mapping"),
                    QStringLiteral("The last Auto Fill on this page filled no field by a "
                                   "recognised script or a guess: there is nothing to save."),
                    QMessageBox::Ok, parent);
    box.exec();
}
