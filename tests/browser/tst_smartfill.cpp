// Smart filling on real pages: each kind of evidence deciding a field on its own, the elements
// it must never touch, search forms, the shape of text areas, known directory scripts and their
// look-alikes, and the outlines a fill leaves until the page moves on.
#include "CandidateLists.h"
#include "FieldRoles.h"
#include "FormFilling.h"
#include "GuiLoopbackServer.h"
#include "GuiWait.h"
#include "TWebbrowser.h"
#include "TestFiles.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QWebEnginePage>
#include <gtest/gtest.h>
#include <memory>

using namespace guitest;

namespace {

// Every role with no mapping and no candidates, its value its own name (as Test Fill writes):
// what lands where shows which role smart filling gave each element.
QList<FillStep> guessOnlySteps()
{
    RecordTable noDirectory;
    return FormFilling::guessOnly(FormFilling::testFillPlan(noDirectory));
}

class SmartFillTest : public ::testing::Test
{
protected:
    void loadBody(const QByteArray &html)
    {
        const QString path = QStringLiteral("/page%1.html").arg(++pages);
        server.setResponse(path, "<!DOCTYPE html><html><head><meta charset='utf-8'>"
                                 "<title>Form</title></head><body>" +
                                     html + "</body></html>");
        browser = std::make_unique<TWebbrowser>();
        browser->resize(900, 700);
        browser->show();
        ASSERT_TRUE(loadAndWait(browser.get(), server.url(path)));
    }
    QList<FilledRole> fill(const CandidateLists *lists = nullptr, bool outline = false)
    {
        return FormFilling::runFillPlan(browser.get(), guessOnlySteps(), lists,
                                        PlanOptions{true, outline});
    }
    // "id=value" of every input and text area that holds a value.
    QStringList filled()
    {
        return runPageScript(
                   browser->page(),
                   QStringLiteral("Array.from(document.querySelectorAll('input,textarea'))"
                                  ".filter(e => e.value !== e.defaultValue && "
                                  "e.type !== 'checkbox' && e.type !== 'radio')"
                                  ".map(e => e.id + '=' + e.value)"))
            .toStringList();
    }

