#include "FillRequests.h"

#include "ScriptArguments.h"

namespace FillRequests {

namespace {

using ScriptArguments::appendString;

// The steps array; with a bundle, a step whose candidates are its role's list names it.
QByteArray steps(const QList<FillStep> &steps, const CandidateBundle *bundle)
{
    QByteArray text = "[";
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const FillStep &step = steps[i];
        text += i ? R"(,{"role":)" : R"({"role":)";
        appendString(text, step.role);
        text += R"(,"value":)";
        appendString(text, step.value);
        text += step.fallBackToCandidates ? R"(,"fallback":true,"name":)"
                                          : R"(,"fallback":false,"name":)";
        if (step.mappedName) {
            appendString(text, *step.mappedName);
        } else {
            text += "null";
            if (step.fallBackToCandidates) {
                const bool isRoleList = bundle && step.candidates == bundle->lists.value(step.role);
                if (isRoleList && bundle->listJson.contains(step.role)) {
                    text += R"(,"fromLists":true)";
                } else {
                    text += R"(,"candidates":)";
                    text += ScriptArguments::stringList(step.candidates);
                }
            }
        }
        text += '}';
    }
    return text + ']';
}

QByteArray optionsJson(const PlanOptions &options)
{
    QByteArray text;
    if (options.smart)
        text += R"("smart":true,)";
    if (options.outline)
        text += R"("outline":true,)";
    return text;
}

} // namespace

QByteArray plan(const QList<FillStep> &steps, const PlanOptions &options)
{
    return R"({"op":"plan",)" + optionsJson(options) + R"("steps":)" +
           FillRequests::steps(steps, nullptr) + '}';
}

QByteArray planNamingLists(const QList<FillStep> &steps, const CandidateBundle &bundle,
                           bool carryLists, const PlanOptions &options)
{
    QByteArray text = R"({"op":"plan",)" + optionsJson(options);
    if (carryLists)
        text += R"("store":)" + bundle.json + ',';
    return text + R"("lists":")" + bundle.version + R"(","steps":)" +
           FillRequests::steps(steps, &bundle) + '}';
}

QByteArray byName(const QString &name, const QString &value)
{
    return R"({"op":"byName","name":)" + ScriptArguments::string(name) + R"(,"value":)" +
           ScriptArguments::string(value) + '}';
}

QByteArray byCandidates(const QStringList &names, const QString &value)
{
    return R"({"op":"byCandidates","names":)" + ScriptArguments::stringList(names) +
           R"(,"value":)" + ScriptArguments::string(value) + '}';
}

QByteArray elements()
{
    return R"({"op":"elements"})";
}

} // namespace FillRequests
