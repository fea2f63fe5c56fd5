#include "PacketValueCheck.h"

#include "PacketEscaping.h"
#include "TextEncoding.h"

#include <QDate>

namespace datapacket {

namespace {

bool isDigits(QByteArrayView text)
{
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return !text.isEmpty();
}

bool equalsIgnoringCase(QByteArrayView text, const char *word)
{
    return text.compare(QByteArrayView(word), Qt::CaseInsensitive) == 0;
}

// Messages quote the value; a 50 MB value must not become a 50 MB message box.
QString shownValue(QByteArrayView raw)
{
    constexpr qsizetype kShown = 40;
    if (raw.size() <= kShown)
        return decodeStored(raw);
    return decodeStored(raw.first(kShown)) + QStringLiteral("...");
}

bool isNameCharacter(char16_t c, bool first)
{
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || c == u':')
        return true;
    if (c >= 0x80) // written as one byte, which the parser takes as a name character
        return textencoding::unicodeToWindows1252(c) >= 0;
    return !first && ((c >= u'0' && c <= u'9') || c == u'-' || c == u'.');
}

} // namespace

bool isWritableName(QStringView name)
{
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (!isNameCharacter(name[i].unicode(), i == 0))
            return false;
    }
    return !name.isEmpty();
}

bool isValidStoredValue(FieldType type, QByteArrayView raw)
{
    switch (type) {
    case FieldType::Integer: {
        QByteArrayView digits = raw.trimmed();
        if (digits.startsWith('-') || digits.startsWith('+'))
            digits = digits.sliced(1);
        if (!isDigits(digits))
            return false;
        bool ok = false;
        (void)raw.trimmed().toInt(&ok, 10); // only whether it fits in 32 bits matters
        return ok;
    }
    case FieldType::Date: {
        if (raw.size() != 8 || !isDigits(raw))
            return false;
        auto number = [&](int from, int digits) {
            int value = 0;
            for (int i = from; i < from + digits; ++i)
                value = value * 10 + (raw[i] - '0');
            return value;
        };
        return QDate::isValid(number(0, 4), number(4, 2), number(6, 2));
    }
    case FieldType::Boolean:
        return equalsIgnoringCase(raw, "TRUE") || equalsIgnoringCase(raw, "FALSE");
    case FieldType::String:
    case FieldType::Other:
        return true;
    }
    return true;
}

QString invalidValueReason(FieldType type, QByteArrayView raw)
{
    switch (type) {
    case FieldType::Integer:
        return QStringLiteral("'%1' is not a valid integer value").arg(shownValue(raw));
    case FieldType::Date:
        return QStringLiteral("'%1' is not a valid date").arg(shownValue(raw));
    case FieldType::Boolean:
        return QStringLiteral("'%1' is not a valid boolean value").arg(shownValue(raw));
    default:
        return QString();
    }
}

} // namespace datapacket
