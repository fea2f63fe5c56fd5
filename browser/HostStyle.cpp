#include "HostStyle.h"

#include "SafeScript.h"
#include "ScriptArguments.h"

#include <QJsonArray>

QString hostStyleSheetFor(const DOCHOSTUIINFO &info)
{
    QString css = info.pchHostCss ? QString::fromUtf16(info.pchHostCss) : QString();
    if (info.dwFlags & DOCHOSTUIFLAG_SCROLL_NO)
        css += QStringLiteral("\nhtml, body { overflow: hidden !important; }");
    if (info.dwFlags & DOCHOSTUIFLAG_NO3DBORDER)
        css += QStringLiteral("\nhtml, body { border-style: none !important; }");
    if (info.dwFlags & DOCHOSTUIFLAG_DIALOG)
        css += QStringLiteral("\n* { user-select: none !important; "
                              "-webkit-user-select: none !important; }");
    return css;
}

QWebEngineScript hostStyleScript(const QString &css)
{
    // The function lives in every frame (PageScripts.h); this script only hands it the sheet.
    const QByteArray arguments = ScriptArguments::value(QJsonArray{HostStyleElementId, css});
    return SafeScript::profileScript(HostStyleScriptName, QWebEngineScript::DocumentReady, true,
                                     QStringLiteral("__quorvane.applyHostStyle.apply(null, ") +
                                         QString::fromLatin1(arguments) + QStringLiteral(");"));
}
