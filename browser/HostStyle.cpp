#include "HostStyle.h"

#include "SafeScript.h"

#include <QJsonArray>
#include <QJsonDocument>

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
    const QByteArray argument =
        QJsonDocument(QJsonArray{HostStyleElementId, css}).toJson(QJsonDocument::Compact);
    QWebEngineScript script;
    script.setName(HostStyleScriptName);
    script.setWorldId(SafeScript::SafeJsWorld);
    script.setInjectionPoint(QWebEngineScript::DocumentReady);
    script.setRunsOnSubFrames(true);
    script.setSourceCode(QStringLiteral("(function (id, css) {"
                                        "  var old = document.getElementById(id);"
                                        "  if (old) old.remove();"
                                        "  var style = document.createElement('style');"
                                        "  style.id = id;"
                                        "  style.textContent = css;"
                                        "  var head = document.head || document.documentElement;"
                                        "  if (!head) return;"
                                        "  head.insertBefore(style, head.firstChild);"
                                        "}).apply(null, ") +
                         QString::fromUtf8(argument) + QStringLiteral(");"));
    return script;
}
