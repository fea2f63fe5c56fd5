#include "FormFilling.h"

#include "FillPlanJson.h"
#include "FormFillingScript.h"
#include "QuorvaneError.h"
#include "SafeScript.h"
#include "WBFuncs.h"

#include <QJsonDocument>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

namespace FormFilling {

namespace {

const QString searchRole = QStringLiteral("_SearchPostField");

// Test Fill's order: the search input second.
const QStringList &testFillRoles()
{
    static const QStringList order = {QStringLiteral("_Title"),
                                      QStringLiteral("_SearchPostField"),
                                      QStringLiteral("_URL"),
                                      QStringLiteral("_Description"),
                                      QStringLiteral("_DescriptionLONG"),
                                      QStringLiteral("_Name"),
                                      QStringLiteral("_Keywords"),
                                      QStringLiteral("_META_Keywords"),
                                      QStringLiteral("_META_Description"),
                                      QStringLiteral("_Email")};
    return order;
}

FillStep stepFor(RecordTable &directories, const QString &role, const QString &value,
                 const CandidateLists &lists)
{
    FillStep step;
    step.role = role;
    step.mappedName = mappedInputName(directories, role);
    step.value = value;
    if (!step.mappedName)
        step.candidates = lists.names(role);
    return step;
}

// One call of the fill script: the copy living in the page when there is one, else the source
// sent along (which stays in the page for the next call).
QJsonValue callFill(TWebbrowser *browser, const QByteArray &requestJson)
{
    if (std::optional<QJsonValue> answer =
            SafeScript::callResident(browser, FormFillingScript::residentName(), requestJson))
        return *answer;
    return SafeScript::callWithJsonText(browser, FormFillingScript::installingSource(),
                                        requestJson);
}

QJsonValue callFillScript(TWebbrowser *browser, const QJsonObject &request)
{
    if (!HasHtmlDocument(browser))
        throw QuorvaneError(QStringLiteral("There is no document to fill"));
    return callFill(browser, QJsonDocument(request).toJson(QJsonDocument::Compact));
}

} // namespace

std::optional<QString> mappedInputName(RecordTable &directories, const QString &role)
{
    if (directories.isEmpty() || directories.columnIndex(role) < 0)
        return std::nullopt;
    const Field field = directories.fieldByName(role);
    if (field.isNull())
        return std::nullopt;
    return field.asString();
}

QList<FillStep> autoFillPlan(RecordTable &directories, const SiteInfoValues &values,
                             const CandidateLists &lists, bool searchByUrl)
{
    QList<FillStep> steps;
    steps.append(stepFor(directories, searchRole, searchByUrl ? values.url : values.title, lists));
    for (const QString &role : autoFillRoles())
        steps.append(stepFor(directories, role, values.valueForRole(role), lists));
    return steps;
}

QList<FillStep> testFillPlan(RecordTable &directories)
{
    QList<FillStep> steps;
    for (const QString &role : testFillRoles()) {
        FillStep step;
        step.role = role;
        step.mappedName = mappedInputName(directories, role);
        step.value = role;
        step.fallBackToCandidates = false;
        steps.append(step);
    }
    return steps;
}

QJsonObject planToJson(const QList<FillStep> &steps)
{
    QJsonArray array;
    for (const FillStep &step : steps) {
        QJsonObject object{{QStringLiteral("role"), step.role},
                           {QStringLiteral("value"), step.value},
                           {QStringLiteral("fallback"), step.fallBackToCandidates}};
        object.insert(QStringLiteral("name"),
                      step.mappedName ? QJsonValue(*step.mappedName) : QJsonValue());
        if (!step.mappedName && step.fallBackToCandidates)
            object.insert(QStringLiteral("candidates"),
                          QJsonArray::fromStringList(step.candidates));
        array.append(object);
    }
    return {{QStringLiteral("op"), QStringLiteral("plan")}, {QStringLiteral("steps"), array}};
}

namespace {

// The steps array; a step whose candidates are the resident role list names it instead.
void appendSteps(QByteArray &text, const QList<FillStep> &steps, const CandidateLists *resident)
{
    using FillPlanJson::appendJsonString;
    text += '[';
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const FillStep &step = steps[i];
        text += i ? R"(,{"role":)" : R"({"role":)";
        appendJsonString(text, step.role);
        text += R"(,"value":)";
        appendJsonString(text, step.value);
        text += step.fallBackToCandidates ? R"(,"fallback":true,"name":)"
                                          : R"(,"fallback":false,"name":)";
        if (step.mappedName) {
            appendJsonString(text, *step.mappedName);
        } else {
            text += "null";
            if (step.fallBackToCandidates) {
                if (resident && step.candidates == resident->names(step.role)) {
                    text += R"(,"fromLists":true)";
                } else {
                    text += R"(,"candidates":)";
                    text += FillPlanJson::jsonArrayCached(step.role, step.candidates);
                }
            }
        }
        text += '}';
    }
    text += ']';
}

const QString listsScriptName = QStringLiteral("quorvane-candidate-lists");
const QString fillScriptName = QStringLiteral("quorvane-form-filling");

// A script run in the isolated world of every top document as it is created (only the top
// document's forms are filled).
QWebEngineScript topDocumentScript(const QString &name, const QString &source)
{
    QWebEngineScript script;
    script.setName(name);
    script.setWorldId(SafeScript::SafeJsWorld);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setRunsOnSubFrames(false);
    script.setSourceCode(source);
    return script;
}

// The answer of a plan: one report per step.
QList<FilledRole> reportsOf(const QJsonArray &answer)
{
    QList<FilledRole> result;
    for (const QJsonValue &entry : answer) {
        const QJsonObject object = entry.toObject();
        result.append({object.value(QLatin1String("role")).toString(),
                       object.value(QLatin1String("via")).toString(),
                       object.value(QLatin1String("name")).toString(),
                       object.value(QLatin1String("count")).toInt()});
    }
    return result;
}

} // namespace

