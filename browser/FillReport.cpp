#include "FillReport.h"

namespace FillReport {

QString sourceOf(const FilledRole &role)
{
    if (role.count <= 0)
        return QString();
    if (role.via == QLatin1String("name"))
        return QStringLiteral("mapped");
    if (role.via == QLatin1String("candidates"))
        return QStringLiteral("candidate");
    if (role.via == QLatin1String("script"))
        return QStringLiteral("script");
    if (role.via == QLatin1String("guess"))
        return QStringLiteral("guessed");
    return QString();
}

QStringList driftMessages(const QList<FilledRole> &report)
{
    QStringList messages;
    for (const FilledRole &role : report) {
        // "*" fills nothing on purpose, and an empty mapping names no element to miss.
        if (role.via == QLatin1String("name") && role.count == 0 && !role.name.isEmpty() &&
            role.name != QLatin1String("*"))
            messages.append(
                QStringLiteral("form changed: %1 %2 not found").arg(role.role, role.name));
    }
    return messages;
}

QString statusText(const QList<FilledRole> &report)
{
    static const QStringList order = {QStringLiteral("mapped"), QStringLiteral("candidate"),
                                      QStringLiteral("script"), QStringLiteral("guessed")};
    QList<int> counts(order.size(), 0);
    int total = 0;
    for (const FilledRole &role : report) {
        const qsizetype at = order.indexOf(sourceOf(role));
        if (at >= 0) {
            ++counts[at];
            ++total;
        }
    }
    QString text;
    if (total == 0) {
        text = QStringLiteral("Auto Fill: nothing matched");
    } else {
        QStringList parts;
        for (qsizetype i = 0; i < order.size(); ++i) {
            if (counts[i] > 0)
                parts.append(QStringLiteral("%1 %2").arg(counts[i]).arg(order[i]));
        }
        text = QStringLiteral("Auto Fill: %1 %2 filled (%3)")
                   .arg(total)
                   .arg(total == 1 ? QStringLiteral("field") : QStringLiteral("fields"),
                        parts.join(QStringLiteral(", ")));
    }
    const QStringList drift = driftMessages(report);
    if (!drift.isEmpty())
        text += QStringLiteral("; ") + drift.join(QStringLiteral("; "));
    return text;
}

QString elementText(const FilledRole &role)
{
    if (role.elements.isEmpty())
        return QString();
    const FilledElement &first = role.elements.first();
    QString text = !first.name.isEmpty() ? first.name
                   : !first.id.isEmpty() ? QLatin1Char('#') + first.id
                                         : first.tag;
    if (role.elements.size() > 1)
        text += QStringLiteral(" (%1 elements)").arg(role.elements.size());
    return text;
}

QList<QPair<QString, QString>> learnedMapping(const QList<FilledRole> &report)
{
    QList<QPair<QString, QString>> learned;
    for (const FilledRole &role : report) {
        const QString source = sourceOf(role);
        if ((source == QLatin1String("script") || source == QLatin1String("guessed")) &&
            !role.name.isEmpty())
            learned.append({role.role, role.name});
    }
    return learned;
}

QString recognisedScript(const QList<FilledRole> &report)
{
    return report.isEmpty() ? QString() : report.first().recognised;
}

} // namespace FillReport
