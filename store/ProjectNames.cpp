#include "ProjectNames.h"

#include <QRegularExpression>
#include <algorithm>

namespace ProjectNames {

namespace {

QString refusal(const QString &name, const QString &reason)
{
    return QStringLiteral("\"%1\" cannot be a project name: %2 Please, use letters and numbers.")
        .arg(name, reason);
}

bool isControlOrBreak(QChar c)
{
    return c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
           c == QChar::ParagraphSeparator;
}

// The name as the message can show it: each control character or break becomes "?".
QString shown(const QString &name)
{
    QString text = name;
    for (QChar &c : text)
        if (isControlOrBreak(c))
            c = QLatin1Char('?');
    return text;
}

bool isDeviceName(const QString &name)
{
    // Windows reserves these names with any extension ("con.txt") and ignores letter case.
    const QRegularExpression devices(
        QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9])(\\..*)?$"),
        QRegularExpression::CaseInsensitiveOption);
    return devices.match(name).hasMatch();
}

} // namespace

QString problemWith(const QString &name)
{
    if (std::any_of(name.cbegin(), name.cend(), isControlOrBreak))
        return refusal(shown(name),
                       QStringLiteral("it holds a line break or another control character."));
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return refusal(name, QStringLiteral("\"/\" and \"\\\" separate folders."));
    const bool dotsAndSpacesOnly = std::all_of(name.cbegin(), name.cend(), [](QChar c) {
        return c == QLatin1Char('.') || c == QLatin1Char(' ');
    });
    if (dotsAndSpacesOnly)
        return refusal(name, QStringLiteral("a name of dots and spaces only names no folder."));
    if (name.startsWith(QLatin1Char('.')))
        return refusal(name, QStringLiteral("a folder whose name starts with a dot is hidden and "
                                            "would not show in the project list."));
    if (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' ')))
        return refusal(name, QStringLiteral("a folder name may not end in a dot or a space."));
    if (isDeviceName(name))
        return refusal(name, QStringLiteral("Windows reserves it for a device."));
    return QString();
}

} // namespace ProjectNames
