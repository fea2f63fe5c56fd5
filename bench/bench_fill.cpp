// One Auto Fill on a page of 200 inputs with candidate lists of 1,000 names per role (the
// directory maps no role, so every role searches its list; each list's match is its last name),
// against one empty script round trip on the same page, measured in the same run.
// Goal: the fill costs at most 3x the empty round trip. As in the program, the fill script and
// the lists are put into the page when it is created, so the fill names them instead of
// carrying them; the plan that carries the lists (as a page loaded before the lists changed
// needs) and the first fill on a freshly loaded page are measured beside it.
#include "CandidateBundle.h"
#include "CandidateLists.h"
#include "FillRequests.h"
#include "FormFilling.h"
#include "PageScripts.h"
#include "PageTiming.h"
#include "ProjectValues.h"
#include "SafeScript.h"
#include "TWebbrowser.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace pagetiming;

namespace {

constexpr int kInputs = 200;
constexpr int kNamesPerRole = 1000;
constexpr int kRepeats = 101;

QString candidateName(const QString &role, int i)
{
    return QStringLiteral("%1_name%2").arg(role).arg(i);
}

// 200 inputs in two forms; one input per role carries the role's last candidate name.
QByteArray pageHtml()
{
    const QStringList roles = CandidateLists::roles();
    QByteArray html = "<!DOCTYPE html><html><body>";
    for (int form = 0; form < 2; ++form) {
        html += "<form>";
        for (int i = 0; i < kInputs / 2; ++i) {
            const int n = form * (kInputs / 2) + i;
            const QString name = n < roles.size() ? candidateName(roles[n], kNamesPerRole - 1)
                                                  : QStringLiteral("field%1").arg(n);
            html += n % 10 == 9 ? "<textarea name=\"" + name.toUtf8() + "\"></textarea>"
                                : "<input name=\"" + name.toUtf8() + "\">";
        }
        html += "</form>";
    }
    return html + "</body></html>";
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);

    QTemporaryDir dir;
    const QString pagePath = dir.filePath(QStringLiteral("form200.html"));
    QFile file(pagePath);
    if (!file.open(QIODevice::WriteOnly) || file.write(pageHtml()) < 0)
        return 1;
    file.close();

    // A directory table whose rows give every role 1,000 names; the current record maps none.
    RecordTable directories(
        QList<FieldDef>{FieldDef(QStringLiteral("URL"), FieldType::String, 1024)});
    QList<FieldDef> columns = directories.columns();
    for (const QString &role : CandidateLists::roles())
        columns.append(FieldDef(role, FieldType::String, 128));
    directories.setColumns(columns);
    for (int i = 0; i < kNamesPerRole; ++i) {
        QVariantList row{QStringLiteral("dir%1").arg(i)};
        for (const QString &role : CandidateLists::roles())
            row.append(candidateName(role, i));
        directories.appendRecord(row);
    }
    directories.appendRecord({QStringLiteral("unmapped.example")});
    CandidateLists lists;
    lists.Refresh_Input_Names(directories);
    directories.last();

    SiteInfoValues values = SiteInfoValues::initial();
    TWebbrowser browser;
    browser.resize(1024, 768);
    FormFilling::publishCandidateLists(browser.page()->profile(), lists);
    if (!loadPage(browser, QUrl::fromLocalFile(pagePath))) {
        std::fprintf(stderr, "the generated page did not load\n");
        return 1;
    }

