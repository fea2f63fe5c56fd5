#pragma once
// The queue grid's look: silver rows for directories open in a tab, and the bold title of the
// column the queue is sorted by.
#include <QHeaderView>
#include <QStringList>
#include <QStyledItemDelegate>

#include <functional>

// The queue grid's columns, in the order it shows them.
inline const QStringList QueueGridColumns = {QStringLiteral("PR"), QStringLiteral("URL")};

// Paints a row silver when its URL is the caption of a tab; everything else the default way.
class OpenInTabDelegate : public QStyledItemDelegate
{
public:
    using IsOpen = std::function<bool(const QString &url)>;
    OpenInTabDelegate(int urlColumn, IsOpen isOpen, QObject *parent);

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    int m_urlColumn;
    IsOpen m_isOpen;
};

// A title row that shows one section's title in bold (-1: none).
class BoldTitleHeader : public QHeaderView
{
public:
    explicit BoldTitleHeader(QWidget *parent);
    int boldSection() const { return m_bold; }
    void setBoldSection(int section);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    int m_bold = -1;
};
