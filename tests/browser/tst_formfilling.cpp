// Filling forms on real pages: every matching element of every form, exact names, the fallback
// to candidates, "*", empty names, pages without forms, an element that cannot be set, values
// filled literally, the events pages see, Test Fill, and Auto Fill in one call giving the same
// page as filling role by role.
#include "CandidateLists.h"
#include "FormFilling.h"
#include "GuiWait.h"
#include "PageScripts.h"
#include "ProjectValues.h"
#include "QuorvaneError.h"
#include "SafeScript.h"
#include "TWebbrowser.h"
#include "TestFiles.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScriptCollection>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

using namespace guitest;

namespace {

QUrl formPage(const QString &name)
{
    return QUrl::fromLocalFile(testfiles::fixturePath(QStringLiteral("forms/") + name));
}

// A directory table with one current record mapped as given (a null QVariant leaves the role
// without a value).
void loadDirectory(RecordTable &db, const QMap<QString, QVariant> &mapping)
{
    db.loadFromFile(testfiles::fixturePath(QStringLiteral("forms/directories.xml")));
    db.setLogChanges(false);
    db.append();
    db.fieldByName(QStringLiteral("URL")).setValue(QStringLiteral("dir.example"));
    for (auto it = mapping.begin(); it != mapping.end(); ++it)
        db.fieldByName(it.key()).setValue(it.value());
    db.post();
}

class FormFillingTest : public ::testing::Test
{
protected:
    void load(const QString &page)
    {
        browser = std::make_unique<TWebbrowser>();
        browser->resize(800, 600);
        ASSERT_TRUE(loadAndWait(browser.get(), formPage(page)));
    }
    // "form:name=value" for every form element, in order.
    QStringList elements()
    {
        QStringList out;
        for (const QJsonValue &v : FormFilling::formElements(browser.get())) {
            const QJsonObject e = v.toObject();
            out.append(QString::number(e.value(QLatin1String("form")).toInt()) + QLatin1Char(':') +
                       e.value(QLatin1String("name")).toString() + QLatin1Char('=') +
                       e.value(QLatin1String("value")).toString());
        }
        return out;
    }
    QVariant pageValue(const QString &expression)
    {
        return runPageScript(browser->page(), expression);
    }
    // An expression evaluated in our isolated world, as it is, with no helper around it.
    QVariant isolatedValue(const QString &expression)
    {
        auto result = std::make_shared<std::optional<QVariant>>();
        browser->page()->runJavaScript(expression, SafeScript::SafeJsWorld,
                                       [result](const QVariant &value) { *result = value; });
        EXPECT_TRUE(waitUntil([&] { return result->has_value(); }));
        return result->value_or(QVariant());
    }

    std::unique_ptr<TWebbrowser> browser;
};

const QStringList untouchedSubmit = {
    "0:TITLE=first title",  "0:title=lower",   "0:URL=",    "0:DESC=",
    "0:CAT=none",           "0:=no name here", "0:cand2=",  "0:EMAIL=",
    "1:TITLE=second title", "1:cand3=",        "1:SEARCH=", "1:hidden1=h"};

} // namespace

TEST_F(FormFillingTest, SetInputByNameFillsEveryExactMatchOfEveryForm)
{
    load(QStringLiteral("submit.html"));
    ASSERT_EQ(elements(), untouchedSubmit);

    EXPECT_TRUE(SetInputByName(browser.get(), QStringLiteral("TITLE"), QStringLiteral("T")));
    QStringList expected = untouchedSubmit;
    expected[0] = QStringLiteral("0:TITLE=T");
    expected[8] = QStringLiteral("1:TITLE=T");
    EXPECT_EQ(elements(), expected);
    // Neither the input outside any form nor the one inside a frame.
    EXPECT_EQ(pageValue(QStringLiteral("document.getElementById('outside').value")).toString(),
              QStringLiteral("outside any form"));
    EXPECT_EQ(pageValue(QStringLiteral("document.querySelector('iframe').contentDocument"
                                       ".querySelector('input').value"))
                  .toString(),
              QStringLiteral("framed"));

    EXPECT_FALSE(SetInputByName(browser.get(), QStringLiteral("Title"), QStringLiteral("x")));
    EXPECT_FALSE(SetInputByName(browser.get(), QStringLiteral("outsid"), QStringLiteral("x")));
    EXPECT_TRUE(SetInputByName(browser.get(), QStringLiteral("CAT"), QStringLiteral("arts")));
    EXPECT_TRUE(SetInputByName(browser.get(), QString(), QStringLiteral("unnamed")));
    expected[4] = QStringLiteral("0:CAT=arts");
    expected[5] = QStringLiteral("0:=unnamed");
    EXPECT_EQ(elements(), expected);
}

