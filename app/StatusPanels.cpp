/*
 * Keeps a five-panel status bar in step with the active tab's browser. When the current tab
 * changes, showTab connects that tab's browser, whose signals then drive the percentage in panel
 * 0, the text in panel 1 and the progress bar. The zone display works the other way round: drawing
 * panel 3 looks up the zone of the active page, and the same lookup fills in the zone's name in
 * panel 4.
 */
#include "StatusPanels.h"

#include "BrowserTab.h"
#include "BrowserTabs.h"
#include "ProgramState.h"
#include "SecurityZones.h"
#include "StandardErrorBox.h"
#include "TStatusBar.h"
#include "TWebbrowser.h"

#include <QPainter>
#include <QProgressBar>

StatusPanels::StatusPanels(ProgramState &state, BrowserTabs &tabs, QWidget *parent)
    : QObject(parent), m_tabs(tabs)
{
    m_bar = new TStatusBar(5, parent);
    m_bar->setObjectName(QStringLiteral("StatusBar1"));
    m_bar->setOwnerDrawn(3, true);
    m_bar->setDrawPanelHandler([this](QPainter &painter, int panel, const QRect &rect) {
        // Drawing runs inside Qt's event delivery, which exceptions must not cross, so a failure
        // is dealt with here.
        runGuarded([&] { StatusBar1DrawPanel(painter, panel, rect); });
    });
    m_progress = new QProgressBar(m_bar);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    // The range matches the percentages that WebBrowser1ProgressChange lets through.
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    m_progress->hide();
    // A command refused while another waits for its page says so where fill results show.
    connect(&state.commands(), &CommandGate::refused, this,
            [this](const QString &message) { showMessage(message); });
    connect(&tabs, &BrowserTabs::currentTabChanged, this,
            guarded([this](BrowserTab *tab) { showTab(tab); }));
}

void StatusPanels::layOutPanels()
{
    const QRect panel0 = m_bar->panelRect(0);
    m_progress->setParent(m_bar);
    m_progress->setGeometry(panel0.left(), panel0.top(), panel0.width() - 5, panel0.height());
    // Only this width depends on the bar's own: a bar 1000 pixels wide gives 490. The method has
    // to run again after a resize for the panel to follow.
    m_bar->setPanelWidth(1, m_bar->width() / 2 - 10);
    m_bar->setPanelWidth(0, 80);
    m_bar->setPanelWidth(2, 90);
    m_bar->setPanelWidth(3, 25);
    m_bar->setPanelWidth(4, 150);
    m_bar->update();
}

void StatusPanels::showMessage(const QString &text)
{
    m_bar->setPanelText(1, text);
}

void StatusPanels::showTab(BrowserTab *tab)
{
    TWebbrowser *browser = tab ? tab->browser() : nullptr;
    m_bar->update(); // the zone panels show the active tab's page
    if (!browser) {
        // Without a browser there is nothing to listen to, so the connections to the former one
        // are given up.
        m_active.drop();
        return;
    }
    // Connecting the same browser a second time would run each handler twice per signal.
    if (m_active.follows(browser))
        return;
    m_active.follow(browser);
    m_active.add(connect(browser, &TWebbrowser::ProgressChange, this,
                         guarded([this](int progress, int maximum) {
                             WebBrowser1ProgressChange(progress, maximum);
                         })));
    m_active.add(
        connect(browser, &TWebbrowser::StatusTextChange, this,
                guarded([this](const QString &text) { WebBrowser1StatusTextChange(text); })));
    m_active.add(connect(browser, &TWebbrowser::DocumentComplete, this,
                         guarded([this] { WebBrowser1DocumentComplete(); })));
    // Only the bar disappears at this point; the text in panel 0 stays until DocumentComplete
    // clears it.
    m_active.add(connect(browser, &TWebbrowser::NavigateComplete2, this,
                         guarded([this] { hideProgress(); })));
}

void StatusPanels::WebBrowser1ProgressChange(int progress, int maximum)
{
    if (maximum <= 0)
        return; // a report that gives no percentage changes nothing
    // The product is computed in 64 bits because a progress above about 21 million times 100
    // overflows an int. Division rounds down: 2 of 3 gives 66.
    const qint64 percent = qint64(progress) * 100 / maximum;
    // A result out of range, such as 150 of 100, leaves the last percentage standing.
    if (percent < 0 || percent > 100)
        return;
    m_progress->setValue(int(percent));
    m_progress->show();
    m_bar->setPanelText(0, QString::number(percent) + QStringLiteral(" % loaded..."));
}

void StatusPanels::WebBrowser1StatusTextChange(const QString &text)
{
    // showMessage writes to this same panel, so whichever text comes last is the one seen.
    m_bar->setPanelText(1, text);
}

void StatusPanels::WebBrowser1DocumentComplete()
{
    // The browser reports only its top-level document here; frames complete silently.
    hideProgress();
    m_bar->setPanelText(0, QString());
}

void StatusPanels::hideProgress()
{
    m_progress->setValue(0);
    m_progress->hide();
}

QIcon StatusPanels::ActiveZoneIcon(TWebbrowser *browser)
{
    ZONEATTRIBUTES attributes;
    // A null browser is looked up with an empty address.
    GetZoneAttributes(browser ? browser->LocationURL() : QString(), attributes);
    QIcon icon;
    // The name is written only when the icon loads, so a failed load leaves panel 4 unchanged.
    if (LoadZoneIcon(attributes.szIconPath, icon))
        m_bar->setPanelText(4, attributes.szDisplayName);
    return icon;
}

void StatusPanels::StatusBar1DrawPanel(QPainter &painter, int panel, const QRect &rect)
{
    if (panel != 3)
        return;
    TWebbrowser *browser = m_tabs.ActiveBrowser();
    if (!browser) {
        m_bar->setPanelText(3, QString());
        return;
    }
    const QIcon icon = ActiveZoneIcon(browser);
    if (icon.isNull())
        return;
    // The background is filled first so that no earlier icon shows through the transparent parts
    // of the new one.
    painter.fillRect(rect, painter.brush());
    painter.drawPixmap(rect.topLeft(), icon.pixmap(16, 16));
}
