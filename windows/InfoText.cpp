#include "InfoText.h"

#include <QPlainTextEdit>

QPlainTextEdit *makeInfoText(const QString &text, QWidget *parent, int lines)
{
    auto *box = new QPlainTextEdit(text, parent);
    box->setReadOnly(true);
    box->setFrameShape(QFrame::NoFrame);
    box->setFocusPolicy(Qt::NoFocus);
    box->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #ffffe1; }"));
    box->setFixedHeight(box->fontMetrics().lineSpacing() * lines + 10);
    return box;
}
