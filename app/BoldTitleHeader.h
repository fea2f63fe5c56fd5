#pragma once
// The queue grid's title row: the title of the column the queue is sorted by is bold.
#include <QHeaderView>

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
