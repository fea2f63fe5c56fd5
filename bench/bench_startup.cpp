// Start-up time: process start until the welcome page is complete, for the program's main
// window (bench_startup_harness) and, as the baseline, a bare Qt WebEngine program that loads the
// same page. Both run as child processes in this one run; the report ends with the medians and
// their ratio.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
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

BENCHMARK(BM_BareWebEnginePage)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuorvaneMainWindow)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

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
    return 0;
}
