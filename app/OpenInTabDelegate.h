#pragma once
// The queue grid's rows: silver for a directory that is open in a tab.
#include <QStyledItemDelegate>

#include <functional>

// Paints a row silver when its URL is the key of a directory open in a tab; everything else the
// default way.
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
