#include "FillScriptCall.h"

#include "QuorvaneError.h"
#include "SafeScript.h"
#include "TWebbrowser.h"

#include <QEventLoop>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>
#include <QWebEnginePage>
#include <memory>

namespace FillScriptCall {

namespace {

struct CachedList
{
    QStringList names; // kept alive, so an equal shared list is recognised at once
    QByteArray json;
};

struct PendingAnswer
{
    bool answered = false;
    QString json;
    QPointer<QEventLoop> loop;
};

const char hexDigits[] = "0123456789abcdef";

} // namespace

void appendJsonString(QByteArray &out, const QString &text)
{
    out += '"';
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '"' || u == '\\') {
            out += '\\';
            out += char(u);
        } else if (u < 0x20 || u == 0x2028 || u == 0x2029 || (u >= 0xD800 && u <= 0xDFFF) ||
                   u >= 0x80) {
            // Everything outside printable ASCII as \u escapes: the text stays ASCII and a
            // lone surrogate cannot break the encoding.
            out += "\\u";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += hexDigits[(u >> shift) & 0xF];
        } else {
            out += char(u);
        }
    }
    out += '"';
}

const QByteArray &jsonArrayCached(const QString &key, const QStringList &names)
{
    static QHash<QString, CachedList> cache;
    CachedList &entry = cache[key];
    if (entry.json.isEmpty() || entry.names != names) {
        entry.names = names;
        entry.json = "[";
        for (qsizetype i = 0; i < names.size(); ++i) {
            if (i)
                entry.json += ',';
            appendJsonString(entry.json, names[i]);
        }
        entry.json += ']';
    }
    return entry.json;
}

QJsonValue call(TWebbrowser *browser, const QString &functionSource, const QByteArray &jsonArgument)
{
    if (!browser)
        throw QuorvaneError(QStringLiteral("There is no browser to read the page from"));
    QPointer<TWebbrowser> guard(browser);
    auto pending = std::make_shared<PendingAnswer>();
    QEventLoop loop;
    pending->loop = &loop;
    const QString script =
        QStringLiteral("(function () { try { var result = (") + functionSource +
        QStringLiteral(")(") + QString::fromLatin1(jsonArgument) +
        QStringLiteral("); return JSON.stringify({ok: true, value: result === undefined ? null "
                       ": result}); } catch (e) { return JSON.stringify({ok: false, error: "
                       "String(e && e.message || e)}); } })()");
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
        timer.start(SafeScript::DefaultTimeoutMs);
        loop.exec();
    }
    pending->loop = nullptr;
    if (!pending->answered) {
        if (!guard)
            throw QuorvaneError(QStringLiteral("The browser was closed while reading its page"));
        throw QuorvaneError(QStringLiteral("The page did not answer in time"));
    }
    const QJsonObject answer = QJsonDocument::fromJson(pending->json.toUtf8()).object();
    if (!answer.value(QLatin1String("ok")).toBool())
        throw QuorvaneError(answer.value(QLatin1String("error"))
                                .toString(QStringLiteral("The page could not be filled")));
    return answer.value(QLatin1String("value"));
}

} // namespace FillScriptCall
