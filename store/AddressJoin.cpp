#include "AddressJoin.h"

namespace AddressJoin {

QString withPath(const QString &address, const QString &path)
{
    if (address.endsWith(QLatin1Char('/')) && path.startsWith(QLatin1Char('/')))
        return address + path.mid(1);
    return address + path;
}

} // namespace AddressJoin
