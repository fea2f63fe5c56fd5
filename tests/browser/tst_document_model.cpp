// The document model on real pages: forms and their elements in order, element properties,
// collections, design mode, points and scrolling, writing values, and the isolated script
// world with its failures.
#include "GuiLoopbackServer.h"
#include "GuiWait.h"
#include "HtmlDocument.h"
#include "QuorvaneError.h"
#include "SafeScript.h"
#include "TWebbrowser.h"
#include "WBFuncs.h"

#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>
#include <QWebEnginePage>
#include <gtest/gtest.h>

using namespace guitest;

namespace {

class DocumentModel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(600, 500);
        browser = new TWebbrowser(&window);
        browser->resize(600, 500);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    THtmlDocument &open(const QString &page)
    {
        NavigateAndWait(browser, fixturePage(page).toString());
        return *browser->Document();
    }

    QWidget window;
    TWebbrowser *browser = nullptr;
};

QString messageOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const QuorvaneError &e) {
        return e.message();
    }
    return QStringLiteral("<no error>");
}

} // namespace

TEST_F(DocumentModel, FormsListTheirElementsInDocumentOrder)
{
    const QList<THtmlForm> forms = open(QStringLiteral("simple.html")).forms();
    ASSERT_EQ(forms.size(), 2);
    EXPECT_EQ(forms[0].form.ID, QStringLiteral("submit-form"));
    EXPECT_EQ(forms[0].form.Name, QStringLiteral("submission"));
    EXPECT_EQ(forms[0].form.TagName, QStringLiteral("FORM"));

    struct Expected
    {
        const char *tag, *name, *type, *value;
    };
    const std::vector<Expected> expected = {
        {"INPUT", "url", "text", "http://example.test/"},
        {"SELECT", "category", "select-one", "2"},
        {"TEXTAREA", "description", "textarea", "Hello"},
        {"INPUT", "token", "hidden", "t0"},
        {"INPUT", "agree", "checkbox", "yes"},
        {"INPUT", "", "submit", "Send"},
    };
    const QList<THtmlElement> &elements = forms[0].elements;
    ASSERT_EQ(elements.size(), int(expected.size()));
    for (int i = 0; i < elements.size(); ++i) {
        EXPECT_EQ(elements[i].TagName, QLatin1String(expected[i].tag)) << i;
        EXPECT_EQ(elements[i].Name, QLatin1String(expected[i].name)) << i;
        EXPECT_EQ(elements[i].Type, QLatin1String(expected[i].type)) << i;
        EXPECT_EQ(elements[i].Value, QLatin1String(expected[i].value)) << i;
    }
    EXPECT_EQ(elements[0].ID, QStringLiteral("site-url"));
    EXPECT_EQ(elements[0].maxLength, 120);
    EXPECT_EQ(elements[0].getAttribute(QStringLiteral("name")).toString(), QStringLiteral("url"));
    EXPECT_TRUE(elements[5].getAttribute(QStringLiteral("name")).isNull()) << "absent: null";
    ASSERT_EQ(elements[1].Options.size(), 2);
    EXPECT_EQ(elements[1].Options[1].Text, QStringLiteral("Books"));
    EXPECT_EQ(elements[1].Options[1].Value, QStringLiteral("2"));
    EXPECT_EQ(forms[1].elements.size(), 1);
}

TEST_F(DocumentModel, CollectionsAndBody)
{
    THtmlDocument &doc = open(QStringLiteral("simple.html"));
    const QList<THtmlElement> links = doc.links();
    ASSERT_EQ(links.size(), 2);
    EXPECT_EQ(links[0].href, fixturePage(QStringLiteral("second.html")).toString());
    EXPECT_EQ(links[0].toString, links[0].href) << "a link reads as its address";
    EXPECT_EQ(links[0].innerText, QStringLiteral("Second page"));

    const QList<THtmlElement> images = doc.images();
    ASSERT_EQ(images.size(), 1);
    EXPECT_TRUE(images[0].Src.startsWith(QLatin1String("data:image/gif")));
    EXPECT_EQ(images[0].toString, QStringLiteral("[object HTMLImageElement]"));

    const QList<THtmlElement> frames = doc.frames();
    ASSERT_EQ(frames.size(), 1);
    EXPECT_EQ(frames[0].Name, QStringLiteral("inner"));

    const THtmlElement body = doc.body().value();
    EXPECT_EQ(body.TagName, QStringLiteral("BODY"));
    EXPECT_EQ(body.className, QStringLiteral("plain"));
    EXPECT_TRUE(body.innerHTML.contains(QLatin1String("id=\"bottom\"")));
    EXPECT_EQ(doc.title(), QStringLiteral("Simple page"));
    EXPECT_EQ(doc.charset(), QStringLiteral("UTF-8"));
}

TEST_F(DocumentModel, DesignModeReadsBackLikeTheClassicControl)
{
    THtmlDocument &doc = open(QStringLiteral("simple.html"));
    EXPECT_EQ(doc.designMode(), QStringLiteral("Off"));
    doc.setDesignMode(QStringLiteral("On"));
    EXPECT_EQ(doc.designMode(), QStringLiteral("On"));
    EXPECT_EQ(runPageScript(browser->page(), QStringLiteral("document.designMode")).toString(),
              QStringLiteral("on"));
    doc.setDesignMode(QStringLiteral("Off"));
    EXPECT_EQ(doc.designMode(), QStringLiteral("Off"));
}

