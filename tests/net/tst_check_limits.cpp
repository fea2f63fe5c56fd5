// The run's limits (at once, per host) and Cancel: it ends at once and keeps what was found.
#include "CheckFixture.h"
#include "CheckRun.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace nettest;

namespace {

TEST(CheckLimits, StartsNoMoreThanTheLimitAtOnceNorPerHost)
{
    CheckFixture f;
    f.server.setHanging("/wait");
    f.options.concurrency = 3;
    f.options.perHost = 2;
    PageFetcher fetcher(f.options, f.resolver);
    int ended = 0;
    for (int i = 0; i < 4; ++i)
        fetcher.fetch(f.on("same.test", "/wait"), false, [&](const FetchResult &) { ++ended; });
    EXPECT_EQ(fetcher.runningCount(), 2); // one host: its two only
    fetcher.fetch(f.on("other.test", "/wait"), false, [&](const FetchResult &) { ++ended; });
    fetcher.fetch(f.on("third.test", "/wait"), false, [&](const FetchResult &) { ++ended; });
    EXPECT_EQ(fetcher.runningCount(), 3); // the run's limit
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.server.requestsFor("/wait").size() == 3; }, 5000));
    fetcher.cancel();
    EXPECT_EQ(fetcher.runningCount(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(ended, 0); // cancelled fetches report nothing
}

TEST(CheckLimits, TheNextWaitingFetchStartsWhenOneEnds)
{
    CheckFixture f;
    f.server.setResponse("/quick", pageWith("<form></form>"));
    f.options.concurrency = 1;
    PageFetcher fetcher(f.options, f.resolver);
    QStringList order;
    for (const QString host : {"a.test", "b.test", "c.test"})
        fetcher.fetch(f.on(host, "/quick"), false, [&order, host](const FetchResult &r) {
            order << host + (r.ok() ? "" : "!");
        });
    ASSERT_TRUE(QTest::qWaitFor([&] { return order.size() == 3; }, 5000));
    EXPECT_EQ(order, QStringList({"a.test", "b.test", "c.test"}));
}

TEST(CheckLimits, CancelEndsTheRunAtOnceAndKeepsTheResultsSoFar)
{
    CheckFixture f;
    f.server.setResponse("/submit", pageWith("<form></form>"));
    f.server.setHanging("/wait");
    f.options.timeoutMs = 60000;
    QList<HealthTarget> targets;
    for (int i = 0; i < 3; ++i)
        targets.append(
            {QStringLiteral("quick%1").arg(i), f.on(QStringLiteral("q%1.test").arg(i), "/submit")});
    for (int i = 0; i < 20; ++i)
        targets.append(
            {QStringLiteral("stuck%1").arg(i), f.on(QStringLiteral("s%1.test").arg(i), "/wait")});

    HealthChecker checker(f.options, f.resolver);
    QList<HealthResult> results;
    QObject::connect(&checker, &HealthChecker::checked,
                     [&](const HealthResult &r) { results.append(r); });
    QSignalSpy finished(&checker, &CheckRun::finished);
    checker.start(targets);
    ASSERT_TRUE(QTest::qWaitFor([&] { return results.size() == 3; }, 10000));
    // Every slot the quick ones left is taken by a stuck one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.server.requestsFor("/wait").size() == 8; }, 10000));

    checker.cancel();
    // Ended inside cancel() itself: nothing waits on the stuck servers.
    ASSERT_EQ(finished.size(), 1);
    EXPECT_TRUE(finished[0][0].toBool());
    EXPECT_TRUE(checker.isFinished());
    EXPECT_EQ(checker.doneCount(), 3);
    for (const HealthResult &r : results)
        EXPECT_TRUE(r.directoryUrl.startsWith("quick"));
    const int requestsAtCancel = int(f.server.requests().size());
    QTest::qWait(50); // a window for anything still under way to show itself
    EXPECT_EQ(results.size(), 3);
    EXPECT_EQ(f.server.requests().size(), requestsAtCancel); // nothing new was started
    EXPECT_EQ(finished.size(), 1);
}

} // namespace
