// The status bar's zone panels: panel 4 names the zone of the active tab's page, panel 3 paints
// its icon, and both follow the active tab.
#include "GuiLoopbackServer.h"
#include "GuiWait.h"
#include "MainWindowFixture.h"
#include "SecurityZones.h"
#include "TStatusBar.h"

#include <QImage>

namespace {
// The 16 x 16 square at the top-left of panel 3's drawing area, as the bar shows it.
QImage panel3Icon(TStatusBar *bar)
{
    const QRect inner = bar->panelRect(3).adjusted(1, 1, -1, -1);
    return bar->grab()
        .toImage()
        .copy(QRect(inner.topLeft(), QSize(16, 16)))
        .convertToFormat(QImage::Format_ARGB32);
}

QImage zoneIcon(URLZONE zone)
{
    QIcon icon;
    LoadZoneIcon(ZoneAttributesOf(zone).szIconPath, icon);
    return icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
}

// True when the icon's opaque pixels show at the same places on the bar.
bool showsIcon(const QImage &shown, const QImage &icon)
{
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (qAlpha(icon.pixel(x, y)) == 255 && shown.pixel(x, y) != icon.pixel(x, y))
                return false;
    return true;
}
} // namespace

TEST_F(MainWindowTest, ZonePanelsShowTheActivePagesZone)
{
    startWithWelcomePage(); // a local file
    TStatusBar *bar = window->status().statusBar();
    ASSERT_TRUE(guitest::waitUntil([&] {
        bar->repaint();
        return bar->panelText(4) == QStringLiteral("My Computer");
    }));
    EXPECT_TRUE(showsIcon(panel3Icon(bar), zoneIcon(URLZONE_LOCAL_MACHINE)));

    guitest::LoopbackServer server;
    server.setResponse(QStringLiteral("/page.html"), guitest::plainPageBody);
    ASSERT_TRUE(guitest::loadAndWait(window->tabs().firstBrowser(),
                                     server.url(QStringLiteral("/page.html"))));
    ASSERT_TRUE(guitest::waitUntil([&] {
        bar->repaint();
        return bar->panelText(4) == QStringLiteral("Local intranet");
    }));
    EXPECT_TRUE(showsIcon(panel3Icon(bar), zoneIcon(URLZONE_INTRANET)));
    EXPECT_FALSE(showsIcon(panel3Icon(bar), zoneIcon(URLZONE_LOCAL_MACHINE)));
}
