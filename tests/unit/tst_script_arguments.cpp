// The JSON arguments of page scripts: every text arrives as one literal value whatever it holds,
// the fill requests carry or name the candidate lists, and the bundle of the lists is rebuilt
// exactly when they change.
#include "CandidateBundle.h"
#include "FillRequests.h"
#include "ScriptArguments.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// Takes raw code units so that a case can hold half a surrogate pair, which a C++ string literal
// cannot spell. The length is passed on, so no closing zero is needed.
QString fromUtf16(std::initializer_list<char16_t> units)
{
    return QString(reinterpret_cast<const QChar *>(std::data(units)), qsizetype(units.size()));
}

// A text that does not parse is recorded as a failure, but the test goes on: the caller gets an
// empty object, in which every key is missing.
QJsonObject parsed(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << json.toStdString();
    return document.object();
}

} // namespace

TEST(ScriptArguments, TextsBecomeOneAsciiLiteral)
{
    struct Case
    {
        const char *name;
        QString text;
        QByteArray literal;
    };
    const std::vector<Case> cases = {
        {"empty", QString(), R"("")"},
        {"quotes", QStringLiteral(R"(say "hi")"), R"("say \"hi\"")"},
        {"backslashes", QStringLiteral(R"(C:\dir\)"), R"("C:\\dir\\")"},
        {"script breaking out", QStringLiteral("'); alert(1); //"), R"("'); alert(1); //")"},
        {"closing tag", QStringLiteral("</script>"), R"("</script>")"},
        {"control characters", QStringLiteral("a\nb\t\x01"), R"("a\u000ab\u0009\u0001")"},
        {"non-ASCII", QStringLiteral("naïve €"), R"("na\u00efve \u20ac")"},
        {"astral character", QStringLiteral("😀"), R"("\ud83d\ude00")"},
        {"lone high surrogate", fromUtf16({u'a', 0xD800, u'b'}), R"("a\ud800b")"},
        {"lone low surrogate", fromUtf16({0xDC00}), R"("\udc00")"},
        {"line and paragraph separators", fromUtf16({0x2028, 0x2029}), R"("\u2028\u2029")"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ScriptArguments::string(c.text), c.literal) << c.name;
        // A list of one text has to be the same literal in brackets. Only this form is parsed
        // again, and the two cases with a lone surrogate are left out, as half a pair is no
        // character to read back.
        const QByteArray inArray = ScriptArguments::stringList({c.text});
        EXPECT_EQ(inArray, '[' + c.literal + ']') << c.name;
        // Texts of whole characters read back unchanged.
        if (!QStringView(c.text).contains(QChar(0xD800)) && c.text != fromUtf16({0xDC00}))
            EXPECT_EQ(QJsonDocument::fromJson(inArray).array().at(0).toString(), c.text) << c.name;
    }
}

TEST(ScriptArguments, ValuesOfEveryKindAndEmptyLists)
{
    struct Case
    {
        const char *name;
        QJsonValue value;
        QByteArray json;
    };
    // The numbers fix the notation: whole ones have no decimal point, 2.5 stays as it is and 1e300
    // comes with 17 significant digits. In the nested case the quote in an element and the
    // backslash in a key are both escaped.
    const std::vector<Case> cases = {
        {"null", QJsonValue(), "null"},
        {"booleans", QJsonArray{true, false}, "[true,false]"},
        {"numbers", QJsonArray{0, -3, 2.5, 1e300}, "[0,-3,2.5,1.0000000000000001e+300]"},
        {"empty list", QJsonArray{}, "[]"},
        {"empty object", QJsonObject{}, "{}"},
        {"nested", QJsonArray{QJsonArray{"x\"y"}, QJsonObject{{"k\\", QJsonArray{}}}},
         R"([["x\"y"],{"k\\":[]}])"},
        {"lone surrogate inside", QJsonArray{QJsonValue(fromUtf16({0xDFFF}))}, R"(["\udfff"])"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ScriptArguments::value(c.value), c.json) << c.name;
    EXPECT_EQ(ScriptArguments::stringList({}), "[]");
}