TEST_F(FormFillingTest, AnElementThatCannotBeSetEndsTheScan)
{
    load(QStringLiteral("file-input.html"));
    EXPECT_TRUE(SetInputByName(browser.get(), QStringLiteral("X"), QStringLiteral("v")));
    EXPECT_EQ(elements(), QStringList({"0:X=v", "0:X=", "0:X=three", "1:X=four"}));
}

TEST_F(FormFillingTest, APageWithoutFormsIsLeftAlone)
{
    load(QStringLiteral("no-form.html"));
    EXPECT_FALSE(SetInputByName(browser.get(), QStringLiteral("TITLE"), QStringLiteral("x")));
    EXPECT_TRUE(
        SetInputByCandidates(browser.get(), {QStringLiteral("TITLE")}, QStringLiteral("x")));
    RecordTable db;
    loadDirectory(db, {{QStringLiteral("_Title"), QStringLiteral("TITLE")}});
    CandidateLists lists;
    lists.Refresh_Input_Names(db);
    ProjectData project;
    FormFilling::autoFill(browser.get(), db, project, SiteInfoValues::initial(), lists, true);
    EXPECT_EQ(pageValue(QStringLiteral("document.querySelector('input').value + '|' + "
                                       "document.querySelector('textarea').value"))
                  .toString(),
              QStringLiteral("untouched|untouched"));
}

TEST_F(FormFillingTest, CandidatesStopAtTheFirstNameThatSetsSomething)
{
    load(QStringLiteral("submit.html"));
    EXPECT_TRUE(SetInputByCandidates(
        browser.get(),
        {QStringLiteral("missing"), QStringLiteral("cand3"), QStringLiteral("cand2")},
        QStringLiteral("c")));
    QStringList expected = untouchedSubmit;
    expected[9] = QStringLiteral("1:cand3=c");
    EXPECT_EQ(elements(), expected);
    EXPECT_TRUE(SetInputByCandidates(browser.get(), {}, QStringLiteral("c")));

    // Without a browser every name fails; an empty list still answers true.
    EXPECT_THROW(SetInputByName(nullptr, QStringLiteral("TITLE"), QStringLiteral("x")),
                 QuorvaneError);
    EXPECT_FALSE(SetInputByCandidates(nullptr, {QStringLiteral("TITLE")}, QStringLiteral("x")));
    EXPECT_TRUE(SetInputByCandidates(nullptr, {}, QStringLiteral("x")));
    TWebbrowser blank;
    EXPECT_THROW(SetInputByName(&blank, QStringLiteral("TITLE"), QStringLiteral("x")),
                 QuorvaneError);
}

