#pragma once
// Finding a directory's submission page among the links of its pages, without a browser: link
// texts, titles and addresses that say "submit / add URL / suggest a site" in the languages the
// field classifier knows, and the paths the known directory scripts use. The word lists are the
// classifier's own data (its patterns file, key "submitLink"); the caller hands them in.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

struct SubmitLinkWords
{
    QStringList text;    // a submission link's text or title
    QStringList address; // its address, path and query read as words
    QStringList section; // a section of the site ("Links") that may hold it one page further

    // The "submitLink" object of the field patterns file; empty lists when it has none.
    static SubmitLinkWords fromPatternsJson(const QByteArray &json);
};

struct SubmitCandidate
{
    QUrl url; // without a fragment: "#addlink" on the home page is the home page
    QString text;
    int score = 0;
    bool section = false; // only a way to the submission page, not one itself
};

class SubmitLinkSearch
{
public:
    explicit SubmitLinkSearch(const SubmitLinkWords &words);

    // The page's links to pages of its own site that may be the submission page, best first,
    // each page once; section links come last, marked.
    QList<SubmitCandidate> candidates(const QString &html, const QUrl &pageUrl) const;

    // Text as the classifier compares it: words split at case changes, lower case, accents
    // dropped, every run of other characters one space.
    static QString words(const QString &text);

private:
    int scoreOf(const QString &text, const QString &title, const QUrl &url) const;

    QList<QRegularExpression> m_text;
    QList<QRegularExpression> m_address;
    QList<QRegularExpression> m_section;
    QStringList m_knownPaths; // lower case, e.g. "/submit.php"
};
