#include "OpenInTabDelegate.h"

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
