/*
 * Sorts an address into a zone by its scheme and host alone, with no network lookup, and describes
 * the zone with fixed texts and an icon path. GetZoneAttributes chains these two steps.
 * LoadZoneIcon later splits that path again to find the picture in the compiled-in resources.
 */
#include "SecurityZones.h"

#include <QFile>
#include <QHostAddress>
#include <QPixmap>
#include <QUrl>

// The icons live in this static library: their registration has to be pulled in by name.
static void initZoneIconResources()
{
    // The macro declares an external function, so it must be used outside any namespace, hence a
    // static function here.
    Q_INIT_RESOURCE(zoneIcons);
}

namespace {
constexpr int ZoneIconSize = 16;

bool isLoopback(const QString &host)
{
    // QHostAddress parses numeric addresses only and looks up no names, so the name needs its own
    // test.
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}
} // namespace

bool MapUrlToZone(const QString &address, URLZONE &zone)
{
    const QUrl url(address.trimmed());
    // Text such as "index.html" is still a valid relative URL; the scheme test rejects it, and
    // zone stays untouched.
    if (!url.isValid() || url.scheme().isEmpty())
        return false;
    if (url.isLocalFile()) {
        zone = URLZONE_LOCAL_MACHINE;
        return true;
    }
    if (url.scheme() == QLatin1String("qrc")) {
        zone = URLZONE_TRUSTED;
        return true;
    }
    const QString host = url.host();
    // A host without a dot is a name of the local network; an IP address is not one.
    const bool singleLabel =
        !host.isEmpty() && !host.contains(QLatin1Char('.')) && QHostAddress(host).isNull();
    // IPv6 text has no dot either: "fe80::1" parses as an address, so it is no single label and
    // goes to the Internet zone, while "::1" is loopback.
    zone = isLoopback(host) || singleLabel ? URLZONE_INTRANET : URLZONE_INTERNET;
    return true;
}

ZONEATTRIBUTES ZoneAttributesOf(URLZONE zone)
{
    const auto icon = [](int number) {
        return ZoneIconModule + QStringLiteral("#") + QString::number(number);
    };
    switch (zone) {
    case URLZONE_LOCAL_MACHINE:
        return {QStringLiteral("My Computer"), QStringLiteral("Your computer"), icon(1000)};
    case URLZONE_INTRANET:
        return {QStringLiteral("Local intranet"),
                QStringLiteral("Sites on this computer and on your local network"), icon(1001)};
    case URLZONE_TRUSTED:
        return {QStringLiteral("Trusted sites"), QStringLiteral("The program's own pages"),
                icon(1002)};
    case URLZONE_INTERNET:
        // Values outside the enum reach the same return below.
        break;
    }
    return {QStringLiteral("Internet"),
            QStringLiteral("All web sites that are not in another zone"), icon(1003)};
}

void GetZoneAttributes(const QString &address, ZONEATTRIBUTES &attributes)
{
    attributes = ZONEATTRIBUTES();
    URLZONE zone = URLZONE_INTERNET;
    if (MapUrlToZone(address, zone))
        attributes = ZoneAttributesOf(zone);
}

bool LoadZoneIcon(const QString &iconPath, QIcon &icon)
{
    const qsizetype hash = iconPath.indexOf(QLatin1Char('#'));
    if (hash < 0)
        return false;
    const QString module = iconPath.left(hash);
    const QString resource = iconPath.mid(hash); // "#" and the number
    if (module != ZoneIconModule)
        return false;
    initZoneIconResources();
    bool numbered = false;
    // "quorvane-zones#1001" gives 1001 and so 1001.png; text that is no number gives 0, which only
    // the numbered flag tells from a real 0.
    const int number = resource.mid(1).toInt(&numbered);
    QPixmap pixmap;
    const QString file = QStringLiteral(":/quorvane/zoneicons/%1.png").arg(number);
    if (numbered && QFile::exists(file))
        pixmap.load(file);
    icon = pixmap.isNull() ? QIcon()
                           : QIcon(pixmap.scaled(ZoneIconSize, ZoneIconSize, Qt::IgnoreAspectRatio,
                                                 Qt::SmoothTransformation));
    return true;
}
