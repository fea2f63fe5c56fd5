#pragma once
// JSON text for the arguments of page scripts. The text is spliced into a fixed call of a
// resident function, so it must stay one JSON value whatever the data holds: every character
// outside printable ASCII is written as a \u escape, which keeps quotes, backslashes, line
// separators (U+2028/2029) and lone surrogates from ending or breaking the literal, and keeps
// the text pure ASCII.
#include <QByteArray>
#include <QJsonValue>
#include <QString>
#include <QStringList>

namespace ScriptArguments {

// Appends text as a JSON string literal (quotes included).
void appendString(QByteArray &out, const QString &text);
QByteArray string(const QString &text);
// A JSON array of strings.
QByteArray stringList(const QStringList &texts);
// Any JSON value (objects keep their keys' order as QJsonObject sorts them). Numbers that are
// not finite become null, as JSON has no other way to write them.
QByteArray value(const QJsonValue &value);

} // namespace ScriptArguments
