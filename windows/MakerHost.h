#pragma once
// The maker's web server. The host is a setting of the build (QUORVANE_MAKER_HOST); every
// address of the maker's pages is formed from it here and nowhere else.
#include <QString>

#ifndef QUORVANE_MAKER_HOST
#define QUORVANE_MAKER_HOST "www.quorvane.example"
#endif

namespace MakerHost {
inline const QString Host = QStringLiteral(QUORVANE_MAKER_HOST);
// Plain http, as the maker's server has always been reached.
inline const QString UpdatePage =
    QStringLiteral("http://" QUORVANE_MAKER_HOST "/quorvane/v02update.html");
inline const QString ProductHomePage = QStringLiteral("http://" QUORVANE_MAKER_HOST "/quorvane/");
} // namespace MakerHost