TEST_F(FormFillingTest, AutoFillFollowsTheMappingAndFallsBackOnlyForRolesWithoutAValue)
{
    RecordTable db;
    // Other directories give the candidate lists.
    loadDirectory(db, {{QStringLiteral("_URL"), QStringLiteral("nowhere")},
                       {QStringLiteral("_Keywords"), QStringLiteral("cand3")},
                       {QStringLiteral("_Email"), QStringLiteral("cand2")},
                       {QStringLiteral("_SearchPostField"), QStringLiteral("SEARCH")}});
    db.append();
    db.fieldByName(QStringLiteral("URL")).setValue(QStringLiteral("second.example"));
    db.fieldByName(QStringLiteral("_URL")).setValue(QStringLiteral("URL"));
    db.post();
    db.append();
    db.fieldByName(QStringLiteral("URL")).setValue(QStringLiteral("mapped.example"));
    db.fieldByName(QStringLiteral("_Title")).setValue(QStringLiteral("TITLE"));
    db.fieldByName(QStringLiteral("_Description")).setValue(QString("")); // the empty name
    db.fieldByName(QStringLiteral("_Keywords")).setValue(QStringLiteral("*"));
    db.fieldByName(QStringLiteral("_Email")).setValue(QStringLiteral("email")); // no such case
    db.post();
    CandidateLists lists;
    lists.Refresh_Input_Names(db);
    ASSERT_TRUE(db.locate(QStringLiteral("URL"), QStringLiteral("mapped.example")));

    SiteInfoValues shown = SiteInfoValues::initial();
    shown.url = QStringLiteral("http://site.example/");
    shown.title = QStringLiteral("My Site");
    shown.description = QStringLiteral("About it");
    shown.keywords = QStringLiteral("k1, k2");
    shown.email = QStringLiteral("me@site.example");

    load(QStringLiteral("submit.html"));
    const QList<FilledRole> report =
        FormFilling::runFillPlan(browser.get(), FormFilling::autoFillPlan(db, shown, lists, true));
    QStringList expected = untouchedSubmit;
    expected[0] = QStringLiteral("0:TITLE=My Site"); // mapped, both forms
    expected[8] = QStringLiteral("1:TITLE=My Site");
    expected[2] = QStringLiteral("0:URL=http://site.example/");     // no value: 2nd candidate
    expected[5] = QStringLiteral("0:=About it");                    // empty name: unnamed ones
    expected[10] = QStringLiteral("1:SEARCH=http://site.example/"); // search by candidate
    // "*" and "email" fill nothing and try no candidate: cand3 and cand2 stay empty.
    EXPECT_EQ(elements(), expected);

    ASSERT_EQ(report.size(), 10);
    EXPECT_EQ(report[0].role, QStringLiteral("_SearchPostField"));
    EXPECT_EQ(report[0].via, QStringLiteral("candidates"));
    EXPECT_EQ(report[2].role, QStringLiteral("_URL"));
    EXPECT_EQ(report[2].name, QStringLiteral("URL"));
    EXPECT_EQ(report[1].count, 2);

    // The same directory filled role by role, as the single calls do it, gives the same page.
    const QStringList oneCall = elements();
    load(QStringLiteral("submit.html"));
    for (const FillStep &step : FormFilling::autoFillPlan(db, shown, lists, true)) {
        if (!step.mappedName)
            SetInputByCandidates(browser.get(), step.candidates, step.value);
        else if (*step.mappedName != u"*")
            SetInputByName(browser.get(), *step.mappedName, step.value);
    }
    EXPECT_EQ(elements(), oneCall);
}

TEST_F(FormFillingTest, ValuesAreFilledLiterallyAndTextFieldsAnnounceThem)
{
    load(QStringLiteral("submit.html"));
    const QString hostile = QStringLiteral("'); window.pwned = true; //</script>\"<b>");
    ASSERT_TRUE(SetInputByName(browser.get(), QStringLiteral("TITLE"), hostile));
    ASSERT_TRUE(SetInputByName(browser.get(), QStringLiteral("DESC"), QStringLiteral("d\r\ne")));
    ASSERT_TRUE(SetInputByName(browser.get(), QStringLiteral("CAT"), QStringLiteral("arts")));
    ASSERT_TRUE(SetInputByName(browser.get(), QStringLiteral("hidden1"), QStringLiteral("h2")));
    EXPECT_EQ(pageValue(QStringLiteral("document.forms[1].TITLE.value")).toString(), hostile);

    // The whole-plan path serialises values and candidate names itself.
    const QString planned =
        hostile + QString::fromUtf8(" \\ caf\u00e9 \u20ac \u2028 \U0001F600 \t");
    FillStep mapped{QStringLiteral("_Name"), QStringLiteral("cand2"), planned, {}, true};
    FillStep byCandidate{QStringLiteral("_Email"),
                         std::nullopt,
                         planned,
                         {QString::fromUtf8("caf\u00e9\""), QStringLiteral("cand3")},
                         true};
    FormFilling::runFillPlan(browser.get(), {mapped, byCandidate});
    EXPECT_EQ(pageValue(QStringLiteral("document.forms[0].cand2.value")).toString(), planned);
    EXPECT_EQ(pageValue(QStringLiteral("document.forms[1].cand3.value")).toString(), planned);
    EXPECT_EQ(pageValue(QStringLiteral("window.pwned")).toBool(), false);
    EXPECT_EQ(pageValue(QStringLiteral("window.seenEvents.join(',')")).toString(),
              QStringLiteral("input:TITLE,change:TITLE,input:TITLE,change:TITLE,"
                             "input:DESC,change:DESC,input:cand2,change:cand2,input:cand3,"
                             "change:cand3"));
}

