// A machine without a network condemns nothing: names that do not resolve and connections that
// are refused count against a directory only once some server answered in the same run.
#include "CheckFixture.h"
#include "CheckRun.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace nettest;

namespace {

struct HealthRun
{
    QHash<QString, HealthResult> results;
    QStringList order; // directories as their results came, "finished" last
};

void runToEnd(HealthChecker &checker, const QList<HealthTarget> &targets, HealthRun &run)
{
    QObject::connect(&checker, &HealthChecker::checked, [&run](const HealthResult &r) {
        run.results.insert(r.directoryUrl, r);
        run.order.append(r.directoryUrl);
    });
    QObject::connect(&checker, &CheckRun::finished, [&run] { run.order.append("finished"); });
    checker.start(targets);
    EXPECT_TRUE(QTest::qWaitFor([&] { return checker.isFinished(); }, 10000));
}

TEST(CheckOffline, WhenNothingResolvesOrAnswersNothingIsDead)
{
    CheckFixture f; // its host map resolves no name until one is mapped
    const QList<HealthTarget> targets = {{"a", QUrl("http://a.test/submit")},
                                         {"b", QUrl("https://b.test/")},
                                         {"refused", f.refused("refused.test")}};
    HealthChecker checker(f.options, f.resolver);
    HealthRun run;
    runToEnd(checker, targets, run);
    ASSERT_EQ(run.results.size(), 3);
    EXPECT_EQ(run.order.last(), "finished");
    for (const HealthResult &r : run.results) {
        SCOPED_TRACE(r.directoryUrl.toStdString());
        EXPECT_EQ(CheckResults::stateName(r.state), "noNetwork");
        EXPECT_FALSE(CheckResults::isDead(r.state));
        EXPECT_TRUE(r.reason.contains("network looks down")) << r.reason.toStdString();
    }
    // What the fetch found stays in the reason.
    EXPECT_TRUE(run.results["a"].reason.contains("does not resolve"));
    EXPECT_FALSE(checker.serverAnswered());
}

TEST(CheckOffline, OnceAServerAnsweredTheFailuresHeldBeforeItAreDead)
{
    CheckFixture f;
    // The one server answers late, when the others have failed twice each.
    f.server.setResponse("/submit", pageWith("<form><input name=url></form>"));
    f.server.setDelay("/submit", 600);
    f.options.timeoutMs = 10000;
    const QList<HealthTarget> targets = {{"gone", QUrl("http://gone.test/")},
                                         {"refused", f.refused("refused.test")},
                                         {"alive", f.on("alive.test", "/submit")},
                                         {"goneToo", QUrl("http://gone-too.test/")}};
    HealthChecker checker(f.options, f.resolver);
    HealthRun run;
    runToEnd(checker, targets, run);
    ASSERT_EQ(run.results.size(), 4);
    EXPECT_EQ(CheckResults::stateName(run.results["gone"].state), "dnsFailure");
    EXPECT_EQ(CheckResults::stateName(run.results["refused"].state), "connectionRefused");
    EXPECT_EQ(CheckResults::stateName(run.results["goneToo"].state), "dnsFailure");
    for (const QString name : {"gone", "refused", "goneToo"})
        EXPECT_TRUE(CheckResults::isDead(run.results[name].state)) << name.toStdString();
    // They came out when the server answered, just before its own result.
    ASSERT_EQ(run.order.size(), 5);
    QStringList held = run.order.mid(0, 3);
    held.sort();
    EXPECT_EQ(held, QStringList({"gone", "goneToo", "refused"}));
    EXPECT_EQ(run.order.mid(3), QStringList({"alive", "finished"}));
    EXPECT_TRUE(checker.serverAnswered());
}

TEST(CheckOffline, ARunCancelledBeforeAnyServerAnsweredCallsNothingDead)
{
    CheckFixture f;
    f.server.setHanging("/wait");
    f.options.timeoutMs = 60000;
    HealthChecker checker(f.options, f.resolver);
    QList<HealthResult> results;
    QObject::connect(&checker, &HealthChecker::checked,
                     [&](const HealthResult &r) { results.append(r); });
    QSignalSpy finished(&checker, &CheckRun::finished);
    checker.start({{"gone", QUrl("http://gone.test/")}, {"stuck", f.on("stuck.test", "/wait")}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return checker.doneCount() == 1; }, 5000));
    EXPECT_TRUE(results.isEmpty()); // held: nothing has answered yet
    checker.cancel();
    ASSERT_EQ(finished.size(), 1);
    ASSERT_EQ(results.size(), 1);
    EXPECT_EQ(CheckResults::stateName(results[0].state), "noNetwork");
}

} // namespace
