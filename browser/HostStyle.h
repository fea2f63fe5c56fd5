#pragma once
// Turns the host's answer to GetHostInfo into what the engine understands: a style sheet that
// every document of the browser gets before its own styles, and the script that installs it.
#include "IntfDocHostUIHandler.h"

#include <QString>
#include <QWebEngineScript>

// The host style sheet plus the rules that the flags stand for (no scroll bars, no border, no
// text selection).
QString hostStyleSheetFor(const DOCHOSTUIINFO &info);

// A document-ready script in the isolated world that puts css first in the document's head,
// so the page's own rules still win over the host's defaults (the flag rules are !important).
QWebEngineScript hostStyleScript(const QString &css);

inline const QString HostStyleScriptName = QStringLiteral("quorvane-host-style");
inline const QString HostStyleElementId = QStringLiteral("quorvane-host-style");