    LoopbackServer server;
    std::unique_ptr<TWebbrowser> browser;
    int pages = 0;
};

struct EvidenceCase
{
    const char *what;
    const char *body;
    QStringList expected;
};

// Each case holds one piece of evidence that decides alone, against weaker evidence or none.
TEST_F(SmartFillTest, EachKindOfEvidenceDecidesAFieldOnItsOwn)
{
    const EvidenceCase cases[] = {
        {"autocomplete tokens over a contrary label",
         "<form><label for=a>Website</label><input id=a name=f1 autocomplete='section-x email'>"
         "</form>",
         {"a=_Email"}},
        {"input types",
         "<form><input id=a name=x1 type=email><input id=b name=x2 type=url></form>",
         {"a=_Email", "b=_URL"}},
        {"label in the cell before, in German",
         "<form><table><tr><td>Beschreibung</td><td><input id=a name=f7></td></tr></table>"
         "</form>",
         {"a=_Description"}},
        {"placeholder only, in French",
         "<form><input id=a name=c1 placeholder='Adresse e-mail'></form>",
         {"a=_Email"}},
        {"aria-label only, in Polish",
         "<form><input id=a name=c2 aria-label='Tytuł strony'></form>",
         {"a=_Title"}},
        {"name only", "<form><input id=a name=site_url></form>", {"a=_URL"}},
        {"a negative pattern vetoes the role",
         "<form><label for=a>Reciprocal link URL</label><input id=a name=recip></form>",
         {}},
        {"a text area's shape tells the long description from the short",
         "<form><label for=l>Description</label><textarea id=l name=d2 rows=12></textarea>"
         "<label for=s>Description</label><textarea id=s name=d1 rows=3 maxlength=200>"
         "</textarea></form>",
         {"l=_DescriptionLONG", "s=_Description"}},
    };
    for (const EvidenceCase &c : cases) {
        loadBody(c.body);
        fill();
        QStringList got = filled();
        got.sort();
        EXPECT_EQ(got, c.expected) << c.what;
    }
}

TEST_F(SmartFillTest, NeverFillsHiddenPasswordFileCaptchaChoicesOrTypedText)
{
    loadBody("<form><label for=t>Title</label><input id=t name=title value='typed'>"
             "<input type=hidden id=h name=url><input type=password id=p name=email_pw>"
             "<input type=file id=f name=url_file>"
             "<label for=c>Security code</label><input id=c name=description>"
             "<select id=s name=url_choice><option>a</option></select>"
             "<input type=checkbox id=k name=url_ok><input type=radio id=r name=title_kind>"
             "<div style='display:none'><input id=n name=email></div>"
             "<label for=u>URL</label><input id=u name=u1></form>");
    // The user changes the title input's text after the page set it.
    runPageScript(browser->page(), QStringLiteral("document.getElementById('t').value = 'Mine'"));
    fill();
    EXPECT_EQ(filled(), QStringList({"t=Mine", "u=_URL"}));
    EXPECT_EQ(runPageScript(browser->page(),
                            QStringLiteral("[document.getElementById('h').value, "
                                           "document.getElementById('s').value].join('|')"))
                  .toString(),
              QStringLiteral("|a"));
}

TEST_F(SmartFillTest, SearchGoesOnlyIntoSearchFormsAndNothingElseDoes)
{
    loadBody("<form role=search action='/search'><input id=q name=q placeholder='Title or URL'>"
             "</form>"
             "<form action='/submit'><label for=t>Site title</label><input id=t name=t>"
             "<label for=s>Search terms</label><input id=s name=st></form>");
    fill();
    QStringList got = filled();
    got.sort();
    EXPECT_EQ(got, QStringList({"q=_SearchPostField", "t=_Title"}));
}

TEST_F(SmartFillTest, LogInFormsAreLeftAlone)
{
    loadBody("<form action='/login'><label for=u>E-mail</label><input id=u name=email>"
             "<input type=password name=pw></form>");
    fill();
    EXPECT_TRUE(filled().isEmpty());
}

TEST_F(SmartFillTest, NamesTheDatabaseMapsDecideOverPatterns)
{
    // "zq_77" means nothing to the patterns; the database maps it to the title twice and to
    // the description once. "notes" would be a description by its name, but the database says
    // it takes the keywords.
    RecordTable db;
    db.loadFromFile(testfiles::fixturePath(QStringLiteral("forms/directories.xml")));
    db.setLogChanges(false);
    const auto add = [&](const QString &role, const QString &name) {
        db.append();
        db.fieldByName(QStringLiteral("URL")).setValue(QStringLiteral("d.example"));
        db.fieldByName(role).setValue(name);
        db.post();
    };
    add(QStringLiteral("_Title"), QStringLiteral("zq_77"));
    add(QStringLiteral("_Title"), QStringLiteral("zq_77"));
    add(QStringLiteral("_Description"), QStringLiteral("zq_77"));
    add(QStringLiteral("_Keywords"), QStringLiteral("notes"));
    CandidateLists lists;
    lists.Refresh_Input_Names(db);
    EXPECT_EQ(lists.uses(QStringLiteral("_Title")), QList<int>{2});

    loadBody("<form><input id=a name=zq_77><label for=b>Description notes</label>"
             "<input id=b name=notes></form>");
    // The steps carry no candidates, so only the counts that come with the lists may speak.
    FormFilling::runFillPlan(browser.get(), guessOnlySteps(), &lists, PlanOptions{true, false});
    QStringList got = filled();
    got.sort();
    EXPECT_EQ(got, QStringList({"a=_Title", "b=_Keywords"}));
}

TEST_F(SmartFillTest, KnownScriptFillsByItsMappingAndALookAlikeDoesNot)
{
    // Meaningless labels: only the script's mapping can place the values.
    const QByteArray signature =
        "<form action='submit.php'><input id=t name=TITLE><input id=u name=URL>"
        "<textarea id=d name=DESCRIPTION></textarea><input id=n name=OWNER_NAME>"
        "<input id=e name=OWNER_EMAIL>";
    loadBody(signature + "</form>");
    QList<FilledRole> report = fill();
    ASSERT_FALSE(report.isEmpty());
    EXPECT_EQ(report.first().recognised, QStringLiteral("phpLD 2"));
    QStringList byScript;
    for (const FilledRole &role : report) {
        if (role.via == QLatin1String("script"))
            byScript.append(role.role + QLatin1Char('=') + role.name);
    }
    EXPECT_EQ(byScript, QStringList({"_Title=TITLE", "_URL=URL", "_Description=DESCRIPTION",
                                     "_Name=OWNER_NAME", "_Email=OWNER_EMAIL"}));

    // Part of the signature and no credit: a form of its own, classified field by field.
    loadBody("<form action='add.php'><input id=t name=TITLE><input id=u name=URL>"
             "<input id=x name=OWNER_NAME></form>");
    report = fill();
    EXPECT_TRUE(report.first().recognised.isEmpty());
    for (const FilledRole &role : report)
        EXPECT_NE(role.via, QStringLiteral("script")) << role.role.toStdString();
}

TEST_F(SmartFillTest, OutlinesShowTheSourceAndGoWithTheNextNavigation)
{
    loadBody("<form><label for=t>Title</label><input id=t name=t></form>"
             "<a id=jump href='#below'>below</a><p id=below>x</p>");
    const auto outline = [&] {
        return runPageScript(browser->page(),
                             QStringLiteral("getComputedStyle(document.getElementById('t'))"
                                            ".outlineStyle"))
            .toString();
    };
    EXPECT_EQ(outline(), QStringLiteral("none"));
    fill(nullptr, true);
    EXPECT_EQ(outline(), QStringLiteral("solid"));
    // A move within the document takes the outline away; so does a new document.
    runPageScript(browser->page(), QStringLiteral("location.hash = 'below'"));
    EXPECT_TRUE(waitUntil([&] { return outline() == QLatin1String("none"); }));
    fill(nullptr, true);
    EXPECT_EQ(outline(), QStringLiteral("solid"));
    browser->Refresh();
    EXPECT_TRUE(waitUntil([&] { return !browser->Busy() && outline() == QLatin1String("none"); }));
}

TEST_F(SmartFillTest, ARepeatedFillKeepsOrMovesOutlinesAndGivesElementsTheirOwnBack)
{
    loadBody("<form><input id=a name=a style='outline: 1px dotted red'><input id=b name=b>"
             "</form>");
    const auto outlineOf = [&](const char *id) {
        return runPageScript(browser->page(),
                             QStringLiteral("getComputedStyle(document.getElementById('%1'))"
                                            ".outlineStyle")
                                 .arg(QLatin1String(id)))
            .toString();
    };
    const auto fillByNames = [&](const QStringList &names) {
        QList<FillStep> steps;
        const QStringList roles = {QStringLiteral("_Title"), QStringLiteral("_URL")};
        for (qsizetype i = 0; i < names.size(); ++i)
            steps.append(FillStep{roles[i], names[i], QStringLiteral("v"), {}, false});
        FormFilling::runFillPlan(browser.get(), steps, nullptr, PlanOptions{false, true});
    };
    struct Step
    {
        QStringList names;
        const char *a;
        const char *b;
    };
    const Step steps[] = {
        {{"a"}, "solid", "none"},      // outlined
        {{"a"}, "solid", "none"},      // the same again
        {{"b"}, "dotted", "solid"},    // moved: a gets its own outline back
        {{"a", "a"}, "solid", "none"}, // one element set by two roles
        {{"*"}, "dotted", "none"},     // nothing set: every outline goes
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.names.join(QLatin1Char(',')).toStdString());
        fillByNames(step.names);
        EXPECT_EQ(outlineOf("a"), QLatin1String(step.a));
        EXPECT_EQ(outlineOf("b"), QLatin1String(step.b));
    }
}

} // namespace
