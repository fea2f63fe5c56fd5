#include "ScriptArguments.h"

#include <QJsonArray>
#include <QJsonObject>
#include <cmath>

namespace ScriptArguments {

namespace {

const char hexDigits[] = "0123456789abcdef";

void appendNumber(QByteArray &out, double number)
{
    if (!std::isfinite(number)) {
        out += "null";
        return;
    }
    // Whole numbers within the exactly representable range read best without an exponent.
    if (number == std::trunc(number) && std::abs(number) < 9007199254740992.0)
        out += QByteArray::number(qint64(number));
    else
        out += QByteArray::number(number, 'g', 17);
}

} // namespace

void appendString(QByteArray &out, const QString &text)
{
    out += '"';
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '"' || u == '\\') {
            out += '\\';
            out += char(u);
        } else if (u < 0x20 || u >= 0x7F) {
            out += "\\u";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += hexDigits[(u >> shift) & 0xF];
        } else {
            out += char(u);
        }
    }
    out += '"';
}

QByteArray string(const QString &text)
{
    QByteArray out;
    appendString(out, text);
    return out;
}

QByteArray stringList(const QStringList &texts)
{
    QByteArray out = "[";
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (i)
            out += ',';
        appendString(out, texts[i]);
    }
    return out + ']';
}

QByteArray value(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool() ? "true" : "false";
    case QJsonValue::Double: {
        QByteArray out;
        appendNumber(out, value.toDouble());
        return out;
    }
    case QJsonValue::String:
        return string(value.toString());
    case QJsonValue::Array: {
        QByteArray out = "[";
        const QJsonArray array = value.toArray();
        for (qsizetype i = 0; i < array.size(); ++i) {
            if (i)
                out += ',';
            out += ScriptArguments::value(array.at(i));
        }
        return out + ']';
    }
    case QJsonValue::Object: {
        QByteArray out = "{";
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (it != object.begin())
                out += ',';
            appendString(out, it.key());
            out += ':';
            out += ScriptArguments::value(it.value());
        }
        return out + '}';
    }
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    return "null";
}

} // namespace ScriptArguments
