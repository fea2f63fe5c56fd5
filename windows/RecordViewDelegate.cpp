#include "RecordViewDelegate.h"

#include <QPainter>

void RecordViewDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const
{
    const bool nameRow = index.row() % 2 == 0;
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    QColor background = nameRow ? nameRowColour() : valueRowColour();
    QColor text = option.palette.color(QPalette::Text);
    if (!nameRow && selected) {
        background = option.palette.color(QPalette::Highlight);
        text = option.palette.color(QPalette::HighlightedText);
    }
    painter->save();
    painter->fillRect(option.rect, background);
    painter->setPen(text);
    painter->setFont(option.font);
    painter->drawText(option.rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
}

QSize RecordViewDelegate::sizeHint(const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    return {QStyledItemDelegate::sizeHint(option, index).width(), RowHeight};
}
