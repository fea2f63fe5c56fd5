#pragma once
// The maker's web pages, opened in the user's default web browser. Hosts live here only.
#include <QString>

namespace MakerSite {
inline const QString HomePage = QStringLiteral("http://www.quorvane.example/");
inline const QString HomePageCaption = QStringLiteral("www.quorvane.example");
inline const QString ContactPage = QStringLiteral("http://www.quorvane.example/contact.html");
inline const QString ForumPage = QStringLiteral("http://forum.quorvane.example/");
} // namespace MakerSite
