// The "Doc Info" readers on real pages: source bytes and their line breaks, wide and changing
// pages, a page busy in a script loop, plain text, links and
// frames across nested frames and two origins (one frame unreachable), images with their cached
// files, form field lines and the form tree.
#include "DocInfoReaders.h"
#include "GuiLoopbackServer.h"
#include "GuiWait.h"
#include "HtmlDocument.h"
#include "QuorvaneError.h"
#include "ResourceCache.h"
#include "SafeScript.h"
#include "ScriptedServer.h"
#include "TWebbrowser.h"
#include "TestFiles.h"

#include <QEventLoop>
#include <QStringEncoder>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <gtest/gtest.h>
#include <memory>

using namespace guitest;
using scriptedserver::ScriptedServer;

namespace {

// An address on the loopback interface where nothing listens.
QUrl deadAddress(const QString &path)
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path));
}

QByteArray page(const QByteArray &body)
{
    return "<html><head><title>t</title></head><body>" + body + "</body></html>";
}

class DocInfo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_cacheFolder.isValid());
        ResourceCache::attach(QWebEngineProfile::defaultProfile(), m_cacheFolder.path());
    }

    void load(const QUrl &url) { ASSERT_TRUE(loadAndWait(&m_browser, url)); }

    QTemporaryDir m_cacheFolder;
    TWebbrowser m_browser;
};

} // namespace

