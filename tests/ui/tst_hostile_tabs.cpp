// Hostile pages in tabs of the real main window: another tab keeps loading pages and running
// scripts, the window shows no dialog of its own, a download becomes a saved file the user
// chose, and the program never switches the engine's sandbox off itself.
#include "DownloadRequests.h"
#include "GuiDialogs.h"
#include "GuiLoopbackServer.h"
#include "GuiWait.h"
#include "MainWindowFixture.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <gtest/gtest.h>
#include <unistd.h>

using guitest::runPageScript;
using guitest::waitUntil;

namespace {

// Defined ahead of the initialiser below, which reads it: namespace-scope objects in one source
// file are initialised in the order they are written.
const QByteArray SandboxSwitch = "QTWEBENGINE_DISABLE_SANDBOX";

// This process starts without the sandbox switch in its environment, whatever the test
// environment had, so that a switch found later was set by the program. A run as root still
// needs the engine's own flag, which the test (not the program) passes.
const bool startedWithoutSandboxSwitch = [] {
    // qgetenv gives an empty array for an unset variable, so appending works either way, and flags
    // already set stay in front of the added one. The leading blank keeps the two apart.
    if (qEnvironmentVariableIsSet(SandboxSwitch.constData()) || ::geteuid() == 0) {
        qunsetenv(SandboxSwitch.constData());
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
                qgetenv("QTWEBENGINE_CHROMIUM_FLAGS") + " --no-sandbox");
    }
    // The memory hog should exhaust its renderer in seconds.
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
            qgetenv("QTWEBENGINE_CHROMIUM_FLAGS") + " --js-flags=--max-old-space-size=160");
    // The value just shows that the initialiser ran. What matters is its timing: the changes are
    // in place before a test starts the engine, and the program started by the last test inherits
    // them too.
    return true;
}();

// The engine's helper processes started below a process, with their command lines and
// environments (NUL-separated, as /proc has them).
struct HelperProcess
{
    QByteArray commandLine;
    // The kernel shows the environment a process was started with, so this is what the parent
    // handed over.
    QByteArray environment;
};

// Works in two passes: read the parent of each process in /proc, then walk down from pid. Helpers
// need not be direct children, so grandchildren and deeper ones are followed as well. The process
// pid itself is not reported.
QList<HelperProcess> enginesBelow(qint64 pid)
{
    QList<HelperProcess> found;
    // Serves as the queue of the walk: it starts with pid and grows with each descendant found.
    QList<qint64> parents{pid};
    QDirIterator proc(QStringLiteral("/proc"), QDir::Dirs | QDir::NoDotAndDotDot);
    QHash<qint64, qint64> parentOf;
    while (proc.hasNext()) {
        const QString dir = proc.next();
        bool numeric = false;
        // /proc also has directories that are not processes, such as "sys"; their names fail the
        // conversion.
        const qint64 child = QFileInfo(dir).fileName().toLongLong(&numeric);
        if (!numeric)
            continue;
        // Field 4 of stat is the parent; the name before it may hold blanks, so count from ")".
        const QByteArray stat = testfiles::readAll(dir + QStringLiteral("/stat"));
        // "42 (a b) S 7 ..." becomes "S 7 ...", so index 1 is the parent, 7. An empty stat, as
        // when a process ends during the scan, gives parent 0 through value() instead of an index
        // out of range.
        const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        parentOf.insert(child, fields.value(1).toLongLong());
    }
    // Goes by index because the list grows inside the loop, which would invalidate an iterator. A
    // process has one parent, so it is appended once.
    for (int i = 0; i < parents.size(); ++i) {
        for (auto it = parentOf.cbegin(); it != parentOf.cend(); ++it) {
            if (it.value() != parents[i])
                continue;
            parents << it.key();
            const QString base = QStringLiteral("/proc/%1/").arg(it.key());
            // Processes of another kind stay in the walk, since helpers may sit below them, but
            // are not returned.
            const QByteArray cmd = testfiles::readAll(base + QStringLiteral("cmdline"));
            if (cmd.contains("QtWebEngineProcess"))
                found << HelperProcess{cmd, testfiles::readAll(base + QStringLiteral("environ"))};
        }
    }
    return found;
}