TEST_F(FormFillingTest, TestFillWritesRoleNamesIntoMappedInputsOnly)
{
    RecordTable db;
    loadDirectory(db, {{QStringLiteral("_Title"), QStringLiteral("TITLE")},
                       {QStringLiteral("_SearchPostField"), QStringLiteral("SEARCH")},
                       {QStringLiteral("_Email"), QStringLiteral("EMAIL")}});
    load(QStringLiteral("submit.html"));
    FormFilling::testFill(browser.get(), db);
    QStringList expected = untouchedSubmit;
    expected[0] = QStringLiteral("0:TITLE=_Title");
    expected[8] = QStringLiteral("1:TITLE=_Title");
    expected[7] = QStringLiteral("0:EMAIL=_Email");
    expected[10] = QStringLiteral("1:SEARCH=_SearchPostField");
    EXPECT_EQ(elements(), expected);
    FormFilling::testFill(nullptr, db); // nothing to fill, no error
}

TEST_F(FormFillingTest, FillSearchTakesTheUrlOrTheTitleAndAutoFillPicksNewValues)
{
    RecordTable db;
    loadDirectory(db, {{QStringLiteral("_SearchPostField"), QStringLiteral("SEARCH")}});
    CandidateLists lists;
    SiteInfoValues shown = SiteInfoValues::initial();
    shown.url = QStringLiteral("http://u/");
    shown.title = QStringLiteral("T");
    load(QStringLiteral("submit.html"));
    auto search = [&] {
        return pageValue(QStringLiteral("document.forms[1].SEARCH.value")).toString();
    };
    FormFilling::fillSearchWithTitle(browser.get(), db, shown, lists);
    EXPECT_EQ(search(), QStringLiteral("T"));
    FormFilling::fillSearchWithUrl(browser.get(), db, shown, lists);
    EXPECT_EQ(search(), QStringLiteral("http://u/"));

    ProjectData project;
    project.cdsTitle.appendRecord({QStringLiteral("picked")});
    const SiteInfoValues next =
        FormFilling::autoFill(browser.get(), db, project, shown, lists, false);
    EXPECT_EQ(search(), QStringLiteral("T"));        // filled with the shown title...
    EXPECT_EQ(next.title, QStringLiteral("picked")); // ...then new values are picked
    EXPECT_EQ(next.url, QString());
    EXPECT_EQ(FormFilling::autoFill(nullptr, db, project, shown, lists, true).title,
              QStringLiteral("picked"));
}

TEST_F(FormFillingTest, ElementsChangedByThePageWhileFillingAreScannedAsTheyAreThen)
{
    load(QStringLiteral("changing.html"));
    // The first "A" makes the page rename the second and add a new one to the second form:
    // the scan goes on over the forms as they are now.
    EXPECT_TRUE(SetInputByName(browser.get(), QStringLiteral("A"), QStringLiteral("v")));
    EXPECT_EQ(elements(), QStringList({"0:A=v", "0:Z=", "0:A=v", "1:B=", "1:A=v"}));

    // The same through a whole plan: a later step sees the added element too.
    load(QStringLiteral("changing.html"));
    FillStep first{QStringLiteral("_Title"), QStringLiteral("A"), QStringLiteral("t"), {}, true};
    FillStep second{QStringLiteral("_URL"), QStringLiteral("Z"), QStringLiteral("u"), {}, true};
    const QList<FilledRole> report = FormFilling::runFillPlan(browser.get(), {first, second});
    EXPECT_EQ(elements(), QStringList({"0:A=t", "0:Z=u", "0:A=t", "1:B=", "1:A=t"}));
    ASSERT_EQ(report.size(), 2);
    EXPECT_EQ(report[0].count, 3);
    EXPECT_EQ(pageValue(QStringLiteral("document.getElementById('counter').textContent")),
              QVariant(QStringLiteral("1")));
}