TEST(FillRequests, RequestsCarryTheirTextsLiterally)
{
    // Begins with what would end a single-quoted script string, and closes with a double quote and
    // a backslash, which unescaped would end the JSON string or swallow its closing quote.
    const QString hostile = QStringLiteral("'); alert(1); //\"\\");
    const QJsonObject byName = parsed(FillRequests::byName(hostile, QStringLiteral("v😀")));
    EXPECT_EQ(byName.value("op").toString(), QStringLiteral("byName"));
    EXPECT_EQ(byName.value("name").toString(), hostile);
    EXPECT_EQ(byName.value("value").toString(), QStringLiteral("v😀"));

    const QJsonObject byCandidates =
        parsed(FillRequests::byCandidates({hostile, QString()}, QString()));
    // The empty name has to come back as an empty string in its place, neither dropped nor turned
    // into null.
    EXPECT_EQ(byCandidates.value("names").toArray(), QJsonArray({hostile, QString()}));
    EXPECT_EQ(parsed(FillRequests::byCandidates({}, QString())).value("names").toArray(),
              QJsonArray());
    EXPECT_EQ(parsed(FillRequests::elements()).value("op").toString(), QStringLiteral("elements"));
}

TEST(FillRequests, PlansNameTheHeldListsOrCarryThem)
{
    CandidateLists lists; // empty lists: each role's list is the empty list
    const CandidateBundle bundle = buildCandidateBundle(lists);
    // One step of each kind: with a name, left to its role's list, with a list of its own, and
    // with no fallback.
    const QList<FillStep> steps = {
        {QStringLiteral("_Title"), QStringLiteral("t\"itle"), QStringLiteral("T"), {}, true},
        {QStringLiteral("_URL"), std::nullopt, QStringLiteral("U"), {}, true},
        {QStringLiteral("_Email"), std::nullopt, QStringLiteral("E"), {"own", "names"}, true},
        {QStringLiteral("_Name"), std::nullopt, QStringLiteral("N"), {}, false},
    };
    struct Case
    {
        const char *name;
        QByteArray text;
        bool namesLists, carriesLists;
    };
    // The first plan puts the lists into its steps, so it has neither a version nor a store. The
    // last flag of planNamingLists() adds the store, which repeats the version the plan names.
    const std::vector<Case> cases = {
        {"carrying", FillRequests::plan(steps), false, false},
        {"naming", FillRequests::planNamingLists(steps, bundle, false), true, false},
        {"naming and storing", FillRequests::planNamingLists(steps, bundle, true), true, true},
    };
    for (const Case &c : cases) {
        const QJsonObject plan = parsed(c.text);
        const QJsonArray parsedSteps = plan.value("steps").toArray();
        ASSERT_EQ(parsedSteps.size(), 4) << c.name;
        EXPECT_EQ(plan.value("lists").toString(),
                  c.namesLists ? QString::fromLatin1(bundle.version) : QString())
            << c.name;
        EXPECT_EQ(plan.contains("store"), c.carriesLists) << c.name;
        if (c.carriesLists)
            EXPECT_EQ(plan.value("store").toObject().value("version").toString(),
                      QString::fromLatin1(bundle.version));
        const QJsonObject mapped = parsedSteps[0].toObject();
        EXPECT_EQ(mapped.value("name").toString(), QStringLiteral("t\"itle")) << c.name;
        EXPECT_FALSE(mapped.contains("candidates") || mapped.contains("fromLists")) << c.name;
        const QJsonObject roleList = parsedSteps[1].toObject();
        // Holds only for a key that is there with a JSON null; a missing key would be undefined
        // and fail.
        EXPECT_TRUE(roleList.value("name").isNull()) << c.name;
        EXPECT_EQ(roleList.value("fromLists").toBool(), c.namesLists) << c.name;
        EXPECT_EQ(roleList.contains("candidates"), !c.namesLists) << c.name;
        EXPECT_EQ(parsedSteps[2].toObject().value("candidates").toArray(),
                  QJsonArray({"own", "names"}))
            << c.name << ": a list of its own always travels";
        EXPECT_FALSE(parsedSteps[3].toObject().contains("candidates")) << c.name;
        EXPECT_FALSE(parsedSteps[3].toObject().value("fallback").toBool()) << c.name;
    }
}