QByteArray planJsonText(const QList<FillStep> &steps)
{
    QByteArray text = R"({"op":"plan","steps":)";
    appendSteps(text, steps, nullptr);
    return text + '}';
}

QByteArray planJsonText(const QList<FillStep> &steps, const CandidateLists &lists)
{
    QByteArray text = R"({"op":"plan","lists":")" + FillPlanJson::candidateBundle(lists).version +
                      R"(","steps":)";
    appendSteps(text, steps, &lists);
    return text + '}';
}

QList<FilledRole> runFillPlan(TWebbrowser *browser, const QList<FillStep> &steps,
                              const CandidateLists *lists)
{
    if (!HasHtmlDocument(browser))
        return {};
    if (!lists) {
        return reportsOf(callFill(browser, planJsonText(steps)).toArray());
    }
    const FillPlanJson::CandidateBundle &bundle = FillPlanJson::candidateBundle(*lists);
    QByteArray stepsText;
    appendSteps(stepsText, steps, lists);
    const QJsonValue answer = callFill(browser, R"({"op":"plan","lists":")" + bundle.version +
                                                    R"(","steps":)" + stepsText + '}');
    if (answer.isArray())
        return reportsOf(answer.toArray());
    // The page holds no lists or other ones, and wrote nothing: send them along.
    return reportsOf(callFill(browser, R"({"op":"plan","store":)" + bundle.json + R"(,"lists":")" +
                                           bundle.version + R"(","steps":)" + stepsText + '}')
                         .toArray());
}

void installFillScript(QWebEngineProfile *profile)
{
    if (profile && profile->scripts()->find(fillScriptName).isEmpty())
        profile->scripts()->insert(
            topDocumentScript(fillScriptName, FormFillingScript::residentFunctionSource()));
}

void publishCandidateLists(QWebEngineProfile *profile, const CandidateLists &lists)
{
    if (!profile)
        return;
    QWebEngineScriptCollection *scripts = profile->scripts();
    for (const QWebEngineScript &old : scripts->find(listsScriptName))
        scripts->remove(old);
    scripts->insert(topDocumentScript(
        listsScriptName, FormFillingScript::residentListsSource(
                             QString::fromUtf8(FillPlanJson::candidateBundle(lists).json))));
}

QJsonArray formElements(TWebbrowser *browser)
{
    return callFillScript(browser, {{QStringLiteral("op"), QStringLiteral("elements")}}).toArray();
}

} // namespace FormFilling

bool SetInputByName(TWebbrowser *browser, const QString &name, const QString &value)
{
    return FormFilling::callFillScript(browser, {{QStringLiteral("op"), QStringLiteral("byName")},
                                                 {QStringLiteral("name"), name},
                                                 {QStringLiteral("value"), value}})
        .toBool();
}

bool SetInputByCandidates(TWebbrowser *browser, const QStringList &names, const QString &value)
{
    if (names.isEmpty())
        return true;
    if (!HasHtmlDocument(browser))
        return false; // every name's fill fails
    try {
        return FormFilling::callFillScript(
                   browser, {{QStringLiteral("op"), QStringLiteral("byCandidates")},
                             {QStringLiteral("names"), QJsonArray::fromStringList(names)},
                             {QStringLiteral("value"), value}})
            .toBool();
    } catch (const QuorvaneError &) {
        return false;
    }
}

namespace {

void fillSearch(TWebbrowser *browser, RecordTable &directories, const QString &value,
                const CandidateLists &lists)
{
    try {
        FormFilling::runFillPlan(
            browser, {FormFilling::stepFor(directories, FormFilling::searchRole, value, lists)},
            &lists);
    } catch (const QuorvaneError &) {
        // Filling never stops the user.
    }
}

} // namespace

void SearchURL1Click(TWebbrowser *browser, RecordTable &directories, const SiteInfoValues &shown,
                     const CandidateLists &lists)
{
    fillSearch(browser, directories, shown.url, lists);
}

void SearchTitle1Click(TWebbrowser *browser, RecordTable &directories, const SiteInfoValues &shown,
                       const CandidateLists &lists)
{
    fillSearch(browser, directories, shown.title, lists);
}

SiteInfoValues AutoFillClick(TWebbrowser *browser, RecordTable &directories, ProjectData &project,
                             const SiteInfoValues &shown, const CandidateLists &lists,
                             bool searchByUrl, std::optional<quint32> seed)
{
    try {
        FormFilling::runFillPlan(
            browser, FormFilling::autoFillPlan(directories, shown, lists, searchByUrl), &lists);
    } catch (const QuorvaneError &) {
        // Filling never stops the user.
    }
    return Refresh_Values(project, seed);
}

void SpeedButton5Click(TWebbrowser *browser, RecordTable &directories)
{
    try {
        FormFilling::runFillPlan(browser, FormFilling::testFillPlan(directories));
    } catch (const QuorvaneError &) {
    }
}
