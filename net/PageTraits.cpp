/*
 * Judges a page by patterns in its raw HTML, without parsing it. The form test cuts the page into
 * forms and passes each to a helper that weighs the names and number of its text fields. The
 * parked-page test is separate and looks for fixed phrases. The results are heuristics, so
 * changing a word list shifts which pages match.
 */
#include "PageTraits.h"

#include <QRegularExpression>

namespace PageTraits {

namespace {

const QRegularExpression::PatternOptions caseless = QRegularExpression::CaseInsensitiveOption;

// The value of attribute `name` in a tag's text, lower case; empty when it has none.
QString attribute(const QString &tag, const QString &name)
{
    // The leading \s keeps "data-name=" from matching "name". `name` enters the pattern unescaped,
    // so it must hold no special characters.
    const QRegularExpression pattern(
        QStringLiteral(R"re(\s%1\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s"'>]+)))re").arg(name),
        caseless);
    const QRegularExpressionMatch m = pattern.match(tag);
    if (!m.hasMatch())
        return {};
    for (int group = 1; group <= 3; ++group) {
        if (m.capturedStart(group) >= 0)
            return m.captured(group).toLower();
    }
    return {};
}

// One telling name or id is enough; otherwise two text fields are needed. A lone field named "q"
// therefore fails.
bool isSubmissionForm(const QString &formText)
{
    static const QRegularExpression control(QStringLiteral(R"(<(input|textarea)\b[^>]*>)"),
                                            caseless);
    static const QRegularExpression telling(
        QStringLiteral("url|link|site|web|title|desc|mail|name|keyword"), caseless);
    static const QRegularExpression searchBox(QStringLiteral("search|^q$|query"), caseless);
    int textFields = 0;
    for (auto it = control.globalMatch(formText); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString tag = m.captured(0);
        if (m.captured(1).compare(QLatin1String("input"), Qt::CaseInsensitive) == 0) {
            const QString type = attribute(tag, QStringLiteral("type"));
            // An input without a type counts as a text field; hidden, password and checkbox inputs
            // do not.
            if (!type.isEmpty() && type != u"text" && type != u"url" && type != u"email")
                continue;
        }
        ++textFields;
        for (const QString &label :
             {attribute(tag, QStringLiteral("name")), attribute(tag, QStringLiteral("id"))}) {
            // A search word overrules a telling one: "site_search" contains "site" but is passed
            // over, though its field is still counted.
            if (telling.match(label).hasMatch() && !searchBox.match(label).hasMatch())
                return true;
        }
    }
    return textFields >= 2;
}

} // namespace

bool hasForm(const QString &html)
{
    // The \b keeps longer tag names that start with "form" from matching.
    static const QRegularExpression form(QStringLiteral(R"(<form\b)"), caseless);
    return form.match(html).hasMatch();
}

bool hasSubmissionForm(const QString &html)
{
    // A form runs to its end tag, or to the next form or the page's end when it has none.
    static const QRegularExpression form(
        QStringLiteral(R"(<form\b.*?(?:</form\s*>|(?=<form\b)|$))"),
        caseless | QRegularExpression::DotMatchesEverythingOption);
    for (auto it = form.globalMatch(html); it.hasNext();) {
        if (isSubmissionForm(it.next().captured(0)))
            return true;
    }
    return false;
}

bool looksParked(const QString &html)
{
    static const QLatin1String phrases[] = {
        QLatin1String("domain is for sale"), QLatin1String("domain may be for sale"),
        QLatin1String("buy this domain"),    QLatin1String("this domain is parked"),
        QLatin1String("domain parking"),     QLatin1String("parked free"),
        QLatin1String("parked domain"),      QLatin1String("sedoparking"),
        QLatin1String("parkingcrew"),        QLatin1String("bodis.com"),
        QLatin1String("domain has expired"), QLatin1String("renew this domain"),
        QLatin1String("hugedomains"),        QLatin1String("is available for purchase"),
    };
    for (const QLatin1String &phrase : phrases) {
        // One phrase anywhere in the source is enough, including in script addresses and
        // attributes. A phrase interrupted by a tag or line break does not match.
        if (html.contains(phrase, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace PageTraits
