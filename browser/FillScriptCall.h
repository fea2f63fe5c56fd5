#pragma once
// Runs the fill script in the isolated world with an argument that is already JSON text, and
// waits for its answer. Auto Fill sends large candidate lists on every fill; serialising them
// once and splicing the cached text saves most of the work of building the call.
#include <QByteArray>
#include <QJsonValue>
#include <QString>
#include <QStringList>

class TWebbrowser;

namespace FillScriptCall {

// A JSON string literal for the text (quotes included).
void appendJsonString(QByteArray &out, const QString &text);

// The JSON array text of a name list, cached for the last list seen per key: a list that is
// still the same shared list (as candidate lists are between rebuilds) costs nothing.
const QByteArray &jsonArrayCached(const QString &key, const QStringList &names);

// Throws QuorvaneError when the browser is null or destroyed during the wait, when the script
// throws, or when no answer comes in time.
QJsonValue call(TWebbrowser *browser, const QString &functionSource,
                const QByteArray &jsonArgument);

} // namespace FillScriptCall