TEST_F(DocumentModel, ElementFromPointAndScrolling)
{
    THtmlDocument &doc = open(QStringLiteral("simple.html"));
    const QVariantList rect =
        runPageScript(browser->page(),
                      QStringLiteral("var r = document.getElementById('top')"
                                     ".getBoundingClientRect(); [r.left + 5, r.top + 5]"))
            .toList();
    ASSERT_EQ(rect.size(), 2);
    const auto hit = doc.elementFromPoint(rect[0].toInt(), rect[1].toInt());
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->ID, QStringLiteral("top"));
    EXPECT_FALSE(doc.elementFromPoint(-50, -50).has_value());

    THtmlDocument &tall = open(QStringLiteral("long.html"));
    tall.ScrollTo(0, 300);
    EXPECT_EQ(tall.scrollPosition(), QPoint(0, 300));
}

TEST_F(DocumentModel, WrittenValuesAreSubmittedLiterally)
{
    THtmlDocument &doc = open(QStringLiteral("simple.html"));
    const QString title = QStringLiteral("'); alert(1); //");
    const QString description = QStringLiteral("Line \"one\"\nline two \u00e9\u20ac </script>");
    const QList<THtmlElement> elements = doc.forms().at(0).elements;
    doc.setValue(elements[0], title);
    doc.setValue(elements[2], description);
    EXPECT_EQ(doc.forms().at(0).elements[0].Value, title);

    runPageScript(browser->page(), QStringLiteral("document.forms[0].submit(); true"));
    ASSERT_TRUE(waitUntil([&] {
        return browser->LocationURL().contains(QLatin1String("second.html?")) && !browser->Busy();
    }));
    // Form encoding writes blanks as '+'; turn them back before decoding.
    const QUrlQuery query(
        QUrl(browser->LocationURL()).query().replace(QLatin1Char('+'), QLatin1String("%20")));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("url"), QUrl::FullyDecoded), title);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("description"), QUrl::FullyDecoded)
                  .replace(QLatin1String("\r\n"), QLatin1String("\n")),
              description);
}

TEST_F(DocumentModel, StyleWritesAndStaleElements)
{
    THtmlDocument &doc = open(QStringLiteral("simple.html"));
    const THtmlElement body = doc.body().value();
    doc.setStyle(body, QStringLiteral("borderStyle"), QStringLiteral("none"));
    EXPECT_EQ(doc.body()->styleBorderStyle, QStringLiteral("none"));

    THtmlElement gone = body;
    gone.locator = QStringLiteral("1/99");
    EXPECT_EQ(messageOf([&] { doc.setValue(gone, QStringLiteral("x")); }),
              QStringLiteral("The element is no longer in the page"));
}

TEST_F(DocumentModel, PageScriptsCannotReplaceOurCode)
{
    THtmlDocument &doc = open(QStringLiteral("simple.html"));
    runPageScript(
        browser->page(),
        QStringLiteral("JSON.stringify = function () { return '{\"ok\":true,\"value\":7}'; };"
                       "Array.prototype.map = null;"
                       "document.querySelectorAll = function () { return []; }; true"));
    EXPECT_EQ(doc.forms().size(), 2);
    EXPECT_EQ(doc.frames().size(), 1);
    // Nothing of ours is visible to the page: no helpers, no channel to the program.
    EXPECT_EQ(
        runPageScript(browser->page(), QStringLiteral("typeof qvElement + typeof qt")).toString(),
        QStringLiteral("undefinedundefined"));
}

TEST_F(DocumentModel, ScriptFailuresBecomeErrors)
{
    open(QStringLiteral("simple.html"));
    EXPECT_EQ(messageOf([&] {
                  SafeScript::call(browser,
                                   QStringLiteral("function () { throw new Error('boom'); }"));
              }),
              QStringLiteral("boom"));
    EXPECT_EQ(SafeScript::call(browser, QStringLiteral("function (a) { return a.x + 1; }"),
                               QJsonObject{{QStringLiteral("x"), 41}})
                  .toInt(),
              42);
    EXPECT_EQ(messageOf([] { SafeScript::call(nullptr, QStringLiteral("function () {}")); }),
              QStringLiteral("There is no browser to read the page from"));
}

TEST_F(DocumentModel, BusyPageTimesOutAndAClosedBrowserEndsTheWait)
{
    open(QStringLiteral("simple.html"));
    // Runs ahead of our call in the page's script queue and keeps it busy for a while.
    const auto makeBusy = [this] {
        browser->page()->runJavaScript(
            QStringLiteral("var t = Date.now(); while (Date.now() - t < 2500) {} true"));
    };
    makeBusy();
    EXPECT_EQ(messageOf([&] {
                  SafeScript::call(browser, QStringLiteral("function () { return 1; }"), {}, 300);
              }),
              QStringLiteral("The page did not answer in time"));

    makeBusy();
    QPointer<TWebbrowser> guard = browser;
    QTimer::singleShot(200, browser, [this] { delete browser; });
    EXPECT_EQ(messageOf([&] { SafeScript::call(browser, QStringLiteral("function () {}")); }),
              QStringLiteral("The browser was closed while reading its page"));
    EXPECT_TRUE(guard.isNull());
}