TEST_F(FormFillingTest, FormsChangedBetweenFillsAreFilledAsTheyAreNow)
{
    // The first fill indexes the forms; the page then changes them before the next fill.
    struct Case
    {
        const char *what;
        const char *pageChange;
        const char *name;
        bool sets;
        const char *element; // the element expected to hold "v", as "form:name=v"
    };
    const Case cases[] = {
        {"renamed by attribute",
         "document.getElementsByName('URL')[0].setAttribute('name', 'LINK')", "LINK", true,
         "0:LINK=v"},
        {"renamed by property", "document.getElementsByName('URL')[0].name = 'HOME'", "HOME", true,
         "0:HOME=v"},
        {"old name after renaming", "document.getElementsByName('URL')[0].name = 'HOME'", "URL",
         false, nullptr},
        {"new form",
         "document.body.insertAdjacentHTML('beforeend', '<form><input name=NEW></form>')", "NEW",
         true, "2:NEW=v"},
        {"input moved to another form",
         "document.getElementById('second').appendChild(document.getElementsByName('cand2')[0])",
         "cand2", true, "1:cand2=v"},
        {"input removed", "document.getElementsByName('EMAIL')[0].remove()", "EMAIL", false,
         nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        load(QStringLiteral("submit.html"));
        ASSERT_TRUE(SetInputByName(browser.get(), QStringLiteral("cand3"), QStringLiteral("x")));
        pageValue(QString::fromUtf8(c.pageChange));
        EXPECT_EQ(SetInputByName(browser.get(), QString::fromUtf8(c.name), QStringLiteral("v")),
                  c.sets);
        const QStringList now = elements();
        EXPECT_EQ(now.filter(QRegularExpression(QStringLiteral("=v$"))),
                  c.element ? QStringList{QString::fromUtf8(c.element)} : QStringList{});
    }
}

TEST_F(FormFillingTest, PublishedListsServeNewPagesAndStaleOnesAreReplacedBeforeFilling)
{
    RecordTable db;
    loadDirectory(db, {{QStringLiteral("_Email"), QStringLiteral("cand2")}});
    CandidateLists lists;
    lists.Refresh_Input_Names(db);
    browser = std::make_unique<TWebbrowser>();
    FormFilling::publishCandidateLists(browser->page()->profile(), lists);
    ASSERT_TRUE(loadAndWait(browser.get(), formPage(QStringLiteral("submit.html"))));
    const QString residentVersion = QStringLiteral(
        "function () { var l = globalThis.__quorvaneCandidateLists; return l ? l.version : ''; }");
    const QString published = SafeScript::call(browser.get(), residentVersion).toString();
    EXPECT_FALSE(published.isEmpty());
    // Page scripts do not see the lists.
    EXPECT_EQ(pageValue(QStringLiteral("typeof globalThis.__quorvaneCandidateLists")),
              QVariant(QStringLiteral("undefined")));

    FillStep byList{QStringLiteral("_Email"), std::nullopt, QStringLiteral("e1"),
                    lists.names(QStringLiteral("_Email")), true};
    FormFilling::runFillPlan(browser.get(), {byList}, &lists);
    EXPECT_EQ(pageValue(QStringLiteral("document.forms[0].cand2.value")),
              QVariant(QStringLiteral("e1")));

    // The lists grow after the page loaded: the fill still uses the new ones, exactly once.
    db.append();
    db.fieldByName(QStringLiteral("URL")).setValue(QStringLiteral("later.example"));
    db.fieldByName(QStringLiteral("_Title")).setValue(QStringLiteral("cand3"));
    db.post();
    lists.Refresh_Input_Names(db);
    FillStep title{QStringLiteral("_Title"), std::nullopt, QStringLiteral("t2"),
                   lists.names(QStringLiteral("_Title")), true};
    const QList<FilledRole> report = FormFilling::runFillPlan(browser.get(), {title}, &lists);
    ASSERT_EQ(report.size(), 1);
    EXPECT_EQ(report[0].name, QStringLiteral("cand3"));
    EXPECT_EQ(pageValue(QStringLiteral("document.forms[1].cand3.value")),
              QVariant(QStringLiteral("t2")));
    EXPECT_NE(SafeScript::call(browser.get(), residentVersion).toString(), published);
    EXPECT_EQ(pageValue(QStringLiteral("window.seenEvents.join(',')")),
              QVariant(QStringLiteral("input:cand2,change:cand2,input:cand3,change:cand3")));
}

namespace {

// A directory row that names one input for one role.
void addNameRow(RecordTable &db, const QString &role, const QString &name)
{
    db.append();
    db.fieldByName(QStringLiteral("URL")).setValue(QStringLiteral("row.example"));
    db.fieldByName(role).setValue(name);
    db.post();
}

// Lists whose names the listed-names page holds, behind many other names on the title list
// (enough to use every kind of character the table is written with).
void loadListedNames(RecordTable &db, CandidateLists &lists)
{
    loadDirectory(db, {});
    for (int i = 0; i < 2100; ++i)
        addNameRow(db, QStringLiteral("_Title"), QStringLiteral("title%1").arg(i));
    const QList<std::pair<QString, QString>> rows = {{"_SearchPostField", "late"},
                                                     {"_Title", "early"},
                                                     {"_Title", "late"},
                                                     {"_URL", "absent"},
                                                     {"_URL", "naïve"},
                                                     {"_Description", "😀mail"},
                                                     {"_DescriptionLONG", " dup"},
                                                     {"_DescriptionLONG", " dup"},
                                                     {"_Name", "quo\"te"},
                                                     {"_Keywords", "back\\slash"},
                                                     {"_META_Keywords", "shared"},
                                                     {"_Email", "nothing-here"},
                                                     {"_Email", "shared"}};
    for (const auto &[role, name] : rows)
        addNameRow(db, role, name);
    addNameRow(db, QStringLiteral("_META_Description"), QStringLiteral("nowhere"));
    db.append(); // the directory being filled maps no role
    db.fieldByName(QStringLiteral("URL")).setValue(QStringLiteral("unmapped.example"));
    db.post();
    lists.Refresh_Input_Names(db);
}

SiteInfoValues distinctValues()
{
    SiteInfoValues values = SiteInfoValues::initial();
    values.url = QStringLiteral("U");
    values.title = QStringLiteral("T");
    values.description = QStringLiteral("D");
    values.longDescription = QStringLiteral("L");
    values.name = QStringLiteral("N");
    values.keywords = QStringLiteral("K");
    values.metaKeywords = QStringLiteral("MK");
    values.metaDescription = QStringLiteral("MD");
    values.email = QStringLiteral("E");
    return values;
}

} // namespace

TEST_F(FormFillingTest, ListsHeldByThePageFindTheSameNamesAsTheListsSentWithTheFill)
{
    RecordTable db;
    CandidateLists lists;
    loadListedNames(db, lists);
    ASSERT_EQ(lists.names(QStringLiteral("_DescriptionLONG")).count(QStringLiteral(" dup")), 2);
    const QList<FillStep> plan = FormFilling::autoFillPlan(db, distinctValues(), lists, true);

    // Lists sent with the fill: every name is looked up in list order.
    load(QStringLiteral("listed-names.html"));
    const QList<FilledRole> sent = FormFilling::runFillPlan(browser.get(), plan);
    const QStringList sentPage = elements();

    // Lists the page already holds: found through the table.
    browser = std::make_unique<TWebbrowser>();
    FormFilling::publishCandidateLists(browser->page()->profile(), lists);
    ASSERT_TRUE(loadAndWait(browser.get(), formPage(QStringLiteral("listed-names.html"))));
    const QList<FilledRole> held = FormFilling::runFillPlan(browser.get(), plan, &lists);
    // The page can use the table it holds: a power-of-two slot count, and every listed name
    // found from its hash (otherwise the page silently falls back to trying every name).
    const QString unfoundThroughTable = QStringLiteral(R"(function () {
        var b = globalThis.__quorvaneCandidateLists, slots = b.table.length / 3;
        if (slots < 1 || (slots & (slots - 1)) !== 0) return -1;
        var unfound = 0, start = 0;
        b.roles.forEach(function (role) {
            var list = b.lists[role] || [];
            list.forEach(function (name, position) {
                var hash = 0x811c9dc5;
                for (var c = 0; c < name.length; c++)
                    hash = Math.imul(hash ^ name.charCodeAt(c), 0x01000193);
                var wanted = start + list.indexOf(name) + 1, found = false;
                for (var s = hash & (slots - 1); ; s = (s + 1) & (slots - 1)) {
                    var at = 3 * s, entry = (b.table.charCodeAt(at) - 32) << 14 |
                        (b.table.charCodeAt(at + 1) - 32) << 7 | (b.table.charCodeAt(at + 2) - 32);
                    if (entry === 0 || entry === wanted) { found = entry === wanted; break; }
                }
                if (!found) unfound++;
            });
            start += list.length;
        });
        return unfound; })");
    EXPECT_EQ(SafeScript::call(browser.get(), unfoundThroughTable).toInt(-2), 0);

    EXPECT_EQ(elements(), sentPage);
    EXPECT_EQ(sentPage, QStringList({"0:late=U", "0:naïve=U", "0:😀mail=D", "0: dup=L",
                                     "0:field1=", "0:field2=", "1:early=T", "1:quo\"te=N",
                                     "1:back\\slash=K", "1:shared=E", "1:late=U", "1:field3="}));
    const QStringList expectedNames = {"late",    "early",       "naïve",  "😀mail", " dup",
                                       "quo\"te", "back\\slash", "shared", "",      "shared"};
    const QList<int> expectedCounts = {2, 1, 1, 1, 1, 1, 1, 1, 0, 1};
    ASSERT_EQ(held.size(), expectedNames.size());
    ASSERT_EQ(sent.size(), expectedNames.size());
    for (qsizetype i = 0; i < held.size(); ++i) {
        SCOPED_TRACE(held[i].role.toStdString());
        EXPECT_EQ(held[i].name, expectedNames[i]);
        EXPECT_EQ(held[i].count, expectedCounts[i]);
        EXPECT_EQ(held[i].name, sent[i].name);
        EXPECT_EQ(held[i].count, sent[i].count);
    }
    // The page's own function of the same name is never called.
    EXPECT_EQ(pageValue(QStringLiteral("window.calledByFill")), QVariant(false));
}

