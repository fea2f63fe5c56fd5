#include "TStatusBar.h"

#include <QPainter>
#include <QStyleOption>

namespace {
constexpr int BarHeight = 19;
constexpr int PanelGap = 2;
} // namespace

TStatusBar::TStatusBar(int panelCount, QWidget *parent) : QWidget(parent), m_panels(panelCount)
{
    setFixedHeight(BarHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

int TStatusBar::panelWidth(int panel) const
{
    return m_panels.at(panel).width;
}

void TStatusBar::setPanelWidth(int panel, int width)
{
    m_panels.at(panel).width = width;
    update();
}

QString TStatusBar::panelText(int panel) const
{
    return m_panels.at(panel).text;
}

void TStatusBar::setPanelText(int panel, const QString &text)
{
    if (m_panels.at(panel).text == text)
        return;
    m_panels.at(panel).text = text;
    update();
}

void TStatusBar::setOwnerDrawn(int panel, bool ownerDrawn)
{
    m_panels.at(panel).ownerDrawn = ownerDrawn;
    update();
}

QRect TStatusBar::panelRect(int panel) const
{
    int left = 0;
    for (int i = 0; i < panel; ++i)
        left += m_panels.at(i).width;
    const bool last = panel == panelCount() - 1;
    const int width = last ? qMax(0, this->width() - left) : m_panels.at(panel).width - PanelGap;
    return QRect(left, 0, qMax(0, width), height());
}

QSize TStatusBar::sizeHint() const
{
    int total = 0;
    for (const Panel &p : m_panels)
        total += p.width;
    return QSize(total, BarHeight);
}

void TStatusBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    for (int i = 0; i < panelCount(); ++i) {
        const QRect r = panelRect(i);
        if (r.width() <= 0)
            continue;
        painter.setPen(palette().mid().color());
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        if (m_panels[i].ownerDrawn) {
            if (m_drawPanel)
                m_drawPanel(painter, i, r.adjusted(1, 1, -1, -1));
            continue;
        }
        painter.setPen(palette().windowText().color());
        const QRect textRect = r.adjusted(4, 0, -2, 0);
        painter.drawText(
            textRect, Qt::AlignVCenter | Qt::AlignLeft,
            fontMetrics().elidedText(m_panels[i].text, Qt::ElideRight, textRect.width()));
    }
}
