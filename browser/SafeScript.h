#pragma once
// Runs one of our script functions on a browser's page in the isolated world, with one JSON
// argument, and waits (processing events) for its JSON answer. Page scripts cannot see or
// replace what runs there; values never become part of the script text.
#include <QByteArray>
#include <QJsonValue>
#include <QString>
#include <QWebEngineScript>

class TWebbrowser;

namespace SafeScript {

inline constexpr quint32 SafeJsWorld = QWebEngineScript::ApplicationWorld;
inline constexpr int DefaultTimeoutMs = 10000;

// A script for a profile's script collection that runs in the isolated world.
QWebEngineScript profileScript(const QString &name, QWebEngineScript::InjectionPoint point,
                               bool subFrames, const QString &source);

// Calls a resident function of the page library (PageScripts.h) by name, e.g. "fill" or
// "document.links": only the name and the argument travel. A document that does not hold the
// library yet (one created before it was installed) gets it with this call.
// Throws QuorvaneError when the browser is null or destroyed during the wait, when the function
// throws or does not exist, or when no answer comes within timeoutMs.
QJsonValue callResident(TWebbrowser *browser, const QString &name,
                        const QJsonValue &argument = QJsonValue(),
                        int timeoutMs = DefaultTimeoutMs);
// The same with an argument that is already JSON text (one value).
QJsonValue callResidentWithJsonText(TWebbrowser *browser, const QString &name,
                                    const QByteArray &argumentJson,
                                    int timeoutMs = DefaultTimeoutMs);

// Runs a function sent with the call (a JavaScript function expression, e.g.
// "function (arg) { return 1; }"), for checks and measurements that the library has no
// function for. Throws as callResident.
QJsonValue call(TWebbrowser *browser, const QString &functionSource,
                const QJsonValue &argument = QJsonValue(), int timeoutMs = DefaultTimeoutMs);
QJsonValue callWithJsonText(TWebbrowser *browser, const QString &functionSource,
                            const QByteArray &argumentJson, int timeoutMs = DefaultTimeoutMs);

} // namespace SafeScript