TEST_F(FormFillingTest, APageCreatedWithoutThePageScriptsGetsThemWithItsFirstFill)
{
    RecordTable db;
    CandidateLists lists;
    loadListedNames(db, lists);
    browser = std::make_unique<TWebbrowser>();
    QWebEngineProfile *profile = browser->page()->profile();
    profile->scripts()->clear(); // as for a page created before the scripts were installed
    ASSERT_TRUE(loadAndWait(browser.get(), formPage(QStringLiteral("listed-names.html"))));
    const QString fillType = QStringLiteral("typeof (globalThis.__quorvane || {}).fill");
    EXPECT_EQ(isolatedValue(fillType), QVariant(QStringLiteral("undefined")));

    EXPECT_TRUE(SetInputByName(browser.get(), QStringLiteral("field1"), QStringLiteral("f")));
    EXPECT_EQ(isolatedValue(fillType), QVariant(QStringLiteral("function")));
    // The page holds no lists either: they go with the fill, and the outcome is the same.
    const QList<FilledRole> report = FormFilling::runFillPlan(
        browser.get(), FormFilling::autoFillPlan(db, distinctValues(), lists, true), &lists);
    ASSERT_EQ(report.size(), 10);
    EXPECT_EQ(report[1].name, QStringLiteral("early"));
    EXPECT_EQ(report[9].name, QStringLiteral("shared"));
    EXPECT_EQ(elements().mid(4, 3), QStringList({"0:field1=f", "0:field2=", "1:early=T"}));
    EXPECT_EQ(pageValue(QStringLiteral("window.calledByFill")), QVariant(false));

    const qsizetype installed = [&] {
        PageScripts::install(profile);
        return profile->scripts()->toList().size();
    }();
    PageScripts::install(profile);
    EXPECT_EQ(profile->scripts()->toList().size(), installed) << "installing again adds nothing";
}
