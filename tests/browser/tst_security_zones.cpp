// Security zones: the zone of each kind of address, the zone records, and loading zone icons by
// their "module#number" path.
#include "SecurityZones.h"

#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

TEST(SecurityZones, AddressesMapToTheirZones)
{
    // A loopback address and a host name without dots, such as "intranet", count as intranet,
    // while a public numeric address and about:blank fall to the Internet zone.
    const struct
    {
        const char *address;
        URLZONE zone;
    } cases[] = {
        {"file:///pages/welcome.html", URLZONE_LOCAL_MACHINE},
        {"http://127.0.0.1:8080/page.html", URLZONE_INTRANET},
        {"http://[::1]/", URLZONE_INTRANET},
        {"http://localhost/", URLZONE_INTRANET},
        {"http://intranet/wiki", URLZONE_INTRANET},
        {"qrc:/quorvane/help.html", URLZONE_TRUSTED},
        {"https://dir.example/submit.php", URLZONE_INTERNET},
        {"http://93.184.216.34/", URLZONE_INTERNET},
        {"about:blank", URLZONE_INTERNET},
    };
    for (const auto &c : cases) {
        // Reset for each address, so a call that answers true without setting the zone fails in
        // every row but the one that expects the trusted zone.
        URLZONE zone = URLZONE_TRUSTED;
        ASSERT_TRUE(MapUrlToZone(QString::fromLatin1(c.address), zone)) << c.address;
        EXPECT_EQ(zone, c.zone) << c.address;
    }
    URLZONE zone = URLZONE_TRUSTED;
    EXPECT_FALSE(MapUrlToZone(QString(), zone));
    EXPECT_FALSE(MapUrlToZone(QStringLiteral("no address"), zone));
}

TEST(SecurityZones, AttributesNameTheZoneAndItsIcon)
{
    // One record serves all the calls. It still holds the Internet zone's texts when the last call
    // comes, so the empty fields at the end show that they were cleared and not just never filled.
    ZONEATTRIBUTES attributes;
    GetZoneAttributes(QStringLiteral("file:///pages/a.html"), attributes);
    EXPECT_EQ(attributes.szDisplayName, QStringLiteral("My Computer"));
    EXPECT_EQ(attributes.szIconPath, ZoneIconModule + QStringLiteral("#1000"));
    GetZoneAttributes(QStringLiteral("http://127.0.0.1/"), attributes);
    EXPECT_EQ(attributes.szDisplayName, QStringLiteral("Local intranet"));
    GetZoneAttributes(QStringLiteral("https://dir.example/"), attributes);
    EXPECT_EQ(attributes.szDisplayName, QStringLiteral("Internet"));
    // No zone: the record is cleared.
    GetZoneAttributes(QString(), attributes);
    EXPECT_TRUE(attributes.szDisplayName.isEmpty());
    EXPECT_TRUE(attributes.szIconPath.isEmpty());
}

TEST(SecurityZones, EveryZoneIconLoadsAt16By16)
{
    for (URLZONE zone :
         {URLZONE_LOCAL_MACHINE, URLZONE_INTRANET, URLZONE_TRUSTED, URLZONE_INTERNET}) {
        QIcon icon;
        // The path comes from the zone's own record, so this fails if a record names an icon that
        // does not load.
        ASSERT_TRUE(LoadZoneIcon(ZoneAttributesOf(zone).szIconPath, icon)) << zone;
        ASSERT_FALSE(icon.isNull()) << zone;
        EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(16, 16)}) << zone;
    }
}

TEST(SecurityZones, IconPathsThatNameNoShippedIconLoadNothing)
{
    // Copies of an icon share its cache key, so an equal key afterwards proves that the call left
    // the icon alone.
    const QIcon untouched(QPixmap(4, 4));
    const struct
    {
        QString path;
        // True means that the module was recognised, even if the icon was not: the icon then comes
        // back null. On false it keeps what it held.
        bool answer;
    } cases[] = {
        {ZoneIconModule + QStringLiteral("1000"), false}, // no "#"
        {QString(), false},
        {QStringLiteral("shell32.dll#16"), false}, // a module the program does not ship
        {QStringLiteral("#1000"), false},
        {ZoneIconModule + QStringLiteral("#99"), true}, // the module, but no such icon
        {ZoneIconModule + QStringLiteral("#x"), true},
    };
    for (const auto &c : cases) {
        QIcon icon = untouched;
        EXPECT_EQ(LoadZoneIcon(c.path, icon), c.answer) << c.path.toStdString();
        if (c.answer)
            EXPECT_TRUE(icon.isNull()) << c.path.toStdString();
        else
            EXPECT_EQ(icon.cacheKey(), untouched.cacheKey()) << c.path.toStdString();
    }
}
