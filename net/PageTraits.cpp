#include "PageTraits.h"

#include <QRegularExpression>

namespace PageTraits {

bool hasForm(const QByteArray &html)
{
    static const QRegularExpression form(QStringLiteral(R"(<form\b)"),
                                         QRegularExpression::CaseInsensitiveOption);
    return form.match(QString::fromUtf8(html)).hasMatch();
}

bool looksParked(const QByteArray &html)
{
    static const char *const phrases[] = {
        "domain is for sale", "domain may be for sale",
        "buy this domain",    "this domain is parked",
        "domain parking",     "parked free",
        "parked domain",      "sedoparking",
        "parkingcrew",        "bodis.com",
        "domain has expired", "renew this domain",
        "hugedomains",        "is available for purchase",
    };
    const QByteArray lower = html.toLower();
    for (const char *phrase : phrases) {
        if (lower.contains(phrase))
            return true;
    }
    return false;
}

} // namespace PageTraits
