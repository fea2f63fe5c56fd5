/*
 * Runs our functions in the page's isolated world and turns their JSON answer into a value or a
 * QuorvaneError. The resident and the source-text calls each build one helper expression;
 * callThroughLibrary sends it, a second time with the library in front if the document lacks it,
 * and runAndWait holds the caller until the answer comes. Callers must expect an exception when
 * the browser is null or closed, the page stays silent, or the function reports failure.
 */
#include "SafeScript.h"

#include "PageAnswerWait.h"
#include "PageScripts.h"
#include "QuorvaneError.h"
#include "ScriptArguments.h"
#include "TWebbrowser.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QWebEnginePage>

namespace {
// Runs the script and waits for its value.
QVariant runAndWait(TWebbrowser *browser, const QString &script, int timeoutMs)
{
    if (!browser)
        throw QuorvaneError(QStringLiteral("There is no browser to read the page from"));
    QPointer<TWebbrowser> guard(browser);
    QWebEnginePage *page = browser->page();
    // waitForPageAnswer calls this lambda before it returns, so script can be captured by
    // reference.
    const std::optional<QVariant> value =
        waitForPageAnswer<QVariant>(page, timeoutMs, [page, &script](auto answer) {
            page->runJavaScript(script, SafeScript::SafeJsWorld, answer);
        });
    // A page torn down with its browser answers with nothing; report the closing instead.
    if (!guard)
        throw QuorvaneError(QStringLiteral("The browser was closed while reading its page"));
    if (!value)
        throw QuorvaneError(QStringLiteral("The page did not answer in time"));
    return *value;
}

// Runs a call of the library's helper; a document without the library answers with no text,
// and then gets the library together with the call.
QJsonValue callThroughLibrary(TWebbrowser *browser, const QString &helperCall, int timeoutMs)
{
    // typeof on an undeclared name gives 'undefined' rather than throwing, so a document without
    // the library answers null.
    const QString guarded = QStringLiteral("typeof __quorvane === 'object' ? ") + helperCall +
                            QStringLiteral(" : null");
    // Each try has the full time-out: 5000 ms can become nearly 10000 when the library has to be
    // sent. A first try that times out throws, so there is no second.
    QVariant answer = runAndWait(browser, guarded, timeoutMs);
    if (answer.typeId() != QMetaType::QString)
        answer = runAndWait(browser, PageScripts::librarySource() + QLatin1Char('\n') + helperCall,
                            timeoutMs);
    // Anything that is not a JSON object becomes an empty one, lacks ok, and ends in the default
    // error text.
    const QJsonObject object = QJsonDocument::fromJson(answer.toString().toUtf8()).object();
    if (!object.value(QLatin1String("ok")).toBool())
        throw QuorvaneError(object.value(QLatin1String("error"))
                                .toString(QStringLiteral("The page could not be read")));
    return object.value(QLatin1String("value"));
}
} // namespace

QWebEngineScript SafeScript::profileScript(const QString &name,
                                           QWebEngineScript::InjectionPoint point, bool subFrames,
                                           const QString &source)
{
    QWebEngineScript script;
    script.setName(name);
    // The world must match that of runAndWait, or calls would not see what this script defines.
    script.setWorldId(SafeJsWorld);
    script.setInjectionPoint(point);
    script.setRunsOnSubFrames(subFrames);
    script.setSourceCode(source);
    return script;
}

QJsonValue SafeScript::callResident(TWebbrowser *browser, const QString &name,
                                    const QJsonValue &argument, int timeoutMs)
{
    return callResidentWithJsonText(browser, name, ScriptArguments::value(argument), timeoutMs);
}

QJsonValue SafeScript::callResidentWithJsonText(TWebbrowser *browser, const QString &name,
                                                const QByteArray &argumentJson, int timeoutMs)
{
    // argumentJson goes into the script as it stands, so it must be one complete JSON value.
    return callThroughLibrary(
        browser,
        QStringLiteral("__quorvane.call(") + QString::fromLatin1(ScriptArguments::string(name)) +
            QLatin1Char(',') + QString::fromUtf8(argumentJson) + QLatin1Char(')'),
        timeoutMs);
}

QJsonValue SafeScript::call(TWebbrowser *browser, const QString &functionSource,
                            const QJsonValue &argument, int timeoutMs)
{
    return callWithJsonText(browser, functionSource, ScriptArguments::value(argument), timeoutMs);
}

QJsonValue SafeScript::callWithJsonText(TWebbrowser *browser, const QString &functionSource,
                                        const QByteArray &argumentJson, int timeoutMs)
{
    // The parentheses keep the source one expression, so a comma in it cannot split the arguments
    // of run.
    return callThroughLibrary(browser,
                              QStringLiteral("__quorvane.run((") + functionSource +
                                  QStringLiteral("),") + QString::fromUtf8(argumentJson) +
                                  QLatin1Char(')'),
                              timeoutMs);
}