    // As the window's Auto Fill runs: smart filling of what is left, and outlines.
    const PlanOptions autoFillOptions{true, true};
    std::vector<double> fills;
    std::vector<double> empties;
    int filled = 0;
    for (int i = 0; i < kRepeats; ++i) {
        empties.push_back(timeMs([&] { emptyRoundTrip(browser); }));
        fills.push_back(timeMs([&] {
            const QList<FilledRole> report = FormFilling::runFillPlan(
                &browser, FormFilling::autoFillPlan(directories, values, lists, true), &lists,
                autoFillOptions);
            filled = 0;
            for (const FilledRole &role : report)
                filled += role.count;
        }));
    }
    // A user mostly fills a page once, soon after it loaded: the script's first run there.
    std::vector<double> firstFills;
    for (int i = 0; i < 11; ++i) {
        if (!loadPage(browser, QUrl::fromLocalFile(pagePath)))
            return 1;
        firstFills.push_back(timeMs([&] {
            FormFilling::runFillPlan(
                &browser, FormFilling::autoFillPlan(directories, values, lists, true), &lists);
        }));
    }
    std::printf("first Auto Fill on a freshly loaded page: %.2f ms\n", medianMs(firstFills));
    std::vector<double> plans;
    for (int i = 0; i < kRepeats; ++i)
        plans.push_back(timeMs([&] {
            volatile auto size =
                FillRequests::plan(FormFilling::autoFillPlan(directories, values, lists, true))
                    .size();
            (void)size;
        }));
    std::printf("plan to JSON text alone: %.2f ms\n", medianMs(plans));
    // The page's own share of a fill: the script that lives in the page, timed there over 50
    // runs (the page's clock is coarse).
    const QString timedFill =
        QStringLiteral("function (r) { var t = performance.now(); for (var k = 0; k < 50; k++) "
                       "__quorvane.fill(r); return (performance.now() - t) / 50; }");
    const CandidateBundle bundle = buildCandidateBundle(lists);
    const QByteArray residentPlan = FillRequests::planNamingLists(
        FormFilling::autoFillPlan(directories, values, lists, true), bundle, false);
    std::vector<double> inPage;
    for (int i = 0; i < kRepeats; ++i)
        inPage.push_back(
            SafeScript::callWithJsonText(&browser, timedFill, residentPlan).toDouble());
    std::printf("of which the script inside the page: %.3f ms\n", medianMs(inPage));

    // What holding the script and the lists costs each page when it is created (each text made
    // unique, as no compilation cache serves a new page's first run).
    const QString timedEval = QStringLiteral(
        "function (source) { var t = performance.now(); for (var k = 0; k < 20; k++) "
        "(0, eval)(source + '//' + Math.random()); return (performance.now() - t) / 20; }");
    const auto creationCost = [&](const QString &source) {
        std::vector<double> samples;
        for (int i = 0; i < 11; ++i)
            samples.push_back(SafeScript::call(&browser, timedEval, source).toDouble());
        return medianMs(samples);
    };
    std::printf("each page's creation: candidate lists %.2f ms, page script library %.2f ms\n",
                creationCost(QStringLiteral("globalThis.__quorvaneCandidateLists = ") +
                             QString::fromUtf8(bundle.json) + QLatin1Char(';')),
                creationCost(PageScripts::librarySource()));

    // The plan carrying every list, as sent before the lists were published.
    const qsizetype carriedSize =
        FillRequests::plan(FormFilling::autoFillPlan(directories, values, lists, true)).size();
    std::vector<double> carried;
    for (int i = 0; i < kRepeats; ++i)
        carried.push_back(timeMs([&] {
            FormFilling::runFillPlan(&browser,
                                     FormFilling::autoFillPlan(directories, values, lists, true));
        }));
    std::printf("Auto Fill carrying the lists (%lld bytes of plan): %.2f ms\n",
                (long long)carriedSize, medianMs(carried));
    // The classifier deciding every role on a freshly loaded page: no mapping and no
    // candidates, so each role's element is found by classifying the page's 200 inputs.
    const QList<FillStep> guessOnly =
        FormFilling::guessOnly(FormFilling::autoFillPlan(directories, values, lists, true));
    std::vector<double> guesses;
    int guessed = 0;
    for (int i = 0; i < 21; ++i) {
        if (!loadPage(browser, QUrl::fromLocalFile(pagePath)))
            return 1;
        guesses.push_back(timeMs([&] {
            guessed = 0;
            for (const FilledRole &role :
                 FormFilling::runFillPlan(&browser, guessOnly, &lists, autoFillOptions))
                guessed += role.via == QLatin1String("guess") ? 1 : 0;
        }));
    }
    const double fill = medianMs(fills);
    const double empty = medianMs(empties);
    const double guess = medianMs(guesses);
    std::printf("first Auto Fill with the classifier deciding every role: %.2f ms (%d roles "
                "guessed), %.1fx the round trip\n",
                guess, guessed, guess / empty);
    std::printf("Auto Fill, %d inputs, %d candidate names per role: %.2f ms (%d elements set)\n",
                kInputs, kNamesPerRole, fill, filled);
    std::printf("empty script round trip on the same page:          %.2f ms\n", empty);
    std::printf("fill / empty = %.2fx (goal at most 3x) -> %s\n", fill / empty,
                fill / empty <= 3 ? "met" : "MISSED");
    return 0;
}
