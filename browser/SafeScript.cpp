#include "SafeScript.h"

#include "QuorvaneError.h"
#include "TWebbrowser.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>
#include <QWebEnginePage>
#include <memory>

namespace {
struct PendingAnswer
{
    bool answered = false;
    QString json;
    QPointer<QEventLoop> loop;
};

// Calls the function that `callee` evaluates to, so that any result or exception comes back as
// one JSON text; a callee that is no function answers {absent: true}.
QString wrappedCall(const QString &callee, const QByteArray &argumentJson)
{
    return QStringLiteral("(function () { var f = (") + callee +
           QStringLiteral("); if (typeof f !== 'function') return '{\"absent\":true}'; "
                          "try { var result = f(") +
           QString::fromUtf8(argumentJson) +
           QStringLiteral("); return JSON.stringify({ok: true, value: result === undefined ? "
                          "null : result}); } catch (e) { return JSON.stringify({ok: false, "
                          "error: String(e && e.message || e)}); } })()");
}

// Runs the wrapped call and waits for its answer object.
QJsonObject runWrapped(TWebbrowser *browser, const QString &script, int timeoutMs)
{
    if (!browser)
        throw QuorvaneError(QStringLiteral("There is no browser to read the page from"));
    QPointer<TWebbrowser> guard(browser);
    auto pending = std::make_shared<PendingAnswer>();
    QEventLoop loop;
    pending->loop = &loop;

    // The answer may arrive after a time-out; it then only lands in the shared state.
    browser->page()->runJavaScript(script, SafeScript::SafeJsWorld,
                                   [pending](const QVariant &value) {
                                       pending->answered = true;
                                       pending->json = value.toString();
                                       if (pending->loop)
                                           pending->loop->quit();
                                   });
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(browser, &QObject::destroyed, &loop, &QEventLoop::quit);
    if (!pending->answered) {
        timer.start(timeoutMs);
        loop.exec();
    }
    pending->loop = nullptr;

    // A page torn down with its browser answers with nothing; report the closing instead.
    if (!guard)
        throw QuorvaneError(QStringLiteral("The browser was closed while reading its page"));
    if (!pending->answered) {
        throw QuorvaneError(QStringLiteral("The page did not answer in time"));
    }
    return QJsonDocument::fromJson(pending->json.toUtf8()).object();
}

QJsonValue valueOf(const QJsonObject &answer)
{
    if (!answer.value(QLatin1String("ok")).toBool())
        throw QuorvaneError(answer.value(QLatin1String("error"))
                                .toString(QStringLiteral("The page could not be read")));
    return answer.value(QLatin1String("value"));
}
} // namespace

QJsonValue SafeScript::call(TWebbrowser *browser, const QString &functionSource,
                            const QJsonValue &argument, int timeoutMs)
{
    // A lone value has no JSON document of its own: serialise it inside an array, then drop
    // the brackets.
    const QByteArray array = QJsonDocument(QJsonArray{argument}).toJson(QJsonDocument::Compact);
    return callWithJsonText(browser, functionSource, array.mid(1, array.size() - 2), timeoutMs);
}

QJsonValue SafeScript::callWithJsonText(TWebbrowser *browser, const QString &functionSource,
                                        const QByteArray &argumentJson, int timeoutMs)
{
    return valueOf(runWrapped(browser, wrappedCall(functionSource, argumentJson), timeoutMs));
}

std::optional<QJsonValue> SafeScript::callResident(TWebbrowser *browser, const QString &globalName,
                                                   const QByteArray &argumentJson, int timeoutMs)
{
    const QJsonObject answer = runWrapped(
        browser, wrappedCall(QStringLiteral("globalThis.") + globalName, argumentJson), timeoutMs);
    if (answer.value(QLatin1String("absent")).toBool())
        return std::nullopt;
    return valueOf(answer);
}
