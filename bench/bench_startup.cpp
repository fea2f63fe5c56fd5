// Start-up time: process start until the welcome page is complete, for the program's main
// window (bench_startup_harness) and, as the baseline, a bare Qt WebEngine program that loads the
// same page. Both run as child processes in this one run; the report ends with the medians and
// their ratio.
// Memory: the same two programs with ten pages open, the program as ten directory tabs and the
// baseline as ten bare views in tabs; each program's memory is the proportional set size of its
// process and every process below it (the engine's renderers), read once all pages loaded.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <unistd.h>
#include <vector>

namespace {

QString g_benchDir;
QString g_programFolder; // a scratch program folder holding the shipped welcome.html
std::map<std::string, std::vector<double>> g_seconds;

QProcessEnvironment childEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains(QStringLiteral("DISPLAY")) &&
        !env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Chromium will not start sandboxed as root; this switch is the benchmark's, as in the tests.
    if (geteuid() == 0)
        env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    return env;
}

// Seconds from process start until it printed "complete"; negative on failure.
double secondsToComplete(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessEnvironment(childEnvironment());
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    double seconds = -1;
    while (clock.elapsed() < 60000 && process.state() != QProcess::NotRunning) {
        if (!process.waitForReadyRead(100))
            continue;
        if (process.readAllStandardOutput().contains("complete")) {
            seconds = clock.nsecsElapsed() / 1e9;
            break;
        }
    }
    if (seconds < 0 && process.readAllStandardOutput().contains("complete"))
        seconds = clock.nsecsElapsed() / 1e9;
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
    }
    return seconds;
}

void runStartup(benchmark::State &state, const std::string &name, const QString &program,
                const QStringList &arguments)
{
    for (auto _ : state) {
        const double seconds = secondsToComplete(program, arguments);
        if (seconds < 0) {
            state.SkipWithError("the program did not report a complete page");
            return;
        }
        state.SetIterationTime(seconds);
        g_seconds[name].push_back(seconds);
    }
}

void BM_BareWebEnginePage(benchmark::State &state)
{
    runStartup(state, "bare", g_benchDir + QStringLiteral("/quorvane_bare_webengine"),
               {g_programFolder + QStringLiteral("welcome.html")});
}

void BM_QuorvaneMainWindow(benchmark::State &state)
{
    runStartup(state, "quorvane", g_benchDir + QStringLiteral("/bench_startup_harness"),
               {g_programFolder});
}

// The proportional set size (kB) of a process and all of its descendants.
long long treePssKb(qint64 rootPid)
{
    QMap<qint64, QList<qint64>> children;
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &entry : pids) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        if (!isPid)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid ...": the name may hold blanks, so read after its ')'.
        const QByteArray text = stat.readAll();
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1)
            children[fields[1].toLongLong()].append(pid);
    }
    long long total = 0;
    QList<qint64> pending{rootPid};
    while (!pending.isEmpty()) {
        const qint64 pid = pending.takeLast();
        pending += children.value(pid);
        QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
        if (!rollup.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : rollup.readAll().split('\n')) {
            if (line.startsWith("Pss:"))
                total += line.mid(4).trimmed().split(' ').value(0).toLongLong();
        }
    }
    return total;
}

// The memory (kB) of a program once it printed "complete"; negative on failure.
long long pssWhenComplete(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessEnvironment(childEnvironment());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, arguments);
    QElapsedTimer clock;
    clock.start();
    long long kb = -1;
    QByteArray output;
    while (clock.elapsed() < 120000 && process.state() != QProcess::NotRunning) {
        if (!process.waitForReadyRead(100))
            continue;
        output += process.readAllStandardOutput();
        if (output.contains("complete")) {
            QThread::msleep(1000); // let the renderers settle after their last load
            kb = treePssKb(process.processId());
            break;
        }
    }
    process.kill();
    process.waitForFinished();
    return kb;
}

void runMemory(benchmark::State &state, const std::string &name, const QString &program,
               const QStringList &arguments)
{
    for (auto _ : state) {
        const long long kb = pssWhenComplete(program, arguments);
        if (kb < 0) {
            state.SkipWithError("the program did not report its pages complete");
            return;
        }
        state.SetIterationTime(0.001);
        state.counters["PSS_MiB"] = kb / 1024.0;
        g_seconds[name].push_back(double(kb));
    }
}

constexpr int MemoryTabs = 10;

void BM_BareViewsMemory(benchmark::State &state)
{
    runMemory(state, "bare tabs", g_benchDir + QStringLiteral("/quorvane_bare_webengine"),
              {QStringLiteral("--tabs"), QString::number(MemoryTabs),
               g_programFolder + QStringLiteral("welcome.html")});
}

void BM_QuorvaneDirectoryTabsMemory(benchmark::State &state)
{
    runMemory(state, "quorvane tabs", g_benchDir + QStringLiteral("/bench_startup_harness"),
              {g_programFolder, QStringLiteral("--tabs"), QString::number(MemoryTabs)});
}

BENCHMARK(BM_BareWebEnginePage)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuorvaneMainWindow)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareViewsMemory)->UseManualTime()->Iterations(3);
BENCHMARK(BM_QuorvaneDirectoryTabsMemory)->UseManualTime()->Iterations(3);

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    g_benchDir = QCoreApplication::applicationDirPath();
    // The build keeps the program folder ("bin") beside the benchmark folder.
    const QString shippedPage = g_benchDir + QStringLiteral("/../bin/welcome.html");
    QTemporaryDir programFolder;
    if (!programFolder.isValid() ||
        !QFile::copy(shippedPage, programFolder.filePath(QStringLiteral("welcome.html")))) {
        std::fprintf(stderr, "welcome.html not found beside the program (%s)\n",
                     qPrintable(QDir::cleanPath(shippedPage)));
        return 1;
    }
    g_programFolder = programFolder.path() + QLatin1Char('/');

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const double bare = median(g_seconds["bare"]);
    const double quorvane = median(g_seconds["quorvane"]);
    if (bare > 0 && quorvane > 0)
        std::printf("median start to welcome page complete: bare %.0f ms, Quorvane %.0f ms, "
                    "ratio %.2f (goal: at most 1.30)\n",
                    bare * 1000, quorvane * 1000, quorvane / bare);
    const double bareKb = median(g_seconds["bare tabs"]);
    const double quorvaneKb = median(g_seconds["quorvane tabs"]);
    if (bareKb > 0 && quorvaneKb > 0)
        std::printf("median memory with %d pages open: bare views %.0f MiB, Quorvane directory "
                    "tabs %.0f MiB, ratio %.2f (goal: at most 1.20)\n",
                    MemoryTabs, bareKb / 1024, quorvaneKb / 1024, quorvaneKb / bareKb);
    return 0;
}
