// Health check throughput: 2,000 directories, each on a host of its own (mapped to loopback),
// served by a loopback server that answers every request after 50 ms. Prints directories per
// second against the ideal of the same run (concurrency / 50 ms; goal at least 0.8 of it) and
// the resident memory after runs of 500 and 2,000 directories (goal: no growth with the count).
#include "CheckRun.h"
#include "DelayedLoopbackServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <cstdio>

namespace {

constexpr int kDelayMs = 50;
constexpr int kDirectories = 2000;

// Every request gets a small page with a form.
DelayedAnswer formPage(const QByteArray &)
{
    return {"HTTP/1.0 200 OK", "<html><body><form><input name=url></form></body></html>"};
}

long residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

struct RunFigures
{
    double seconds = 0;
    int alive = 0;
    int checked = 0;
};

RunFigures runHealth(int count, quint16 port, const CheckOptions &options)
{
    auto resolver = std::make_shared<LoopbackResolver>();
    QList<HealthTarget> targets;
    for (int i = 0; i < count; ++i) {
        const QString host = QStringLiteral("d%1.bench.test").arg(i);
        targets.append({host, QUrl(QStringLiteral("http://%1:%2/submit").arg(host).arg(port))});
    }
    HealthChecker checker(options, resolver);
    RunFigures figures;
    QObject::connect(&checker, &HealthChecker::checked, [&](const HealthResult &r) {
        ++figures.checked;
        figures.alive += r.state == HealthState::Alive;
    });
    QEventLoop loop;
    QObject::connect(&checker, &CheckRun::finished, &loop, &QEventLoop::quit);
    QElapsedTimer timer;
    timer.start();
    checker.start(targets);
    loop.exec();
    figures.seconds = timer.nsecsElapsed() / 1e9;
    return figures;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const ThreadedDelayedServer server(kDelayMs, formPage);
    const quint16 port = server.port();

    CheckOptions options;         // the defaults: 8 at once, 2 per host
    runHealth(50, port, options); // warm-up
    const long before = residentKilobytes();
    const RunFigures small = runHealth(kDirectories / 4, port, options);
    const long afterSmall = residentKilobytes();
    const RunFigures full = runHealth(kDirectories, port, options);
    const long afterFull = residentKilobytes();
    const RunFigures again = runHealth(kDirectories, port, options);
    const long afterAgain = residentKilobytes();

    const double ideal = options.concurrency / (kDelayMs / 1000.0);
    const double rate = full.checked / full.seconds;
    std::printf("health: %d directories, %d alive, %.2f s, concurrency %d, %d ms per answer\n",
                full.checked, full.alive, full.seconds, options.concurrency, kDelayMs);
    std::printf("rate: %.1f directories/s, ideal %.1f/s, ratio %.2f (goal >= 0.80)\n", rate, ideal,
                rate / ideal);
    std::printf("rate with %d directories: %.1f/s (ratio %.2f)\n", small.checked,
                small.checked / small.seconds, small.checked / small.seconds / ideal);
    std::printf("resident memory: %ld kB before, %ld kB after %d, %ld kB after %d (growth "
                "%+ld kB for %d more directories)\n",
                before, afterSmall, small.checked, afterFull, full.checked, afterFull - afterSmall,
                full.checked - small.checked);
    std::printf("resident memory after a second run of %d: %ld kB (%+ld kB)\n", again.checked,
                afterAgain, afterAgain - afterFull);

    return full.checked == kDirectories && full.alive == kDirectories ? 0 : 1;
}
