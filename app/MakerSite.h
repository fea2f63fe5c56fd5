#pragma once
// The maker's pages opened from the Help menu in the user's default web browser. The host comes
// from the one place that names it (MakerHost.h).
#include "MakerHost.h"

#include <QString>

namespace MakerSite {
inline const QString HomePageCaption = MakerHost::Host;
inline const QString HomePage = QStringLiteral("http://") + MakerHost::Host + QLatin1Char('/');
inline const QString ContactPage = HomePage + QStringLiteral("contact.html");
inline const QString ForumPage = HomePage + QStringLiteral("forum/");
} // namespace MakerSite
