// The status bar's zone panels: panel 3 paints the security zone icon of the active tab's page,
// panel 4 shows the zone's name.
#include "DirectorySubmitter.h"

#include "SecurityZones.h"
#include "TStatusBar.h"
#include "TWebbrowser.h"

#include <QPainter>

QIcon TDirectorySubmitter::ActiveZoneIcon(TWebbrowser *browser)
{
    ZONEATTRIBUTES attributes;
    GetZoneAttributes(browser ? browser->LocationURL() : QString(), attributes);
    QIcon icon;
    if (LoadZoneIcon(attributes.szIconPath, icon))
        StatusBar1->setPanelText(4, attributes.szDisplayName);
    return icon;
}

void TDirectorySubmitter::StatusBar1DrawPanel(QPainter &painter, int panel, const QRect &rect)
{
    if (panel != 3)
        return;
    TWebbrowser *browser = ActiveBrowser();
    if (!browser) {
        StatusBar1->setPanelText(3, QString());
        return;
    }
    const QIcon icon = ActiveZoneIcon(browser);
    if (icon.isNull())
        return;
    painter.fillRect(rect, painter.brush());
    painter.drawPixmap(rect.topLeft(), icon.pixmap(16, 16));
}
