// Which links of a page lead to a directory's submission page, and in what order: the words of
// the classifier's patterns file (in its languages), link titles, addresses and the known
// scripts' paths; never another site.
#include "DiscoverySearch.h"
#include "SubmitLinkSearch.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

namespace {

SubmitLinkSearch search()
{
    const QByteArray patterns = testfiles::readAll(
        QStringLiteral(QUORVANE_SOURCE_DIR "/browser/scripts/fieldPatterns.json"));
    const SubmitLinkWords words = SubmitLinkWords::fromPatternsJson(patterns);
    EXPECT_FALSE(words.text.isEmpty());
    return SubmitLinkSearch(words);
}

const QUrl home(QStringLiteral("http://dir.test/"));

QStringList ranked(const QString &links)
{
    QStringList out;
    for (const SubmitCandidate &candidate :
         search().candidates("<html><body>" + links + "</body></html>", home))
        out.append((candidate.section ? "section " : "") + candidate.url.toString());
    return out;
}

TEST(SubmitLinkSearch, FindsTheSubmissionLinkInEachLanguageAndSpelling)
{
    const QList<QPair<QString, QString>> cases = {
        {R"(<a href="/submit.php">Submit Link</a>)", "http://dir.test/submit.php"},
        {R"(<a href="/x1">Add your site</a>)", "http://dir.test/x1"},
        {R"(<a href="/x2">Suggest a Site</a>)", "http://dir.test/x2"},
        {R"(<a href="/x3">Link eintragen</a>)", "http://dir.test/x3"},
        {R"(<a href="/x4">Proposer un site</a>)", "http://dir.test/x4"},
        {R"(<a href="/x5">Añadir sitio</a>)", "http://dir.test/x5"},
        {R"(<a href="/x6">Segnala sito</a>)", "http://dir.test/x6"},
        {R"(<a href="/x7">Link toevoegen</a>)", "http://dir.test/x7"},
        {R"(<a href="/x8">Добавить сайт</a>)", "http://dir.test/x8"},
        {R"(<a href="/x9">提交网站</a>)", "http://dir.test/x9"},
        {R"(<a href="/x10"><img src=add.gif></a>)", ""}, // says nothing
        // Only the title or only the address says it.
        {R"(<a href="/y1" title="Submit your website">+</a>)", "http://dir.test/y1"},
        {R"(<a href="/modules.php?name=Web_Links&amp;l_op=AddLink">+</a>)",
         "http://dir.test/modules.php?name=Web_Links&l_op=AddLink"},
        {R"(<a href="/submitWebsite">+</a>)", "http://dir.test/submitWebsite"},
        {R"(<a href="/addurl.php">+</a>)", "http://dir.test/addurl.php"},
        // "#addlink" on the home page is the home page.
        {R"(<a href="#addlink">Add Link</a>)", "http://dir.test/"},
        // Another site's submission page, or one that is no web page, is not this directory's.
        {R"(<a href="http://other.test/submit.php">Submit Link</a>)", ""},
        {R"(<a href="mailto:me@dir.test?subject=add%20url">Add URL</a>)", ""},
    };
    for (const auto &[links, first] : cases) {
        SCOPED_TRACE(links.toStdString());
        const QStringList found = ranked(links);
        EXPECT_EQ(found.value(0), first);
    }
}

TEST(SubmitLinkSearch, RanksStrongEvidenceFirstAndSectionsLast)
{
    EXPECT_EQ(ranked(R"(<a href="/links/">Links</a> <a href="/about">About</a>
                        <a href="/faq" title="How to add a link">FAQ</a>
                        <a href="/submit.php" title="Submit your link">Submit Link</a>
                        <a href="/submit.php">Submit</a>)"),
              (QStringList{"http://dir.test/submit.php", "http://dir.test/faq",
                           "section http://dir.test/links/"}));
}

TEST(SubmitLinkSearch, ReadsTheHomePagesTitleAndLanguage)
{
    EXPECT_EQ(DiscoverySearch::pageTitle("<html><head><title>\n Web &amp; More\n</title>"),
              "Web & More");
    EXPECT_EQ(DiscoverySearch::pageLanguage(R"(<!DOCTYPE html><html dir=ltr lang="de-AT">)"),
              "de-AT");
    EXPECT_EQ(DiscoverySearch::pageLanguage("<html><body lang=fr>"), "");
}

} // namespace
