// Discovery throughput: 1,000 directory sites, each on a host of its own (mapped to loopback),
// served by a loopback server that answers every request after 50 ms: a home page with a
// "Submit Link" link, and the phpLD submission page behind it.
//
// - The network part alone (home page, ranked links, candidate pages; no browser) against its
//   ideal rate in the same run: concurrency / (50 ms x requests per site); goal at least 0.8.
// - Its peak memory for 1,000 and for 4,000 sites (goal: within 1.2x of each other).
// - The whole run with the hidden browsers: its rate, and the browsers' time per candidate page.
// Usage: bench_discover [SITES-FOR-THE-WHOLE-RUN] (default 1,000).
#include "DelayedLoopbackServer.h"
#include "DirectoryDiscovery.h"
#include "DiscoverySearch.h"
#include "EngineProxy.h"
#include "PageScripts.h"
#include "ResolvingProxy.h"

#include <QApplication>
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
constexpr int kSites = 1000;

const QByteArray homePage = "<html lang=en><head><title>Bench Directory</title></head><body>"
                            "<a href=\"/\">Home</a> <a href=\"/submit.php\">Submit Link</a> "
                            "<a href=\"/about\">About</a></body></html>";
const QByteArray submitPage =
    "<html><body><form method=post><table>"
    "<tr><td>Title:</td><td><input name=TITLE></td></tr>"
    "<tr><td>URL:</td><td><input name=URL></td></tr>"
    "<tr><td>Description:</td><td><textarea name=DESCRIPTION></textarea></td></tr>"
    "<tr><td>Name:</td><td><input name=OWNER_NAME></td></tr>"
    "<tr><td>Email:</td><td><input name=OWNER_EMAIL></td></tr>"
    "</table></form></body></html>";

// The home page, the submission page, or 404.
DelayedAnswer siteAnswer(const QByteArray &path)
{
    if (path == "/")
        return {"HTTP/1.0 200 OK", homePage};
    if (path == "/submit.php")
        return {"HTTP/1.0 200 OK", submitPage};
    return {"HTTP/1.0 404 Not Found", QByteArray()};
}

long statusKilobytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// Starts a new peak: the kernel's high-water mark of resident memory goes back to the current.
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

QStringList addresses(int count, quint16 port)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list.append(QStringLiteral("http://d%1.bench.test:%2/").arg(i).arg(port));
    return list;
}

struct NetworkFigures
{
    double seconds = 0;
    int leads = 0;
    int fetches = 0;
    long peakKb = 0;
};

// The fetching half alone: every lead counts as judged at once.
NetworkFigures runNetwork(int count, quint16 port, const CheckOptions &options,
                          const SubmitLinkWords &words)
{
    resetPeak();
    DiscoverySearch search(options, std::make_shared<LoopbackResolver>(), words);
    NetworkFigures figures;
    QObject::connect(&search, &DiscoverySearch::leadFound, [&](const SiteLead &lead) {
        ++figures.leads;
        QTimer::singleShot(0, &search, [&search, index = lead.index] { search.leadDone(index); });
    });
    QEventLoop loop;
    QObject::connect(&search, &CheckRun::finished, &loop, &QEventLoop::quit);
    QElapsedTimer timer;
    timer.start();
    search.start(addresses(count, port));
    loop.exec();
    figures.seconds = timer.nsecsElapsed() / 1e9;
    figures.fetches = search.fetchCount();
    figures.peakKb = statusKilobytes("VmHWM:");
    return figures;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    const int wholeSites = argc > 1 ? std::max(1, atoi(argv[1])) : kSites;

    const ThreadedDelayedServer server(kDelayMs, siteAnswer);
    const quint16 port = server.port();
    ResolvingProxy proxy(std::make_shared<LoopbackResolver>());
    proxy.listen();
    EngineProxy::routeThroughLoopbackPort(proxy.port());

    const SubmitLinkWords words =
        SubmitLinkWords::fromPatternsJson(PageScripts::fieldPatternsJson());
    CheckOptions options;                 // the defaults: 8 at once, 2 per host
    runNetwork(50, port, options, words); // warm-up
    const NetworkFigures net = runNetwork(kSites, port, options, words);
    const NetworkFigures net4 = runNetwork(kSites * 4, port, options, words);
    const double perSite = double(net.fetches) / net.leads;
    const double ideal = options.concurrency / (kDelayMs / 1000.0 * perSite);
    const double rate = net.leads / net.seconds;
    std::printf("network part: %d sites, %d leads, %.2f requests per site, %.2f s, concurrency "
                "%d, %d ms per answer\n",
                kSites, net.leads, perSite, net.seconds, options.concurrency, kDelayMs);
    std::printf("network rate: %.1f sites/s, ideal %.1f/s, ratio %.2f (goal >= 0.80)\n", rate,
                ideal, rate / ideal);
    std::printf("network peak memory: %ld kB for %d sites, %ld kB for %d sites, ratio %.2f "
                "(goal <= 1.20)\n",
                net.peakKb, kSites, net4.peakKb, kSites * 4, double(net4.peakKb) / net.peakKb);

    DiscoveryOptions discoveryOptions;
    DirectoryDiscovery discovery(discoveryOptions, std::make_shared<LoopbackResolver>());
    int found = 0;
    int done = 0;
    QObject::connect(&discovery, &DirectoryDiscovery::discovered, [&](const DiscoveryResult &r) {
        ++done;
        found += r.outcome == DiscoveryResult::Outcome::Found;
    });
    QEventLoop loop;
    QObject::connect(&discovery, &DirectoryDiscovery::finished, &loop, &QEventLoop::quit);
    resetPeak();
    QElapsedTimer timer;
    timer.start();
    discovery.start(addresses(wholeSites, port));
    loop.exec();
    const double seconds = timer.nsecsElapsed() / 1e9;
    std::printf("whole run: %d sites, %d found, %.2f s, %.1f sites/s (%.2f of the network "
                "part's rate), %d browsers\n",
                done, found, seconds, done / seconds, done / seconds / rate,
                discoveryOptions.browsers);
    std::printf("hidden browser: %d pages, %.0f ms per candidate page (load and read, %d at "
                "once); program peak memory %ld kB\n",
                discovery.pagesJudged(),
                discovery.pagesJudged() ? double(discovery.judgingMs()) / discovery.pagesJudged()
                                        : 0.0,
                discoveryOptions.browsers, statusKilobytes("VmHWM:"));

    return net.leads == kSites && found == wholeSites ? 0 : 1;
}
