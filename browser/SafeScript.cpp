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

// Wraps the function so that any result or exception comes back as one JSON text.
QString wrappedCall(const QString &functionSource, const QByteArray &argumentJson)
{
    return QStringLiteral("(function () { try { var result = (") + functionSource +
           QStringLiteral(")(") + QString::fromUtf8(argumentJson) +
           QStringLiteral("); return JSON.stringify({ok: true, value: result === undefined ? "
                          "null : result}); } catch (e) { return JSON.stringify({ok: false, "
                          "error: String(e && e.message || e)}); } })()");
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
    if (!browser)
        throw QuorvaneError(QStringLiteral("There is no browser to read the page from"));
    QPointer<TWebbrowser> guard(browser);
    auto pending = std::make_shared<PendingAnswer>();
    QEventLoop loop;
    pending->loop = &loop;

    // The answer may arrive after a time-out; it then only lands in the shared state.
    browser->page()->runJavaScript(wrappedCall(functionSource, argumentJson), SafeJsWorld,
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
    const QJsonObject answer = QJsonDocument::fromJson(pending->json.toUtf8()).object();
    if (!answer.value(QLatin1String("ok")).toBool())
        throw QuorvaneError(answer.value(QLatin1String("error"))
                                .toString(QStringLiteral("The page could not be read")));
    return answer.value(QLatin1String("value"));
}
