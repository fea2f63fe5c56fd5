#include "DirectorySubmitterQueueGrid.h"

#include <QPainter>

namespace {
const QColor Silver(192, 192, 192);
}

OpenInTabDelegate::OpenInTabDelegate(int urlColumn, IsOpen isOpen, QObject *parent)
    : QStyledItemDelegate(parent), m_urlColumn(urlColumn), m_isOpen(std::move(isOpen))
{}

void OpenInTabDelegate::initStyleOption(QStyleOptionViewItem *option,
                                        const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const QString url = index.siblingAtColumn(m_urlColumn).data().toString();
    if (m_isOpen && m_isOpen(url))
        option->backgroundBrush = Silver;
}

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
    painter->setFont(font);
    QHeaderView::paintSection(painter, rect, logicalIndex);
}
