#include "SubmitLinkSearch.h"

#include "DirectoryDatabase.h"
#include "DirectoryPresets.h"
#include "LinkScanner.h"
#include "SiteMatch.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <algorithm>

namespace {

QStringList stringsOf(const QJsonValue &value)
{
    QStringList out;
    for (const QJsonValue &item : value.toArray())
        out.append(item.toString());
    return out;
}

QList<QRegularExpression> compiled(const QStringList &patterns)
{
    QList<QRegularExpression> out;
    for (const QString &pattern : patterns) {
        QRegularExpression expression(pattern, QRegularExpression::CaseInsensitiveOption |
                                                   QRegularExpression::UseUnicodePropertiesOption);
        // A pattern this engine cannot compile decides nothing, as in the page scripts.
        if (expression.isValid())
            out.append(expression);
    }
    return out;
}

bool anyMatch(const QList<QRegularExpression> &list, const QString &text)
{
    if (text.isEmpty())
        return false;
    return std::any_of(list.begin(), list.end(), [&](const QRegularExpression &expression) {
        return expression.match(text).hasMatch();
    });
}

// The submission pages the known directory scripts put under their home, as the presets
// write them.
QStringList presetSubmitPaths()
{
    QStringList paths;
    for (const DirectoryPresets::Preset &preset : DirectoryPresets::all()) {
        for (const DirectoryPresets::ColumnWrite &write : preset.writes) {
            if (write.position == DirectoryDatabase::posSubmitLink &&
                write.kind == DirectoryPresets::ColumnWrite::DirectoryAddress &&
                !write.text.isEmpty() && !paths.contains(write.text.toLower()))
                paths.append(write.text.toLower());
        }
    }
    return paths;
}

constexpr int textWeight = 8;
constexpr int titleWeight = 6;
constexpr int addressWeight = 5;
constexpr int knownPathWeight = 4;

} // namespace

SubmitLinkWords SubmitLinkWords::fromPatternsJson(const QByteArray &json)
{
    const QJsonObject lists =
        QJsonDocument::fromJson(json).object().value(QLatin1String("submitLink")).toObject();
    return {stringsOf(lists.value(QLatin1String("text"))),
            stringsOf(lists.value(QLatin1String("address"))),
            stringsOf(lists.value(QLatin1String("section")))};
}

SubmitLinkSearch::SubmitLinkSearch(const SubmitLinkWords &words)
    : m_text(compiled(words.text)), m_address(compiled(words.address)),
      m_section(compiled(words.section)), m_knownPaths(presetSubmitPaths())
{}

QString SubmitLinkSearch::words(const QString &text)
{
    static const QRegularExpression caseChange(QStringLiteral("(\\p{Ll})(\\p{Lu})"));
    QString s = text.left(400);
    s.replace(caseChange, QStringLiteral("\\1 \\2"));
    s = s.toLower().normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(s.size());
    bool space = false;
    QChar base;
    for (const QChar c : std::as_const(s)) {
        if (c.category() == QChar::Mark_NonSpacing) {
            // Accents of Latin letters go ("é" is "e"); other scripts keep theirs ("й").
            if (base.script() != QChar::Script_Latin && !base.isNull())
                out += c;
            continue;
        }
        const QChar kept = c == QChar(0x0142) ? QChar(u'l') : c;
        if (kept.isLetterOrNumber()) {
            if (space && !out.isEmpty())
                out += u' ';
            out += kept;
            base = kept;
            space = false;
        } else {
            space = true;
        }
    }
    return out.replace(QStringLiteral("\u00df"), QStringLiteral("ss"))
        .normalized(QString::NormalizationForm_C);
}

int SubmitLinkSearch::scoreOf(const QString &text, const QString &title, const QUrl &url) const
{
    int score = 0;
    if (anyMatch(m_text, words(text)))
        score += textWeight;
    if (anyMatch(m_text, words(title)))
        score += titleWeight;
    const QString path = url.path().toLower();
    if (anyMatch(m_address, words(url.path() + u' ' + url.query(QUrl::FullyDecoded))))
        score += addressWeight;
    if (std::any_of(m_knownPaths.begin(), m_knownPaths.end(),
                    [&](const QString &known) { return path.endsWith(known); }))
        score += knownPathWeight;
    return score;
}

QList<SubmitCandidate> SubmitLinkSearch::candidates(const QString &html, const QUrl &pageUrl) const
{
    QList<SubmitCandidate> found;
    QHash<QString, qsizetype> byPage;
    for (const FoundLink &link : LinkScanner::pageLinks(html, pageUrl)) {
        const QUrl target = link.href.adjusted(QUrl::RemoveFragment);
        if (!SiteMatch::isWebAddress(target) || !SiteMatch::sameSite(pageUrl, target))
            continue;
        SubmitCandidate candidate{target, link.anchorText,
                                  scoreOf(link.anchorText, link.title, link.href), false};
        if (candidate.score == 0) {
            if (!anyMatch(m_section, words(link.anchorText)))
                continue;
            candidate.section = true;
        }
        const QString key = SiteMatch::pageKey(target);
        const auto seen = byPage.constFind(key);
        if (seen == byPage.constEnd()) {
            byPage.insert(key, found.size());
            found.append(candidate);
        } else if (SubmitCandidate &kept = found[*seen];
                   candidate.score > kept.score || (kept.section && !candidate.section)) {
            kept = candidate;
        }
    }
    // Best first; a section only after every page that says it takes submissions.
    std::stable_sort(found.begin(), found.end(),
                     [](const SubmitCandidate &a, const SubmitCandidate &b) {
                         if (a.section != b.section)
                             return !a.section;
                         return a.score > b.score;
                     });
    return found;
}
