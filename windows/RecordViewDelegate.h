#pragma once
// Draws the tools window's record view: rows 16 pixels high; even rows (the column names) on a
// light blue with the text drawn transparently, odd rows (the values) on a cream background, or
// the selection colour on the selected row. The text starts at the row's top-left corner.
#include <QStyledItemDelegate>

class RecordViewDelegate : public QStyledItemDelegate
{
public:
    static constexpr int RowHeight = 16;
    static QColor nameRowColour() { return QColor(166, 202, 240); }
    static QColor valueRowColour() { return QColor(255, 251, 240); }

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
