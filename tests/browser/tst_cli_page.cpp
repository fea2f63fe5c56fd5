// quorvane-cli page: each reader's output for a page loaded headless, the source as raw bytes
// (line breaks, wide, large, changing and busy pages from a loopback server), the errors for a
// wrong reader and a page that does not load, and a quiet standard error for a run that went well.
#include "ScriptedServer.h"
#include "TestCli.h"
#include "TestFiles.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <optional>

namespace {
using scriptedserver::Answer;
using scriptedserver::ScriptedServer;
using testfiles::CliRun;

// Sets (or, without a value, removes) an environment variable for the programs this test starts,
// and puts it back afterwards.
class ScopedEnvironment
{
public:
    ScopedEnvironment(const char *name, const std::optional<QByteArray> &value) : m_name(name)
    {
        if (qEnvironmentVariableIsSet(name))
            m_old = qgetenv(name);
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    ~ScopedEnvironment()
    {
        if (m_old)
            qputenv(m_name, *m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    std::optional<QByteArray> m_old;
};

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
    EXPECT_EQ(run.out.toStdString(), "<html><head><title>Lines</title></head>\r\n<body>\r\n"
                                     "<p>first</p>\r\n<p>second</p>\r\n\t<p>tab</p>\r\n"
                                     "</body></html>\r\n");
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

namespace {
const QString widePage = QStringLiteral("<html><body><p>wide \u00e9\u20ac</p>\n</body></html>");

QByteArray encoded(QStringConverter::Encoding encoding)
{
    QStringEncoder encode(encoding, QStringConverter::Flag::WriteBom);
    return encode(widePage);
}

Answer sourcePage(const QString &path, int)
{
    Answer answer;
    if (path == u"/lines.html") {
        answer.body = "<html>\r\n<body>\n\t<p>tab</p>\r\n\r\n</body></html>\n";
    } else if (path == u"/utf16le.html") {
        answer.body = encoded(QStringConverter::Utf16LE);
        answer.contentType = "text/html; charset=utf-16";
    } else if (path == u"/utf16be.html") {
        answer.body = encoded(QStringConverter::Utf16BE);
        answer.contentType = "text/html; charset=utf-16";
    } else if (path == u"/large.html") {
        answer.body = "<html><body>" + QByteArray(2 * 1024 * 1024, 'a') + "</body></html>";
    } else {
        answer.status = "404 Not Found";
    }
    return answer;
}
} // namespace

TEST(CliPage, SourceOfLoopbackPages)
{
    QTemporaryDir cache;
    ScopedEnvironment cacheHome("XDG_CACHE_HOME", cache.path().toUtf8());
    ScriptedServer server(sourcePage);
    const QString wideExpected =
        QStringLiteral("<html><body><p>wide \u00e9\u20ac</p>\r\n</body></html>");
    const struct
    {
        const char *path;
        int status;
        QString out;
        QString errContains;
    } cases[] = {
        {"/lines.html",
         0,
         QStringLiteral("<html>\r\n<body>\r\n\t<p>tab</p>\r\n\r\n</body></html>\r\n"),
         {}},
        {"/utf16le.html", 0, wideExpected, {}},
        {"/utf16be.html", 0, wideExpected, {}},
        {"/large.html", 1, QString(), QStringLiteral("larger than 2 MiB")},
    };
    for (const auto &c : cases) {
        const CliRun run =
            runPage(QStringLiteral("source"), server.url(QString::fromLatin1(c.path)).toString());
        EXPECT_EQ(run.status, c.status) << c.path << run.err.toStdString();
        // A wrong answer may be megabytes long: its start is enough to see what went wrong.
        EXPECT_TRUE(run.out == c.out) << c.path << " printed " << run.out.size()
                                      << " characters: " << run.out.left(200).toStdString();
        if (!c.errContains.isEmpty())
            EXPECT_TRUE(run.err.contains(c.errContains)) << c.path << run.err.toStdString();
    }
}

// A page that changes between requests: the second run prints what the server sends now, not
// the copy the first run left in the cache.
TEST(CliPage, SourceOfAChangingPageIsCurrent)
{
    QTemporaryDir cache;
    ScopedEnvironment cacheHome("XDG_CACHE_HOME", cache.path().toUtf8());
    ScriptedServer server([](const QString &, int number) {
        Answer answer;
        answer.body = "<p>version " + QByteArray::number(number) + "</p>";
        return answer;
    });
    const QString url = server.url(QStringLiteral("/changing.html")).toString();
    for (int run = 0; run < 2; ++run) {
        const CliRun source = runPage(QStringLiteral("source"), url);
        EXPECT_EQ(source.status, 0) << source.err.toStdString();
        EXPECT_EQ(source.out.toStdString(),
                  QStringLiteral("<p>version %1</p>")
                      .arg(server.requestsFor(QStringLiteral("/changing.html")))
                      .toStdString())
            << run;
    }
}

// A page busy in a script loop after it loaded, whose server refuses a second request: the run
// ends with a message, not a crash when its browser is destroyed.
TEST(CliPage, BusyPageEndsWithAMessage)
{
    QTemporaryDir cache;
    ScopedEnvironment cacheHome("XDG_CACHE_HOME", cache.path().toUtf8());
    ScriptedServer server([](const QString &, int number) {
        Answer answer;
        if (number > 1) {
            answer.status = "500 Internal Server Error";
            return answer;
        }
        answer.body = "<html><body><p>looping</p><script>window.addEventListener('load', "
                      "function () { setTimeout(function () { for (;;) {} }, 0); });"
                      "</script></body></html>";
        return answer;
    });
    const CliRun run =
        runPage(QStringLiteral("source"), server.url(QStringLiteral("/loop.html")).toString());
    EXPECT_EQ(run.status, 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("did not hand over"))) << run.err.toStdString();
}

// Without flags of the user's, a run that went well says nothing on standard error: no engine
// set-up alarms, no Chromium log lines, nothing the page wrote to its console.
TEST(CliPage, SuccessfulRunIsQuietOnStandardError)
{
    QTemporaryDir cache;
    ScopedEnvironment cacheHome("XDG_CACHE_HOME", cache.path().toUtf8());
    ScopedEnvironment noFlags("QTWEBENGINE_CHROMIUM_FLAGS", std::nullopt);
    // As a desktop session has it.
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ScopedEnvironment runtimeDir("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    ScriptedServer server([](const QString &, int) {
        Answer answer;
        answer.body = "<html><body><p>quiet page</p><script>console.log('log line');"
                      "console.error('error line');</script></body></html>";
        return answer;
    });
    const CliRun run =
        runPage(QStringLiteral("text"), server.url(QStringLiteral("/quiet.html")).toString());
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out.contains(QStringLiteral("quiet page"))) << run.out.toStdString();
    // Running as root, the tests turn Chromium's sandbox off; the engine then says so, rightly.
    QString err = run.err;
    if (qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        err.remove(QStringLiteral("Sandboxing disabled by user.\n"));
    EXPECT_EQ(err.toStdString(), std::string());
}
