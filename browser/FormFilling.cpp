#include "FormFilling.h"

#include "CandidateBundle.h"
#include "FieldRoles.h"
#include "FillRequests.h"
#include "QuorvaneError.h"
#include "SafeScript.h"
#include "TWebbrowser.h"
#include "WBFuncs.h"

#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

namespace FormFilling {

namespace {

const QString &searchRole = FieldRoles::search;

// Test Fill's order: the fill order with the search input second.
const QStringList &testFillRoles()
{
    static const QStringList order = [] {
        QStringList roles = autoFillRoles();
        roles.insert(1, FieldRoles::search);
        return roles;
    }();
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

QJsonValue callFill(TWebbrowser *browser, const QByteArray &requestJson)
{
    return SafeScript::callResidentWithJsonText(browser, QStringLiteral("fill"), requestJson);
}

QJsonValue callFillScript(TWebbrowser *browser, const QByteArray &requestJson)
{
    if (!HasHtmlDocument(browser))
        throw QuorvaneError(QStringLiteral("There is no document to fill"));
    return callFill(browser, requestJson);
}

const QString bundleHolderName = QStringLiteral("quorvane-candidate-bundle");

// The bundle of the lists that a profile's pages hold, built once per change of the lists.
// The profile owns it, as it owns the script that puts the lists into its pages.
class BundleHolder : public QObject
{
public:
    explicit BundleHolder(QObject *profile) : QObject(profile) { setObjectName(bundleHolderName); }
    CandidateBundleCache cache;
};

const CandidateBundle &bundleFor(QWebEngineProfile *profile, const CandidateLists &lists)
{
    auto *holder = static_cast<BundleHolder *>(
        profile->findChild<QObject *>(bundleHolderName, Qt::FindDirectChildrenOnly));
    if (!holder)
        holder = new BundleHolder(profile);
    return holder->cache.bundleFor(lists);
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

QList<FillStep> guessOnly(QList<FillStep> steps)
{
    for (FillStep &step : steps) {
        step.mappedName.reset();
        step.candidates.clear();
        step.fallBackToCandidates = true;
    }
    return steps;
}

namespace {

const QString listsScriptName = QStringLiteral("quorvane-candidate-lists");

// The answer of a plan: one report per step.
QList<FilledRole> reportsOf(const QJsonArray &answer, const QList<FillStep> &steps)
{
    QList<FilledRole> result;
    for (qsizetype i = 0; i < answer.size(); ++i) {
        const QJsonObject object = answer[i].toObject();
        FilledRole role;
        role.role = object.value(QLatin1String("role")).toString();
        role.via = object.value(QLatin1String("via")).toString();
        role.name = object.value(QLatin1String("name")).toString();
        role.count = object.value(QLatin1String("count")).toInt();
        role.value = i < steps.size() ? steps[i].value : QString();
        role.confidence =
            object.value(QLatin1String("confidence")).toDouble(role.count > 0 ? 1.0 : 0.0);
        role.script = object.value(QLatin1String("script")).toString();
        role.recognised = object.value(QLatin1String("recognised")).toString();
        for (const QJsonValue &value : object.value(QLatin1String("elements")).toArray()) {
            const QJsonObject element = value.toObject();
            role.elements.append({element.value(QLatin1String("form")).toInt(-1),
                                  element.value(QLatin1String("index")).toInt(-1),
                                  element.value(QLatin1String("name")).toString(),
                                  element.value(QLatin1String("id")).toString(),
                                  element.value(QLatin1String("tag")).toString(),
                                  element.value(QLatin1String("type")).toString()});
        }
        result.append(role);
    }
    return result;
}

} // namespace

QList<FilledRole> runFillPlan(TWebbrowser *browser, const QList<FillStep> &steps,
                              const CandidateLists *lists, const PlanOptions &options)
{
    if (!HasHtmlDocument(browser))
        return {};
    if (!lists)
        return reportsOf(callFill(browser, FillRequests::plan(steps, options)).toArray(), steps);
    const CandidateBundle &bundle = bundleFor(browser->page()->profile(), *lists);
    const QJsonValue answer =
        callFill(browser, FillRequests::planNamingLists(steps, bundle, false, options));
    if (answer.isArray())
        return reportsOf(answer.toArray(), steps);
    // The page holds no lists or other ones, and wrote nothing: send them along.
    return reportsOf(
        callFill(browser, FillRequests::planNamingLists(steps, bundle, true, options)).toArray(),
        steps);
}

void publishCandidateLists(QWebEngineProfile *profile, const CandidateLists &lists)
{
    if (!profile)
        return;
    QWebEngineScriptCollection *scripts = profile->scripts();
    for (const QWebEngineScript &old : scripts->find(listsScriptName))
        scripts->remove(old);
    // Only top documents are filled, so only they hold the lists.
    scripts->insert(SafeScript::profileScript(
        listsScriptName, QWebEngineScript::DocumentCreation, false,
        QStringLiteral("globalThis.__quorvaneCandidateLists = ") +
            QString::fromUtf8(bundleFor(profile, lists).json) + QLatin1Char(';')));
}

QJsonArray formElements(TWebbrowser *browser)
{
    return callFillScript(browser, FillRequests::elements()).toArray();
}

} // namespace FormFilling

bool SetInputByName(TWebbrowser *browser, const QString &name, const QString &value)
{
    return FormFilling::callFillScript(browser, FillRequests::byName(name, value)).toBool();
}

bool SetInputByCandidates(TWebbrowser *browser, const QStringList &names, const QString &value)
{
    if (names.isEmpty())
        return true;
    if (!HasHtmlDocument(browser))
        return false; // every name's fill fails
    try {
        return FormFilling::callFillScript(browser, FillRequests::byCandidates(names, value))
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
            &lists, PlanOptions{true, true});
    } catch (const QuorvaneError &) {
        // Filling never stops the user.
    }
}

} // namespace

void FormFilling::fillSearchWithUrl(TWebbrowser *browser, RecordTable &directories,
                                    const SiteInfoValues &shown, const CandidateLists &lists)
{
    fillSearch(browser, directories, shown.url, lists);
}

void FormFilling::fillSearchWithTitle(TWebbrowser *browser, RecordTable &directories,
                                      const SiteInfoValues &shown, const CandidateLists &lists)
{
    fillSearch(browser, directories, shown.title, lists);
}

SiteInfoValues FormFilling::autoFill(TWebbrowser *browser, RecordTable &directories,
                                     ProjectData &project, const SiteInfoValues &shown,
                                     const CandidateLists &lists, bool searchByUrl,
                                     std::optional<quint32> seed, QList<FilledRole> *report)
{
    try {
        const QList<FilledRole> filled = FormFilling::runFillPlan(
            browser, FormFilling::autoFillPlan(directories, shown, lists, searchByUrl), &lists,
            PlanOptions{true, true});
        if (report)
            *report = filled;
    } catch (const QuorvaneError &) {
        // Filling never stops the user.
    }
    return Refresh_Values(project, seed);
}

void FormFilling::testFill(TWebbrowser *browser, RecordTable &directories)
{
    try {
        FormFilling::runFillPlan(browser, FormFilling::testFillPlan(directories));
    } catch (const QuorvaneError &) {
    }
}
