#pragma once
// A status bar of fixed-width panels laid out left to right. A panel can be owner-drawn: the
// owner paints it through drawPanel (the zone icon panel of the main window).
#include <QWidget>

#include <functional>

class TStatusBar : public QWidget
{
public:
    using DrawPanelHandler = std::function<void(QPainter &, int panel, const QRect &rect)>;

    explicit TStatusBar(int panelCount, QWidget *parent = nullptr);

    int panelCount() const { return int(m_panels.size()); }
    int panelWidth(int panel) const;
    void setPanelWidth(int panel, int width);
    QString panelText(int panel) const;
    void setPanelText(int panel, const QString &text);
    void setOwnerDrawn(int panel, bool ownerDrawn);
    void setDrawPanelHandler(DrawPanelHandler handler) { m_drawPanel = std::move(handler); }

    // The rectangle of a panel in the bar's coordinates (the last panel takes what is left).
    QRect panelRect(int panel) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Panel
    {
        int width = 50;
        QString text;
        bool ownerDrawn = false;
    };
    std::vector<Panel> m_panels;
    DrawPanelHandler m_drawPanel;
};
