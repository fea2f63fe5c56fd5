#pragma once
// Security zones: which zone an address belongs to, the zone's display name, description and
// icon path, and the zone icons the program ships. The icon path has the form module + "#" +
// resource number; the module names a set of icons compiled into the program.
#include <QIcon>
#include <QString>

enum URLZONE {
    URLZONE_LOCAL_MACHINE = 0,
    URLZONE_INTRANET = 1,
    URLZONE_TRUSTED = 2,
    URLZONE_INTERNET = 3,
};

// The zone record; all empty when the address has no zone.
struct ZONEATTRIBUTES
{
    QString szDisplayName;
    QString szDescription;
    QString szIconPath;
};

// The icon set shipped with the program, as it is named in icon paths.
inline const QString ZoneIconModule = QStringLiteral("quorvane-zones");

// Local files: the local machine; loopback addresses and single-label host names: the local
// intranet; the program's own pages (compiled-in resources): trusted; any other address with a
// scheme: the Internet. False for an address that is empty or not an address at all.
bool MapUrlToZone(const QString &address, URLZONE &zone);
ZONEATTRIBUTES ZoneAttributesOf(URLZONE zone);

// Clears attributes, then fills them for the address's zone (left cleared without a zone).
void GetZoneAttributes(const QString &address, ZONEATTRIBUTES &attributes);
// Loads the icon named by iconPath as a 16 x 16 icon. False, with the icon untouched, when the
// path has no "#" or names a module the program does not ship; true once the module is known,
// even when it holds no icon of that number (the icon then holds no image).
bool LoadZoneIcon(const QString &iconPath, QIcon &icon);