TEST(DocInfoLineBreaks, EachBreakBecomesOneCrLfAndTabsStay)
{
    const struct
    {
        QByteArray source, expected;
    } cases[] = {
        {"a\r\nb", "a\r\nb"},       {"a\nb\n", "a\r\nb\r\n"}, {"a\n\tb", "a\r\n\tb"},
        {"a\r\n\tb", "a\r\n\tb"},   {"a\rb\r", "a\r\nb\r\n"}, {"a\r\r\nb", "a\r\n\r\nb"},
        {"a\n\r\nb", "a\r\n\r\nb"}, {"\tx\t", "\tx\t"},       {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AdjustSourceLineBreaks(c.source), c.expected) << c.source.toHex().constData();
}

TEST_F(DocInfo, NothingIsReadWithoutADocument)
{
    QStringList list{QStringLiteral("old")};
    EXPECT_FALSE(ListFormFields(&m_browser, list));
    EXPECT_TRUE(list.isEmpty());
    CollectLinks(nullptr, list);
    EXPECT_TRUE(list.isEmpty());
    EXPECT_TRUE(ListFrames(&m_browser).isEmpty());
    EXPECT_TRUE(GetDocumentSource(nullptr).isEmpty());
    EXPECT_TRUE(ForEachFrameDocument(static_cast<THtmlDocument *>(nullptr),
                                     [](const FrameDocument &) { return false; }));
}

TEST_F(DocInfo, SourceKeepsTheDeliveredBytesWithAdjustedLineBreaks)
{
    const QString fixture = testfiles::fixturePath(QStringLiteral("docinfo/crlf.html"));
    load(QUrl::fromLocalFile(fixture));
    const QByteArray source = GetDocumentSource(m_browser.Document());
    EXPECT_EQ(source, AdjustSourceLineBreaks(testfiles::readAll(fixture)));
    EXPECT_TRUE(source.contains("<p>first</p>\r\n<p>second</p>\r\n\t<p>tab</p>\r\n"));

    LoopbackServer server;
    const QByteArray served = "<html>\r\n<body><p>web</p>\n\t</body></html>\r\n";
    server.setResponse(QStringLiteral("/crlf.html"), served);
    load(server.url(QStringLiteral("/crlf.html")));
    EXPECT_EQ(GetDocumentSource(m_browser.Document()),
              "<html>\r\n<body><p>web</p>\r\n\t</body></html>\r\n");
}

// A wide page is read in its own encoding and given as UTF-8, with or without a byte order mark.
TEST_F(DocInfo, WideSourceIsDecodedForSourceAndText)
{
    const QString html =
        QStringLiteral("<html><body><p>wide page \u00e9\u20ac</p>\n</body></html>");
    const auto encoded = [&](QStringConverter::Encoding encoding, bool bom) {
        QStringEncoder encode(encoding, bom ? QStringConverter::Flag::WriteBom
                                            : QStringConverter::Flag::Default);
        return QByteArray(encode(html));
    };
    const struct
    {
        const char *name;
        QByteArray body;
        QByteArray contentType;
    } cases[] = {
        {"utf-16le with mark", encoded(QStringConverter::Utf16LE, true),
         "text/html; charset=utf-16"},
        {"utf-16be with mark", encoded(QStringConverter::Utf16BE, true),
         "text/html; charset=utf-16"},
        {"utf-16le declared", encoded(QStringConverter::Utf16LE, false),
         "text/html; charset=utf-16le"},
    };
    LoopbackServer server;
    for (const auto &c : cases) {
        const QString path = QStringLiteral("/wide-%1.html").arg(&c - cases);
        server.setResponse(path, c.body, c.contentType);
        load(server.url(path));
        EXPECT_EQ(QString::fromUtf8(GetDocumentSource(m_browser.Document())).toStdString(),
                  QStringLiteral("<html><body><p>wide page \u00e9\u20ac</p>\r\n</body></html>")
                      .toStdString())
            << c.name;
        QStringList lines;
        GetPlainText(&m_browser, lines);
        EXPECT_TRUE(lines.join(QString()).contains(QStringLiteral("wide page \u00e9\u20ac")))
            << c.name << lines.join(QLatin1Char('|')).toStdString();
    }
}

// A page read twice gives what its server sends now, not the copy stored by the first reading.
TEST_F(DocInfo, ChangingPageGivesItsCurrentSource)
{
    ScriptedServer server([](const QString &, int number) {
        scriptedserver::Answer answer;
        answer.body = "<html><body><p>version " + QByteArray::number(number) + "</p></body></html>";
        return answer;
    });
    load(server.url(QStringLiteral("/changing.html")));
    const auto version = [](int number) {
        return "<html><body><p>version " + QByteArray::number(number) + "</p></body></html>";
    };
    const QByteArray first = GetDocumentSource(m_browser.Document());
    EXPECT_EQ(first, version(server.requestsFor(QStringLiteral("/changing.html"))));
    const QByteArray second = GetDocumentSource(m_browser.Document());
    EXPECT_EQ(second, version(server.requestsFor(QStringLiteral("/changing.html"))));
    EXPECT_NE(first, second);
}

// A page whose script loops after it loaded never hands over its markup; when its server also
// refuses to send it again, the readers say so, and the late answers that come when the browser
// is destroyed land nowhere they could harm.
TEST(DocInfoBusyPage, ReadersGiveUpAndTheBrowserIsDestroyedSafely)
{
    QTemporaryDir cacheFolder;
    ResourceCache::attach(QWebEngineProfile::defaultProfile(), cacheFolder.path());
    ScriptedServer server([](const QString &, int number) {
        scriptedserver::Answer answer;
        if (number > 1) {
            answer.status = "500 Internal Server Error";
            answer.body = "busy";
            return answer;
        }
        answer.body = "<html><body><p>looping</p><script>window.addEventListener('load', "
                      "function () { setTimeout(function () { for (;;) {} }, 0); });"
                      "</script></body></html>";
        return answer;
    });
    auto browser = std::make_unique<TWebbrowser>();
    ASSERT_TRUE(loadAndWait(browser.get(), server.url(QStringLiteral("/loop.html"))));
    EXPECT_THROW(GetDocumentSource(browser->Document()), QuorvaneError);
    QStringList lines;
    EXPECT_THROW(GetPlainText(browser.get(), lines), QuorvaneError);
    browser.reset();
    // Whatever the torn-down page still had to answer arrives now.
    QEventLoop settle;
    QTimer::singleShot(1000, &settle, &QEventLoop::quit);
    settle.exec();
    SUCCEED();
}

TEST_F(DocInfo, PlainTextShowsTheTextAndRunsNoScript)
{
    LoopbackServer server;
    server.setResponse(QStringLiteral("/text.html"),
                       page("<h1>Heading</h1><p>Body <b>text</b></p>"
                            "<script>document.write('written by script')</script>"));
    load(server.url(QStringLiteral("/text.html")));
    QStringList lines;
    GetPlainText(&m_browser, lines);
    const QString text = lines.join(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(QStringLiteral("Heading"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Body text"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("written by script"))) << text.toStdString();
}

// A frameset from origin A: a frame of A that holds an iframe of A, a frame of origin B, and a
// frame whose server does not answer.
TEST_F(DocInfo, FramesetLinksAndFramesComeFromEveryReadableFrame)
{
    LoopbackServer a;
    LoopbackServer b;
    const QUrl dead = deadAddress(QStringLiteral("/gone.html"));
    a.setResponse(QStringLiteral("/top.html"),
                  "<html><head><title>set</title></head><frameset cols='30%,30%,40%'>"
                  "<frame src='/left.html'><frame src='" +
                      b.url(QStringLiteral("/right.html")).toEncoded() + "'><frame src='" +
                      dead.toEncoded() + "'></frameset></html>");
    a.setResponse(
        QStringLiteral("/left.html"),
        page("<a href='/l1'>1</a><a href='/l2'>2</a><iframe src='/inner.html'></iframe>"));
    a.setResponse(QStringLiteral("/inner.html"), page("<a href='/in1'>in</a>"));
    b.setResponse(QStringLiteral("/right.html"), page("<a href='/r1'>r</a>"));
    load(a.url(QStringLiteral("/top.html")));

    QStringList links;
    CollectLinks(&m_browser, links);
    EXPECT_EQ(links, (QStringList{a.url(QStringLiteral("/l1")).toString(),
                                  a.url(QStringLiteral("/l2")).toString(),
                                  a.url(QStringLiteral("/in1")).toString(),
                                  b.url(QStringLiteral("/r1")).toString()}));
    EXPECT_EQ(ListFrames(&m_browser),
              (QStringList{a.url(QStringLiteral("/left.html")).toString(),
                           a.url(QStringLiteral("/inner.html")).toString(),
                           b.url(QStringLiteral("/right.html")).toString()}));

    // The visitor stops the walk when it answers false.
    QStringList visited;
    EXPECT_FALSE(ForEachFrameDocument(m_browser.Document(), [&](const FrameDocument &d) {
        visited.append(d.url);
        return visited.size() < 2;
    }));
    EXPECT_EQ(visited.size(), 2);
}

TEST_F(DocInfo, PageLinksComeFirstThenFrameLinks)
{
    LoopbackServer a;
    a.setResponse(
        QStringLiteral("/own.html"),
        page("<a href='/o1'>o</a><iframe src='/framed.html'></iframe><a href='/o2'>p</a>"));
    a.setResponse(QStringLiteral("/framed.html"), page("<a href='/f1'>f</a>"));
    load(a.url(QStringLiteral("/own.html")));
    QStringList links;
    CollectLinks(&m_browser, links);
    EXPECT_EQ(links, (QStringList{a.url(QStringLiteral("/o1")).toString(),
                                  a.url(QStringLiteral("/o2")).toString(),
                                  a.url(QStringLiteral("/f1")).toString()}));
}

TEST_F(DocInfo, ImagesNameTheirCachedFileOrNothing)
{
    LoopbackServer server;
    QByteArray png = testfiles::readAll(testfiles::fixturePath(QStringLiteral("docinfo/dot.png")));
    ASSERT_FALSE(png.isEmpty());
    server.setResponse(QStringLiteral("/dot.png"), png, "image/png");
    const QUrl missing = deadAddress(QStringLiteral("/missing.png"));
    server.setResponse(QStringLiteral("/images.html"),
                       page("<img src='/dot.png'><img src='" + missing.toEncoded() + "'>"));
    load(server.url(QStringLiteral("/images.html")));

    QStringList lines;
    ListImages(&m_browser, lines);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0],
              QStringLiteral("--url  :") + server.url(QStringLiteral("/dot.png")).toString());
    ASSERT_TRUE(lines[1].startsWith(QStringLiteral("--local:")));
    const QString local = lines[1].mid(8);
    EXPECT_TRUE(local.startsWith(m_cacheFolder.path()));
    EXPECT_EQ(testfiles::readAll(local), png);
    EXPECT_EQ(lines[2], QStringLiteral("--url  :") + missing.toString());
    EXPECT_EQ(lines[3], QStringLiteral("--local:"));
}

TEST_F(DocInfo, CacheIsFilledOnlyByReadersAndSurvivesReopening)
{
    LoopbackServer server;
    const QByteArray png =
        testfiles::readAll(testfiles::fixturePath(QStringLiteral("docinfo/dot.png")));
    server.setResponse(QStringLiteral("/kept.png"), png, "image/png");
    server.setResponse(QStringLiteral("/never.png"), png, "image/png");
    server.setResponse(QStringLiteral("/one.html"), page("<img src='/kept.png'>"));
    load(server.url(QStringLiteral("/one.html")));
    const QString kept = server.url(QStringLiteral("/kept.png")).toString();

    // A look-up alone never fetches: nothing is stored before a reader saw the image.
    QString path;
    EXPECT_FALSE(FindCachedFile(kept, path));
    const qsizetype keptRequests = server.requestsFor(QStringLiteral("/kept.png")).size();
    QStringList lines;
    ListImages(&m_browser, lines);
    ASSERT_TRUE(FindCachedFile(kept, path));
    EXPECT_EQ(testfiles::readAll(path), png);
    EXPECT_EQ(server.requestsFor(QStringLiteral("/kept.png")).size(), keptRequests + 1);
    // A second reading uses the stored copy.
    ListImages(&m_browser, lines);
    EXPECT_EQ(server.requestsFor(QStringLiteral("/kept.png")).size(), keptRequests + 1);
    EXPECT_FALSE(FindCachedFile(server.url(QStringLiteral("/never.png")).toString(), path));
    EXPECT_TRUE(path.isEmpty());
    EXPECT_TRUE(server.requestsFor(QStringLiteral("/never.png")).isEmpty());

    // Another folder, then back: the stored entry is found from the folder's index alone.
    QTemporaryDir other;
    ResourceCache *cache = ResourceCache::attach(QWebEngineProfile::defaultProfile(), other.path());
    EXPECT_TRUE(cache->storedPath(kept).isEmpty());
    cache = ResourceCache::attach(QWebEngineProfile::defaultProfile(), m_cacheFolder.path());
    EXPECT_EQ(testfiles::readAll(cache->storedPath(kept)), png);

    // Past the size limit the oldest entries go.
    ResourceCache::attach(QWebEngineProfile::defaultProfile(), m_cacheFolder.path(), 4);
    EXPECT_TRUE(cache->storedPath(kept).isEmpty());
}

TEST_F(DocInfo, PageWithoutFormsHasNoFieldsAndAnEmptyTree)
{
    LoopbackServer server;
    server.setResponse(QStringLiteral("/plain.html"), page("<p>no forms</p>"));
    load(server.url(QStringLiteral("/plain.html")));
    QStringList fields{QStringLiteral("old")};
    EXPECT_FALSE(ListFormFields(&m_browser, fields));
    EXPECT_TRUE(fields.isEmpty());
    QTreeWidget tree;
    new QTreeWidgetItem(&tree, QStringList{QStringLiteral("old")});
    BuildFormTree(&tree, &m_browser);
    EXPECT_EQ(tree.topLevelItemCount(), 0);
}

TEST_F(DocInfo, FieldLinesHaveTheExactFormat)
{
    LoopbackServer server;
    server.setResponse(QStringLiteral("/fields.html"),
                       page("<form><input name='q' id='qq' value='v'>"
                            "<textarea name='t'>hi</textarea></form>"
                            "<form><button name='go' id='b'>Go <i>now</i></button></form>"));
    load(server.url(QStringLiteral("/fields.html")));
    QStringList fields;
    EXPECT_TRUE(ListFormFields(&m_browser, fields));
    EXPECT_EQ(fields.join(QLatin1Char('\n')).toStdString(),
              (QStringList{QStringLiteral("Name :q ; ID :qq ; TagName :INPUT ; toString :[object "
                                          "HTMLInputElement] ; innerText : ; innerHTML :"),
                           QStringLiteral("Name :t ; ID : ; TagName :TEXTAREA ; toString :[object "
                                          "HTMLTextAreaElement] ; innerText : ; innerHTML :hi"),
                           QStringLiteral("Name :go ; ID :b ; TagName :BUTTON ; toString :[object "
                                          "HTMLButtonElement] ; innerText :Go now ; innerHTML :Go "
                                          "<i>now</i>")})
                  .join(QLatin1Char('\n'))
                  .toStdString());
}

TEST_F(DocInfo, FormTreeShowsFormsElementsAndLeaves)
{
    LoopbackServer server;
    server.setResponse(QStringLiteral("/tree.html"),
                       page("<form name='signup'><input type='text' name='name' value='Ann' "
                            "maxlength='10'><select name='fruit'><option value='a'>Apple"
                            "</option><option value='p'>Pear</option></select>"
                            "<input type='checkbox' name='ok' value='yes'></form>"
                            "<form name='second'><input type='email' name='mail'></form>"));
    load(server.url(QStringLiteral("/tree.html")));
    const QList<FormTreeNode> forms = ReadFormTree(&m_browser);
    EXPECT_EQ(FormTreeLines(forms),
              (QStringList{QStringLiteral("Form0: name"), QStringLiteral("  name = Ann"),
                           QStringLiteral("    text"), QStringLiteral("    MaxLen=10"),
                           QStringLiteral("  fruit = a"), QStringLiteral("    select-one"),
                           QStringLiteral("    Apple = <a>"), QStringLiteral("    Pear = <p>"),
                           QStringLiteral("  ok = yes"), QStringLiteral("    checkbox"),
                           QStringLiteral("Form1: second"), QStringLiteral("  mail = "),
                           QStringLiteral("    email")}));
    ASSERT_EQ(forms.size(), 2);
    EXPECT_EQ(forms[0].icon, FormNodeIcon);
    EXPECT_EQ(forms[0].children[0].icon, 0);
    EXPECT_EQ(forms[0].children[1].icon, 7);
    EXPECT_EQ(forms[0].children[2].icon, 5);
    EXPECT_EQ(forms[1].children[0].icon, NoIcon);
    EXPECT_EQ(forms[0].children[0].children[0].icon, NoIcon);

    QTreeWidget tree;
    BuildFormTree(&tree, &m_browser);
    ASSERT_EQ(tree.topLevelItemCount(), 2);
    EXPECT_TRUE(tree.topLevelItem(0)->isExpanded());
    EXPECT_TRUE(tree.topLevelItem(0)->child(1)->isExpanded());
    EXPECT_FALSE(tree.topLevelItem(1)->isExpanded());
    EXPECT_EQ(tree.topLevelItem(0)->child(1)->data(0, Qt::UserRole).toInt(), 7);
    EXPECT_FALSE(tree.topLevelItem(0)->child(1)->child(0)->data(0, Qt::UserRole).isValid());
}

TEST_F(DocInfo, AnElementThatCannotBeReadBecomesAnErrorLeafAndEndsTheFieldList)
{
    LoopbackServer server;
    server.setResponse(QStringLiteral("/broken.html"),
                       page("<form name='f'><input name='a' value='1'><select name='s'>"
                            "<option value='x'>X</option></select><input name='b' value='2'>"
                            "</form>"));
    load(server.url(QStringLiteral("/broken.html")));
    // The readers' own view of the select throws when its value or markup is read.
    SafeScript::call(&m_browser,
                     QStringLiteral("function () { var s = document.getElementsByName('s')[0];"
                                    "['value', 'innerHTML'].forEach(function (p) {"
                                    "Object.defineProperty(s, p, {get: function () {"
                                    "throw new Error('cannot read ' + p); }}); }); }"));
    EXPECT_EQ(FormTreeLines(ReadFormTree(&m_browser)),
              (QStringList{QStringLiteral("Form0: f"), QStringLiteral("  a = 1"),
                           QStringLiteral("    text"), QStringLiteral("    MaxLen=-1"),
                           QStringLiteral("  cannot read value"), QStringLiteral("  b = 2"),
                           QStringLiteral("    text"), QStringLiteral("    MaxLen=-1")}));
    QStringList fields;
    EXPECT_FALSE(ListFormFields(&m_browser, fields));
    ASSERT_EQ(fields.size(), 1);
    EXPECT_TRUE(fields[0].startsWith(QStringLiteral("Name :a ; ")));
}
