#pragma once
// Runs one of our script functions on a browser's page in the isolated world, with one JSON
// argument, and waits (processing events) for its JSON answer. Page scripts cannot see or
// replace what runs there; values never become part of the script text.
#include <QJsonValue>
#include <QString>
#include <QWebEngineScript>
#include <optional>

class TWebbrowser;

namespace SafeScript {

inline constexpr quint32 SafeJsWorld = QWebEngineScript::ApplicationWorld;
inline constexpr int DefaultTimeoutMs = 10000;

// functionSource is a JavaScript function expression, e.g. "function (arg) { return 1; }".
// Throws QuorvaneError when the browser is null or destroyed during the wait, when the script
// throws, or when no answer comes within timeoutMs.
QJsonValue call(TWebbrowser *browser, const QString &functionSource,
                const QJsonValue &argument = QJsonValue(), int timeoutMs = DefaultTimeoutMs);

// The same with an argument that is already JSON text (one value), for callers that keep large
// parts of their argument serialised between calls.
QJsonValue callWithJsonText(TWebbrowser *browser, const QString &functionSource,
                            const QByteArray &argumentJson, int timeoutMs = DefaultTimeoutMs);

// Calls a function that a profile script left in the isolated world as globalThis.<globalName>
// (an identifier of ours), so that its source is not sent and compiled on every call. None when
// the page holds no such function, as a page created before the script was installed; throws
// as callWithJsonText otherwise.
std::optional<QJsonValue> callResident(TWebbrowser *browser, const QString &globalName,
                                       const QByteArray &argumentJson,
                                       int timeoutMs = DefaultTimeoutMs);

} // namespace SafeScript
