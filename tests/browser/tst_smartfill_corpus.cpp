// Smart filling over the corpus of submission, contact, sign-up, log-in and search pages in
// tests/fixtures/smartfill: each page is filled with every role's own name and compared with
// its annotations. Fails below precision 0.95 or recall 0.85 overall, on any element that must
// never be filled, and on a script page not recognised (or a look-alike recognised); prints
// precision and recall per role.
#include "FieldRoles.h"
#include "FormFilling.h"
#include "GuiWait.h"
#include "TWebbrowser.h"
#include "TestFiles.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QWebEnginePage>
#include <cstdio>
#include <gtest/gtest.h>

using namespace guitest;

namespace {

struct Tally
{
    int filledRight = 0;
    int filledWrong = 0;
    int expected = 0;
};

double ratio(int part, int whole)
{
    return whole == 0 ? 1.0 : double(part) / whole;
}

// Every form element of the page with its annotation and what it holds now.
const QString readBack = QStringLiteral(
    "JSON.stringify(Array.from(document.querySelectorAll('input,textarea,select')).map(e => ({"
    "expect: e.getAttribute('data-expect') || '', value: e.value, initial: e.defaultValue,"
    "type: e.type, tag: e.tagName,"
    "where: (e.name || e.id || e.tagName)})))");

QString metaContent(TWebbrowser &browser, const QString &name)
{
    return runPageScript(browser.page(),
                         QStringLiteral("(document.querySelector('meta[name=\"%1\"]') || "
                                        "{content: ''}).content")
                             .arg(name))
        .toString();
}

} // namespace

TEST(SmartFillCorpus, FillsTheCorpusPreciselyAndNeverTouchesForbiddenElements)
{
    const QDir folder(testfiles::fixturePath(QStringLiteral("smartfill")));
    const QStringList pages = folder.entryList({QStringLiteral("*.html")}, QDir::Files);
    ASSERT_GE(pages.size(), 40);
    // Every role falls to smart filling, its value its own name (as Test Fill writes).
    RecordTable noDirectory;
    const QList<FillStep> steps = FormFilling::guessOnly(FormFilling::testFillPlan(noDirectory));
    const QStringList roles = FieldRoles::namesInFillOrder();
    QMap<QString, Tally> tallies;
    for (const QString &page : pages) {
        TWebbrowser browser;
        browser.resize(1000, 800);
        browser.show();
        ASSERT_TRUE(loadAndWait(&browser, QUrl::fromLocalFile(folder.filePath(page))))
            << page.toStdString();
        // A page that builds its form after load says when it is done.
        ASSERT_TRUE(waitUntil([&] {
            return runPageScript(browser.page(),
                                 QStringLiteral("!document.documentElement.hasAttribute("
                                                "'data-builds-form') || "
                                                "document.documentElement.dataset.built === '1'"))
                .toBool();
        })) << page.toStdString();
        const QList<FilledRole> report =
            FormFilling::runFillPlan(&browser, steps, nullptr, PlanOptions{true, false});
        ASSERT_EQ(report.size(), steps.size()) << page.toStdString();

        const QString script = metaContent(browser, QStringLiteral("corpus-script"));
        const bool lookAlike = !metaContent(browser, QStringLiteral("corpus-note")).isEmpty();
        const QString recognised = report.first().recognised;
        if (!script.isEmpty())
            EXPECT_EQ(recognised.toStdString(), script.toStdString()) << page.toStdString();
        if (lookAlike)
            EXPECT_TRUE(recognised.isEmpty())
                << page.toStdString() << " taken for " << recognised.toStdString();

        const QJsonArray elements =
            QJsonDocument::fromJson(runPageScript(browser.page(), readBack).toString().toUtf8())
                .array();
        for (const QJsonValue &value : elements) {
            const QJsonObject e = value.toObject();
            const QString expect = e.value(QLatin1String("expect")).toString();
            const QString now = e.value(QLatin1String("value")).toString();
            const bool filled =
                now != e.value(QLatin1String("initial")).toString() && roles.contains(now);
            const QString where =
                page + QLatin1Char(' ') + e.value(QLatin1String("where")).toString();
            if (roles.contains(expect))
                ++tallies[expect].expected;
            if (!filled)
                continue;
            const QString type = e.value(QLatin1String("type")).toString();
            EXPECT_NE(expect, QStringLiteral("never"))
                << where.toStdString() << " got " << now.toStdString();
            EXPECT_FALSE(type == QLatin1String("hidden") || type == QLatin1String("password") ||
                         type == QLatin1String("file") || type.startsWith(QLatin1String("select")))
                << where.toStdString();
            if (now == expect) {
                ++tallies[now].filledRight;
            } else {
                ++tallies[now].filledWrong;
                std::printf("  wrong: %s got %s, expected %s\n", qPrintable(where), qPrintable(now),
                            expect.isEmpty() ? "nothing" : qPrintable(expect));
            }
        }
    }
    Tally all;
    std::printf("%-20s %9s %7s\n", "role", "precision", "recall");
    for (const QString &role : roles) {
        const Tally &t = tallies[role];
        std::printf("%-20s %9.2f %7.2f\n", qPrintable(role),
                    ratio(t.filledRight, t.filledRight + t.filledWrong),
                    ratio(t.filledRight, t.expected));
        all.filledRight += t.filledRight;
        all.filledWrong += t.filledWrong;
        all.expected += t.expected;
    }
    const double precision = ratio(all.filledRight, all.filledRight + all.filledWrong);
    const double recall = ratio(all.filledRight, all.expected);
    std::printf("%-20s %9.2f %7.2f  (%d pages)\n", "overall", precision, recall, int(pages.size()));
    EXPECT_GE(precision, 0.95);
    EXPECT_GE(recall, 0.85);
}