// The first tab holds the welcome page and plays the healthy neighbour. A test opens its hostile
// page in a further tab, lets it do its worst, and then asks worksNormally() about the first one.
class HostileTabs : public MainWindowTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.isListening());
        server.setResponse(QStringLiteral("/plain.html"), guitest::plainPageBody);
        startWithWelcomePage();
    }

    void TearDown() override
    {
        // The hook is static and outlives the test, while the function a test puts there refers to
        // the test's local variables. Left in place, it would reach into a stack frame that is
        // gone.
        DownloadRequests::setAskSavePath({});
        MainWindowTest::TearDown();
    }

    // "download.html" is served as "/hostile/download.html"; without the leading slash the same
    // path names the fixture file.
    QUrl serve(const QString &name)
    {
        const QString path = QStringLiteral("/hostile/") + name;
        server.setResponse(path, testfiles::readAll(testfiles::fixturePath(path.mid(1))));
        return server.url(path);
    }

    // A new "Browser" tab loading the address: in front (the user looks at it) or behind the
    // active one (hidden pages run their timers slowly).
    TWebbrowser *openTab(const QUrl &url, bool activate = false)
    {
        // Null when no tab was made, so callers assert the result before using it.
        BrowserTab *page = tabs().NewTab(url.toString(), QStringLiteral("Browser"), activate);
        return page ? page->browser() : nullptr;
    }

    // Asks for both halves of a working tab: a page loads, and a script can read its text. The
    // script is not run if the load fails. The tab is left on the plain page, so whatever it
    // showed before is gone.
    bool worksNormally(TWebbrowser *browser)
    {
        const QUrl plain = server.url(QStringLiteral("/plain.html"));
        return guitest::loadAndWait(browser, plain, PageTimeoutMs) &&
               runPageScript(browser->page(),
                             QStringLiteral("document.getElementById('mark').textContent"))
                       .toString() == QStringLiteral("still here");
    }

    guitest::LoopbackServer server;
};

} // namespace

TEST_F(HostileTabs, DialogLoopInOneTabLeavesTheOtherTabAndTheWindowWorking)
{
    TWebbrowser *hostile = openTab(serve(QStringLiteral("dialogs-loop.html")), true);
    ASSERT_TRUE(hostile);
    QStringList seen;
    ASSERT_TRUE(waitUntil(
        [&] {
            // Collected on each poll, because a dialog that opened and closed again during the
            // wait would be missed by one look at the end.
            seen += gui::visibleDialogs();
            return runPageScript(hostile->page(), QStringLiteral("window.dialogRounds || 0"), 2000)
                       .toInt() >= 200;
        },
        30000));
    EXPECT_TRUE(seen.isEmpty()) << seen.join(u',').toStdString();
    EXPECT_TRUE(worksNormally(firstBrowser()));

    // The user closes the hostile tab; the window goes on.
    const int tabCount = tabStrip()->count();
    // The close command acts on the active tab. Without this check, the test could close the
    // healthy tab and still see the count drop by one.
    ASSERT_EQ(activeBrowser(), hostile);
    tabs().CloseTab1Click();
    EXPECT_EQ(tabStrip()->count(), tabCount - 1);
    EXPECT_TRUE(worksNormally(firstBrowser()));
    EXPECT_TRUE(gui::visibleDialogs().isEmpty());
}

