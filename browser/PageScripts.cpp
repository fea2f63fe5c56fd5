#include "PageScripts.h"

#include "SafeScript.h"

#include <QFile>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

// The resources live in this static library: their registration has to be pulled in by name.
static void initPageScriptResources()
{
    Q_INIT_RESOURCE(pageScripts);
}

namespace PageScripts {

namespace {

const QString libraryScriptName = QStringLiteral("quorvane-page-library");
const QString hostStyleFunctionName = QStringLiteral("quorvane-host-style-function");

QString resourceText(const QString &file)
{
    initPageScriptResources();
    QFile source(QStringLiteral(":/quorvane/scripts/") + file);
    if (!source.open(QIODevice::ReadOnly))
        qFatal("page script %s is missing from the resources", qPrintable(file));
    return QString::fromUtf8(source.readAll());
}

const QString &hostStyleSource()
{
    static const QString text = resourceText(QStringLiteral("hostStyle.js"));
    return text;
}

QWebEngineScript creationScript(const QString &name, const QString &source, bool subFrames)
{
    return SafeScript::profileScript(name, QWebEngineScript::DocumentCreation, subFrames, source);
}

} // namespace

const QString &librarySource()
{
    // The field patterns and the known directory scripts are data files; smart filling finds
    // them beside its functions.
    static const QString text =
        resourceText(QStringLiteral("call.js")) + QLatin1Char('\n') +
        resourceText(QStringLiteral("document.js")) + QLatin1Char('\n') +
        resourceText(QStringLiteral("docInfo.js")) + QLatin1Char('\n') +
        resourceText(QStringLiteral("commands.js")) + QLatin1Char('\n') +
        resourceText(QStringLiteral("formFilling.js")) + QLatin1Char('\n') +
        resourceText(QStringLiteral("smartFill.js")) + QLatin1Char('\n') +
        resourceText(QStringLiteral("discovery.js")) + QLatin1Char('\n') +
        QStringLiteral("globalThis.__quorvane.smartData = {patterns: ") +
        resourceText(QStringLiteral("fieldPatterns.json")) + QStringLiteral(", scripts: ") +
        resourceText(QStringLiteral("directoryScripts.json")) + QStringLiteral("};\n");
    return text;
}

QByteArray fieldPatternsJson()
{
    return resourceText(QStringLiteral("fieldPatterns.json")).toUtf8();
}

void install(QWebEngineProfile *profile)
{
    if (!profile)
        return;
    QWebEngineScriptCollection *scripts = profile->scripts();
    // Only top documents are read and filled.
    if (scripts->find(libraryScriptName).isEmpty())
        scripts->insert(creationScript(libraryScriptName, librarySource(), false));
    // The host style sheet goes into frames as well.
    if (scripts->find(hostStyleFunctionName).isEmpty())
        scripts->insert(creationScript(hostStyleFunctionName, hostStyleSource(), true));
}

} // namespace PageScripts
