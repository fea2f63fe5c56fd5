#pragma once
// The status bar "StatusBar1" with its five panels and the load progress bar "ProgressBar1":
// panel 0 the active tab's load percentage, panel 1 its status text (and what a command reports),
// panel 3 the security zone icon of its page, panel 4 the zone's name. It follows the active tab
// only (ActiveTabConnections): a background tab's load shows nowhere.
#include "ActiveTabConnections.h"

#include <QIcon>
#include <QObject>

class BrowserTab;
class BrowserTabs;
class ProgramState;
class QPainter;
class QProgressBar;
class QRect;
class TStatusBar;
class QWidget;

class StatusPanels : public QObject
{
public:
    StatusPanels(ProgramState &state, BrowserTabs &tabs, QWidget *parent);

    TStatusBar *statusBar() const { return m_bar; }
    QProgressBar *progressBar() const { return m_progress; }

    // Lays the panels out for the bar's width: the progress bar takes panel 0's place as it was
    // before, then the widths are set again.
    void layOutPanels();
    // Owner drawing of panel 3.
    void StatusBar1DrawPanel(QPainter &painter, int panel, const QRect &rect);
    // The 16 x 16 icon of the security zone of browser's page (it may hold no image); when the
    // zone's icon could be loaded, panel 4 shows the zone's display name.
    QIcon ActiveZoneIcon(TWebbrowser *browser);
    // Panel 1's text: the active page's status, or what a command reports.
    void showMessage(const QString &text);

    void WebBrowser1ProgressChange(int progress, int maximum);
    void WebBrowser1StatusTextChange(const QString &text);
    void WebBrowser1DocumentComplete();

private:
    void showTab(BrowserTab *tab);
    void hideProgress();

    BrowserTabs &m_tabs;
    TStatusBar *m_bar = nullptr;
    QProgressBar *m_progress = nullptr;
    ActiveTabConnections m_active;
};
