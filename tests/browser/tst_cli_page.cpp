// quorvane-cli page: each reader's output for a page loaded headless, the source as raw bytes,
// and the errors for a wrong reader and a page that does not load.
#include "TestCli.h"
#include "TestFiles.h"

#include <QUrl>
#include <gtest/gtest.h>

namespace {
using testfiles::CliRun;

CliRun runPage(const QString &reader, const QString &page)
{
    return testfiles::runCli({QStringLiteral("page"), reader, page}, 120000);
}

QString fixture(const QString &name)
{
    return testfiles::fixturePath(QStringLiteral("docinfo/") + name);
}
} // namespace

TEST(CliPage, PrintsEachReadersLines)
{
    const QString page = fixture(QStringLiteral("inspect.html"));
    const struct
    {
        const char *reader;
        QString expected;
    } cases[] = {
        {"links", QStringLiteral("https://dir.example/add\nhttps://dir.example/rules\n")},
        {"frames", QString()},
        {"tree", QStringLiteral("Form0: submit\n  url = http://\n    text\n    MaxLen=120\n"
                                "  cat = 1\n    select-one\n    Arts = <1>\n    Shopping = <2>\n")},
        {"fields", QStringLiteral("Name :url ; ID : ; TagName :INPUT ; toString :[object "
                                  "HTMLInputElement] ; innerText : ; innerHTML :\n"
                                  "Name :cat ; ID : ; TagName :SELECT ; toString :[object "
                                  "HTMLSelectElement] ; innerText :Arts\nShopping ; innerHTML "
                                  ":<option value=\"1\">Arts</option><option "
                                  "value=\"2\">Shopping</option>\n")},
    };
    for (const auto &c : cases) {
        const CliRun run = runPage(QString::fromLatin1(c.reader), page);
        EXPECT_EQ(run.status, 0) << c.reader << run.err.toStdString();
        EXPECT_EQ(run.out.toStdString(), c.expected.toStdString()) << c.reader;
    }
    const CliRun text = runPage(QStringLiteral("text"), page);
    EXPECT_TRUE(text.out.contains(QStringLiteral("Add"))) << text.out.toStdString();
    EXPECT_FALSE(text.out.contains(QStringLiteral("<a"))) << text.out.toStdString();
}

TEST(CliPage, SourceIsTheFilesBytesWithAdjustedLineBreaks)
{
    const CliRun run = runPage(QStringLiteral("source"), fixture(QStringLiteral("crlf.html")));
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("<html><head><title>Lines</title></head>\r\r\n")))
        << run.out.toStdString();
    EXPECT_EQ(run.out.count(QStringLiteral("\r\r\n")), 6);
}

TEST(CliPage, RefusesAnUnknownReaderAndAPageThatDoesNotLoad)
{
    const CliRun unknown = runPage(QStringLiteral("colours"), fixture(QStringLiteral("crlf.html")));
    EXPECT_EQ(unknown.status, 2);
    EXPECT_TRUE(unknown.err.contains(QStringLiteral("usage: quorvane-cli page")))
        << unknown.err.toStdString();
    const CliRun missing =
        runPage(QStringLiteral("links"), fixture(QStringLiteral("nothing-here.html")));
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("could not be loaded")))
        << missing.err.toStdString();
}