TEST_F(HostileTabs, PopupLoopOpensOnlyFreeTabsAndTheyCloseAgain)
{
    const int before = tabStrip()->count();
    QUrl loop = serve(QStringLiteral("popups-loop.html"));
    // The wait below expects the same 60 tries, so the two numbers must change together.
    loop.setQuery(QStringLiteral("limit=60"));
    TWebbrowser *hostile = openTab(loop);
    ASSERT_TRUE(hostile);
    ASSERT_TRUE(waitUntil(
        [&] {
            return runPageScript(hostile->page(), QStringLiteral("window.popupTries || 0"), 2000)
                       .toInt() >= 60;
        },
        60000));
    // The last pop-ups may still be on their way to a tab when the script has counted its tries.
    // Counting too early could hide a tab beyond the limit.
    QTest::qWait(500);
    // One document gets at most twenty windows, however often it asks.
    const int opened = tabStrip()->count() - before - 1;
    // With 1 tab before, the hostile tab and 20 pop-ups make 22, and 22 - 1 - 1 = 20. The lower
    // bound matters as well: if no pop-up opened, the upper one would hold without testing
    // anything.
    EXPECT_GT(opened, 0) << "no pop-up reached a tab";
    EXPECT_LE(opened, 20);
    // Index before is the hostile tab itself, so the pop-ups start one later.
    for (int i = before + 1; i < tabStrip()->count(); ++i)
        EXPECT_EQ(tabStrip()->tabText(i), QStringLiteral("Browser"));
    EXPECT_TRUE(worksNormally(firstBrowser()));
    EXPECT_TRUE(gui::visibleDialogs().isEmpty());

    // Closes from the end, the hostile tab included, until the welcome tab at index 0 is left.
    // Each tab is made current first because the command closes the current one.
    while (tabStrip()->count() > 1) {
        tabStrip()->setCurrentIndex(tabStrip()->count() - 1);
        tabs().CloseTab1Click();
    }
    EXPECT_TRUE(worksNormally(firstBrowser()));
}

TEST_F(HostileTabs, RendererKilledByItsMemoryLeavesTheOtherTabWorking)
{
    TWebbrowser *hostile = openTab(serve(QStringLiteral("memory-hog.html")));
    ASSERT_TRUE(hostile);
    bool terminated = false;
    // The browser is the context object, so the connection ends with it. A renderer that ends
    // normally does not count; the test wants one that crashed or was killed.
    QObject::connect(hostile->page(), &QWebEnginePage::renderProcessTerminated, hostile,
                     [&](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                         terminated = status != QWebEnginePage::NormalTerminationStatus;
                     });
    ASSERT_TRUE(waitUntil([&] { return terminated; }, 90000));
    EXPECT_TRUE(worksNormally(firstBrowser()));
    EXPECT_EQ(tabs().browserOfTab(1), hostile) << "the tab went away with its renderer";
    // Loading into the same tab needs a new renderer, so this shows that the tab recovers and is
    // not just still there.
    EXPECT_TRUE(worksNormally(hostile)) << "the tab did not load again";
    EXPECT_TRUE(gui::visibleDialogs().isEmpty());
}

TEST_F(HostileTabs, DownloadInATabAsksWhereToSaveAndOpensNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray tool = "#!/bin/sh\nexit 0\n";
    server.setResponse(QStringLiteral("/files/run.sh"), tool, "application/octet-stream");
    server.setExtraHeaders(QStringLiteral("/files/run.sh"),
                           "Content-Disposition: attachment; filename=\"run.sh\"\r\n");
    // Differs from the suggested "run.sh", so a file saved under the server's name would not
    // satisfy the test.
    const QString chosen = dir.filePath(QStringLiteral("tool.sh"));
    int asked = 0;
    DownloadRequests::setAskSavePath([&](const QString &) {
        ++asked;
        return chosen;
    });
    TWebbrowser *tab = openTab(serve(QStringLiteral("download.html")));
    ASSERT_TRUE(tab);
    // startDownload() comes from the page, so the page must be complete before it is called.
    ASSERT_TRUE(waitForComplete(tab));
    const int tabCount = tabStrip()->count();
    const QString shown = tab->LocationURL();
    // The trailing 0 makes the script's result a plain number, whatever startDownload() returns.
    runPageScript(tab->page(), QStringLiteral("window.startDownload(); 0"));
    // Compares the content and not mere existence, since a file may exist before all of its bytes
    // are written.
    ASSERT_TRUE(waitUntil([&] { return testfiles::readAll(chosen) == tool; }));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(tabStrip()->count(), tabCount) << "the download opened a tab";
    EXPECT_EQ(tab->LocationURL(), shown);
    EXPECT_FALSE(QFileInfo(chosen).isExecutable());
}

