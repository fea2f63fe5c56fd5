#include "MetaTextBoxes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {
QPlainTextEdit *addLabelledBox(QHBoxLayout *row, const QString &label, QWidget *page)
{
    auto *column = new QVBoxLayout;
    auto *box = new QPlainTextEdit(page);
    column->addWidget(new QLabel(label, page));
    column->addWidget(box);
    row->addLayout(column);
    return box;
}
} // namespace

MetaTextBoxes makeMetaTextBoxes(QWidget *page)
{
    MetaTextBoxes boxes;
    boxes.layout = new QHBoxLayout;
    boxes.keywords = addLabelledBox(boxes.layout, QStringLiteral("META - Keywords:"), page);
    boxes.description = addLabelledBox(boxes.layout, QStringLiteral("META - Description:"), page);
    return boxes;
}
