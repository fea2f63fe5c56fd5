/*
 * Draws a horizontal header with one title in bold by setting the painter's font before the base
 * class paints.
 */
#include "BoldTitleHeader.h"

#include <QPainter>

BoldTitleHeader::BoldTitleHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
}

void BoldTitleHeader::setBoldSection(int section)
{
    m_bold = section;
    viewport()->update();
}

void BoldTitleHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    QFont font = painter->font();
    font.setBold(logicalIndex == m_bold);
    // Set for plain sections too, whatever font the painter came with.
    painter->setFont(font);
    QHeaderView::paintSection(painter, rect, logicalIndex);
}