TEST_F(HostileTabs, ProgramLeavesTheSandboxSwitchAlone)
{
    ASSERT_TRUE(startedWithoutSandboxSwitch);
    // A loaded page means the engine's processes are up before they are looked for.
    ASSERT_TRUE(worksNormally(firstBrowser()));
    EXPECT_FALSE(qEnvironmentVariableIsSet(SandboxSwitch.constData()));
    const QList<HelperProcess> helpers = enginesBelow(QCoreApplication::applicationPid());
    // An empty list would pass the loop below without checking anything.
    ASSERT_FALSE(helpers.isEmpty()) << "no engine process found below this one";
    for (const HelperProcess &helper : helpers) {
        // The "=" ties the match to an entry that sets the variable, whatever its value.
        EXPECT_FALSE(helper.environment.contains(SandboxSwitch + '='))
            << "an engine process started with the sandbox switched off";
        if (::geteuid() != 0)
            EXPECT_FALSE(helper.commandLine.contains("--no-sandbox"));
    }
}

TEST(ProgramSources, NothingSwitchesTheSandboxOff)
{
    // Matches plain text, so even a comment or string naming one of these switches counts. The
    // tests' own folder is not among those searched, which lets this file name them.
    const QRegularExpression off(QStringLiteral("DISABLE_SANDBOX|no-sandbox|disable-setuid"));
    const QString root = QStringLiteral(QUORVANE_SOURCE_DIR);
    int files = 0;
    for (const char *folder : {"app", "browser", "windows", "tools", "store", "cli"}) {
        QDirIterator it(root + u'/' + QLatin1String(folder),
                        {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            ++files;
            EXPECT_FALSE(off.match(QString::fromUtf8(testfiles::readAll(file))).hasMatch())
                << file.toStdString();
        }
    }
    // A wrong root would yield no files and so no failures; the minimum count catches that.
    EXPECT_GT(files, 20) << "the program's sources were not found";
}

TEST(ProgramProcess, StartedWithoutTheSwitchItsEngineRunsWithoutIt)
{
    testfiles::TempProgramFolder folder;
    const QString program = folder.filePath(QStringLiteral("quorvane"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUORVANE_PROGRAM), program));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child gets exactly this environment, so a switch found in its helpers later must have
    // been added by the program.
    ASSERT_FALSE(env.contains(QString::fromLatin1(SandboxSwitch)));
    QProcess quorvane;
    quorvane.setProcessEnvironment(env);
    quorvane.start(program, {});
    ASSERT_TRUE(quorvane.waitForStarted());
    // The welcome page needs a renderer; wait for the engine's processes to come up.
    QList<HelperProcess> helpers;
    // Each poll replaces the list, and the checks below use the last snapshot.
    waitUntil(
        [&] {
            helpers = enginesBelow(quorvane.processId());
            return helpers.size() >= 2;
        },
        30000);
    // A program that had crashed or quit by now would make the helper checks meaningless.
    EXPECT_EQ(quorvane.state(), QProcess::Running);
    ASSERT_FALSE(helpers.isEmpty());
    for (const HelperProcess &helper : helpers) {
        EXPECT_FALSE(helper.environment.contains(SandboxSwitch + '='));
        if (::geteuid() != 0)
            EXPECT_FALSE(helper.commandLine.contains("--no-sandbox"));
    }
    // Asks politely first and kills after ten seconds. The process should be gone before the
    // temporary folder holding its executable is removed.
    quorvane.terminate();
    if (!quorvane.waitForFinished(10000)) {
        quorvane.kill();
        quorvane.waitForFinished(5000);
    }
}
