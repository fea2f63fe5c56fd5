// The status bar's owner-drawn panel 3: the security zone icon of the active tab's page.
#include "DirectorySubmitter.h"

#include "TStatusBar.h"

#include <QPainter>

void TDirectorySubmitter::StatusBar1DrawPanel(QPainter &painter, int panel, const QRect &rect)
{
    if (panel != 3)
        return;
    if (!ActiveBrowser()) {
        StatusBar1->setPanelText(3, QString());
        return;
    }
    // The page's security zone icon is painted here once zones can be looked up; until then
    // the panel stays empty.
    Q_UNUSED(painter);
    Q_UNUSED(rect);
}
