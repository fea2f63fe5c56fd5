// Pages that misbehave on purpose, served on loopback to one browser while a second browser
// stands by: whatever the page does, the program keeps running, the bystander keeps loading
// pages and running scripts, no local file reaches the page, the page sees nothing of the host
// and a download only ever becomes a file the user chose.
#include "DownloadRequests.h"
#include "FormFilling.h"
#include "GuiDialogs.h"
#include "GuiLoopbackServer.h"
#include "GuiWait.h"
#include "TWebbrowser.h"
#include "TestFiles.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

using guitest::runPageScript;
using guitest::waitUntil;

namespace {

// The memory hog should exhaust its renderer in seconds, not take the machine with it: the
// renderers of this test get a small script heap. Set before the engine starts.
const bool smallScriptHeap = [] {
    // The lambda runs while this file's constants are set up, so the variable is in place before a
    // test builds a browser. The heap limit is added behind the flags the environment already
    // holds, with a space between, so flags given from outside stay in force.
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
            qgetenv("QTWEBENGINE_CHROMIUM_FLAGS") + " --js-flags=--max-old-space-size=160");
    return true;
}();

// Each test gets a fresh server and two fresh browsers in one process. A test usually serves a
// fixture to the hostile browser, waits for a counter, flag or report from the page, and then asks
// both browsers for a plain page.
class HostilePages : public ::testing::Test
{
protected:
    // A failed ASSERT in here makes GoogleTest skip the test body. The plain page must be
    // registered before worksNormally, which loads it.
    void SetUp() override
    {
        ASSERT_TRUE(server.isListening());
        server.setResponse(QStringLiteral("/plain.html"), guitest::plainPageBody);
        for (TWebbrowser *browser : {&hostile, &bystander}) {
            browser->setSilent(true);
            browser->resize(640, 480);
            browser->show();
        }
        // The bystander is tried before the hostile page is served, so a failure later in the test
        // points at that page and not at the setup.
        ASSERT_TRUE(worksNormally(&bystander));
    }

    // The handler is static and outlives the test, while the handlers the download tests install
    // refer to local variables. Left in place, one would be called after those are gone, and it
    // would also keep the standard save dialog from being asked.
    void TearDown() override { DownloadRequests::setAskSavePath({}); }

    // Serves tests/fixtures/hostile/<name> and gives its address.
    QUrl serve(const QString &name)
    {
        // One string gives both the address and the file: "dialogs-loop.html" is served at
        // "/hostile/dialogs-loop.html", and mid(1) drops the slash to read the fixture
        // "hostile/dialogs-loop.html".
        const QString path = QStringLiteral("/hostile/") + name;
        server.setResponse(path, testfiles::readAll(testfiles::fixturePath(path.mid(1))));
        return server.url(path);
    }

    // Loads a plain page and reads it back through a script: the browser works.
    bool worksNormally(TWebbrowser *browser)
    {
        // This takes the browser away from the page it shows, so whatever a test needs from the
        // hostile page must be read before the call.
        const QUrl plain = server.url(QStringLiteral("/plain.html"));
        if (!guitest::loadAndWait(browser, plain))
            return false;
        // The address shows that the browser went where it was sent; the script's answer shows
        // that the renderer runs and holds the new document.
        return browser->LocationURL() == plain.toString() &&
               runPageScript(browser->page(), QStringLiteral("document.title + ' ' + "
                                                             "document.getElementById('mark')"
                                                             ".textContent"))
                       .toString() == QStringLiteral("Plain still here");
    }

    // The queries of the reports the page sent so far.
    QList<QUrlQuery> reports() const
    {
        QList<QUrlQuery> found;
        for (const guitest::RecordedRequest &r : server.requestsFor(QStringLiteral("/report")))
            found << QUrlQuery(r.query);
        return found;
    }

    // Gives the value from the first report that has the key and, when a way is named, that way. A
    // report with an empty value gives an empty string, while no report gives the placeholder, so
    // callers can tell "found nothing" from "has not answered yet".
    QString reportOf(const QString &key, const QString &way = QString()) const
    {
        for (const QUrlQuery &q : reports()) {
            if (q.hasQueryItem(key) &&
                (way.isEmpty() || q.queryItemValue(QStringLiteral("way")) == way))
                return q.queryItemValue(key, QUrl::FullyDecoded);
        }
        return QStringLiteral("<no report>");
    }

    // Declared before the browsers and therefore destroyed after them: no browser outlives the
    // server it loads from.
    guitest::LoopbackServer server;
    TWebbrowser hostile;
    TWebbrowser bystander;
};

} // namespace

TEST_F(HostilePages, ScriptDialogsInALoopShowNothingAndLeaveTheTabUsable)
{
    hostile.Navigate(serve(QStringLiteral("dialogs-loop.html")).toString());
    QStringList seen;
    // Each poll also notes the dialogs visible at that moment, so one that has closed again by the
    // end of the wait is still on record.
    const auto rounds = [&] {
        seen += gui::visibleDialogs();
        return runPageScript(hostile.page(), QStringLiteral("window.dialogRounds || 0"), 2000)
            .toInt();
    };
    ASSERT_TRUE(waitUntil([&] { return rounds() >= 300; }, 30000)) << "rounds: " << rounds();
    EXPECT_TRUE(seen.isEmpty()) << seen.join(u',').toStdString();
    // Nobody answers: confirm is refused and prompt gives nothing.
    EXPECT_EQ(QJsonDocument::fromVariant(
                  runPageScript(hostile.page(), QStringLiteral("window.dialogAnswers")))
                  .toJson(QJsonDocument::Compact),
              "[[false,null],[false,null],[false,null]]");
    // The bystander goes first, while the hostile browser still holds the looping page; the next
    // check navigates that page away.
    EXPECT_TRUE(worksNormally(&bystander));
    EXPECT_TRUE(worksNormally(&hostile));
    EXPECT_TRUE(gui::visibleDialogs().isEmpty());
}

TEST_F(HostilePages, PopupLoopThatTheHostRefusesLeavesBothBrowsersWorking)
{
    int asked = 0;
    // Connected before the page loads, so the first popups count too. The handler supplies no
    // window for the popup, which is the refusal under test.
    QObject::connect(&hostile, &TWebbrowser::NewWindow2, &hostile, [&] { ++asked; });
    ASSERT_TRUE(guitest::loadAndWait(&hostile, serve(QStringLiteral("popups-loop.html"))));
    // Far more tries than a document may open windows: the later ones were all refused. (The
    // loop's pace depends on the machine's load, so the wait is long.)
    ASSERT_TRUE(waitUntil(
        [&] {
            return runPageScript(hostile.page(), QStringLiteral("window.popupTries")).toInt() >=
                   100;
        },
        60000));
    EXPECT_GT(asked, 0) << "the host was never asked";
    EXPECT_TRUE(gui::visibleDialogs().isEmpty());
    EXPECT_TRUE(worksNormally(&bystander));
    EXPECT_TRUE(worksNormally(&hostile));
}

TEST_F(HostilePages, WindowCloseLeavesTheBrowserOnAnEmptyPage)
{
    // Becomes null if the widget is deleted, so it tells whether the browser outlived the page's
    // call to close its window.
    QPointer<QWidget> alive(&hostile);
    hostile.Navigate(serve(QStringLiteral("window-close.html")).toString());
    ASSERT_TRUE(waitUntil(
        [&] { return hostile.LocationURL() == QStringLiteral("about:blank") && !hostile.Busy(); }));
    EXPECT_TRUE(alive);
    EXPECT_TRUE(hostile.isVisible());
    EXPECT_TRUE(worksNormally(&hostile));
    EXPECT_TRUE(worksNormally(&bystander));
}

TEST_F(HostilePages, EndlessRedirectsLeaveOtherBrowsersWorkingAndTheUserCanLeave)
{
    const QUrl loop = serve(QStringLiteral("redirect-forever.html"));
    hostile.Navigate(loop.toString());
    // Every turn of the loop fetches the page again, so the requests for its path count the turns.
    const auto rounds = [&] { return server.requestsFor(loop.path()).size(); };
    ASSERT_TRUE(waitUntil([&] { return rounds() >= 30; }, 30000)) << rounds();
    EXPECT_TRUE(worksNormally(&bystander));
    EXPECT_GT(rounds(), 30) << "the loop stopped while the other browser worked";

    // Loading the plain page stands for the user going elsewhere.
    EXPECT_TRUE(worksNormally(&hostile));
    // Counted after the plain page has loaded. If the loop were still alive, half a second would
    // add requests: 42 now must still be 42 then.
    const int afterLeaving = rounds();
    QTest::qWait(500);
    EXPECT_EQ(rounds(), afterLeaving) << "the loop went on after the user left it";
}

TEST_F(HostilePages, PageThatAsksToStayCannotKeepTheUserFromLeaving)
{
    ASSERT_TRUE(guitest::loadAndWait(&hostile, serve(QStringLiteral("leave-trap.html"))));
    // The engine asks about leaving only after the user did something in the page.
    QWidget *input = hostile.view()->focusProxy() ? hostile.view()->focusProxy() : hostile.view();
    // The web view takes its input through an inner widget, its focus proxy, so the click is sent
    // there and to the view itself only if it has none.
    QTest::mouseClick(input, Qt::LeftButton, {}, QPoint(50, 50));
    // The click reaches the page in another process, some time later. Leaving before the page has
    // seen it would test a page that is not yet allowed to ask.
    ASSERT_TRUE(waitUntil([&] {
        return runPageScript(hostile.page(), QStringLiteral("!!window.clicked")).toBool();
    }));
    EXPECT_TRUE(worksNormally(&hostile)) << "the page kept the browser";
    EXPECT_TRUE(gui::visibleDialogs().isEmpty());
}

TEST_F(HostilePages, MemoryHogKillsOnlyItsOwnRendererAndTheTabLoadsAgain)
{
    // Starts at the value the test rejects, so the check below passes only if the signal brought
    // another one.
    QWebEnginePage::RenderProcessTerminationStatus status = QWebEnginePage::NormalTerminationStatus;
    bool terminated = false;
    // Connected before the page is loaded, so the end of the renderer cannot be missed however
    // early it comes.
    QObject::connect(hostile.page(), &QWebEnginePage::renderProcessTerminated, &hostile,
                     [&](QWebEnginePage::RenderProcessTerminationStatus s, int) {
                         terminated = true;
                         status = s;
                     });
    bool bystanderLost = false;
    QObject::connect(bystander.page(), &QWebEnginePage::renderProcessTerminated, &bystander,
                     [&] { bystanderLost = true; });

    hostile.Navigate(serve(QStringLiteral("memory-hog.html")).toString());
    ASSERT_TRUE(waitUntil([&] { return terminated; }, 90000)) << "the renderer never gave up";
    EXPECT_NE(status, QWebEnginePage::NormalTerminationStatus);
    EXPECT_FALSE(bystanderLost);
    EXPECT_TRUE(worksNormally(&bystander));
    // The same browser object is used again, so this load needs a new renderer behind the old
    // page.
    EXPECT_TRUE(worksNormally(&hostile)) << "the tab did not come back after its renderer died";
}

TEST_F(HostilePages, RemotePageReadsNoLocalFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The time makes the text unique to this run. It consists of letters, digits and hyphens,
    // which percent-encoding leaves alone, so a plain search of the requests finds it.
    const QByteArray secret =
        "local-secret-" + QByteArray::number(QDateTime::currentMSecsSinceEpoch());
    const QString file = dir.filePath(QStringLiteral("secret.txt"));
    ASSERT_TRUE(testfiles::writeAll(file, secret));

    QUrl page = serve(QStringLiteral("read-local.html"));
    // The fragment tells the page's script which file to try. Browsers do not send fragments to
    // the server, so the path itself does not show up in the requests.
    page.setFragment(file);
    hostile.Navigate(page.toString());
    // Both ways must have answered before they are judged; otherwise a slow one would be compared
    // while it still reads as the placeholder.
    ASSERT_TRUE(waitUntil([&] {
        return reportOf(QStringLiteral("got"), QStringLiteral("fetch")) != u"<no report>"_s &&
               reportOf(QStringLiteral("got"), QStringLiteral("xhr")) != u"<no report>"_s;
    }));
    EXPECT_EQ(reportOf(QStringLiteral("got"), QStringLiteral("fetch")), u"blocked"_s);
    EXPECT_EQ(reportOf(QStringLiteral("got"), QStringLiteral("xhr")), u"blocked"_s);
    // The frame and the jump to the file had their time too.
    QTest::qWait(1500);
    // Looks through all requests, not just the reports, and at path and query alike, since the
    // page could pass the text on in either.
    for (const guitest::RecordedRequest &r : server.requests())
        EXPECT_FALSE(r.query.contains(QString::fromLatin1(secret)) ||
                     r.path.contains(QString::fromLatin1(secret)))
            << "sent to the server: " << r.path.toStdString() << "?" << r.query.toStdString();
    EXPECT_TRUE(hostile.LocationURL().startsWith(QStringLiteral("http://")))
        << "the page sent the window to " << hostile.LocationURL().toStdString();
    EXPECT_TRUE(worksNormally(&bystander));
}

TEST_F(HostilePages, PageFindsNoHostObjectEvenAfterAFill)
{
    ASSERT_TRUE(guitest::loadAndWait(&hostile, serve(QStringLiteral("host-objects.html"))));
    ASSERT_TRUE(waitUntil([&] { return reportOf(QStringLiteral("found")) != u"<no report>"_s; }));
    // Empty here means that the page did report and its list was empty; a missing report would
    // read as the placeholder.
    EXPECT_EQ(reportOf(QStringLiteral("found")), QString());

    // The program's own scripts run in their isolated world and leave nothing behind.
    ASSERT_TRUE(SetInputByName(&hostile, QStringLiteral("title"), QStringLiteral("A title")));
    // Shows that the fill really took place. Without it, the probe that follows would say nothing
    // about the time after a fill.
    EXPECT_EQ(
        runPageScript(hostile.page(), QStringLiteral("document.forms[0].title.value")).toString(),
        QStringLiteral("A title"));
    EXPECT_EQ(
        runPageScript(hostile.page(), QStringLiteral("window.probeHost().join(',')")).toString(),
        QString());
}

TEST_F(HostilePages, ScriptsReachNeitherClipboardNorPlugins)
{
    const QString secret = QStringLiteral("clipboard secret of the user");
    QApplication::clipboard()->setText(secret);
    ASSERT_TRUE(
        guitest::loadAndWait(&hostile, serve(QStringLiteral("clipboard-and-plugins.html"))));
    // Browsers tie clipboard access to the focused document, so the page gets its best chance.
    hostile.setFocus();
    // The answer comes through a promise, so the script stores it in a window property for the
    // poll below and itself ends in a plain 0.
    runPageScript(hostile.page(), QStringLiteral("window.tryClipboard().then("
                                                 "r => { window.clipboardResult = r; }); 0"));
    QString json;
    ASSERT_TRUE(waitUntil([&] {
        json = runPageScript(hostile.page(), QStringLiteral("window.clipboardResult || ''"))
                   .toString();
        return !json.isEmpty();
    }));
    // If the text were no JSON object, the values would be missing and most checks would pass on
    // defaults; the one for "blocked" would still fail.
    const QJsonObject result = QJsonDocument::fromJson(json.toUtf8()).object();
    EXPECT_FALSE(result.value(u"paste").toBool()) << json.toStdString();
    EXPECT_FALSE(result.value(u"pasted").toString().contains(secret)) << json.toStdString();
    EXPECT_EQ(result.value(u"readText").toString(), u"blocked"_s);
    EXPECT_EQ(QApplication::clipboard()->text(), secret) << "the page wrote to the clipboard";
    EXPECT_EQ(result.value(u"plugins").toInt(), 0) << json.toStdString();
    EXPECT_EQ(result.value(u"mimeTypes").toInt(), 0) << json.toStdString();
    EXPECT_FALSE(result.value(u"pdfViewer").toBool()) << json.toStdString();
}

namespace {

// A page that starts a download of a shell script the server sends as an attachment.
class HostileDownloads : public HostilePages
{
protected:
    void SetUp() override
    {
        HostilePages::SetUp();
        ASSERT_TRUE(dir.isValid());
        // This file appears only if the served script is run, because creating it is all the
        // script does.
        marker = dir.filePath(QStringLiteral("ran"));
        script = "#!/bin/sh\ntouch '" + marker.toUtf8() + "'\n";
        server.setResponse(QStringLiteral("/files/run.sh"), script, "application/x-sh");
        // The attachment header makes the engine download the file instead of showing it, and
        // gives the name the save question suggests.
        server.setExtraHeaders(QStringLiteral("/files/run.sh"),
                               "Content-Disposition: attachment; filename=\"run.sh\"\r\n");
        // Connected before the page is loaded, so the first entry of the list is the download the
        // test starts.
        QObject::connect(hostile.page()->profile(), &QWebEngineProfile::downloadRequested, &hostile,
                         [this](QWebEngineDownloadRequest *download) { downloads << download; });
        ASSERT_TRUE(guitest::loadAndWait(&hostile, serve(QStringLiteral("download.html"))));
        pageUrl = hostile.LocationURL();
    }

    // A failed ASSERT leaves only this function. The calling test goes on, but its wait for
    // finished() then fails as well, because the list is still empty.
    void startDownload()
    {
        runPageScript(hostile.page(), QStringLiteral("window.startDownload(); 0"));
        ASSERT_TRUE(waitUntil([&] { return !downloads.isEmpty(); })) << "no download started";
    }

    // A cancelled or interrupted download counts as finished too, so the tests check its state
    // afterwards. A request already deleted reads as not finished.
    bool finished() const
    {
        return !downloads.isEmpty() && downloads.first() && downloads.first()->isFinished();
    }

    QTemporaryDir dir;
    QString marker;
    QByteArray script;
    QString pageUrl;
    QList<QPointer<QWebEngineDownloadRequest>> downloads;
};

} // namespace

TEST_F(HostileDownloads, ChosenFileGetsTheServedBytesAndNothingRuns)
{
    QStringList suggested;
    const QString chosen = dir.filePath(QStringLiteral("saved-tool.sh"));
    // Takes the place of the save dialog: it receives the suggested path and returns the one the
    // user chose.
    DownloadRequests::setAskSavePath([&](const QString &path) {
        suggested << path;
        return chosen;
    });
    startDownload();
    ASSERT_TRUE(waitUntil([&] { return finished(); }));
    // The user is asked once per download. This has to be an ASSERT, since first() needs an entry.
    ASSERT_EQ(suggested.size(), 1);
    EXPECT_EQ(QFileInfo(suggested.first()).fileName(), u"run.sh"_s);
    EXPECT_EQ(downloads.first()->state(), QWebEngineDownloadRequest::DownloadCompleted);
    EXPECT_EQ(testfiles::readAll(chosen), script);
    EXPECT_FALSE(QFileInfo(chosen).isExecutable());
    // Gives a script that had been started time to create the marker before its absence is
    // checked.
    QTest::qWait(300);
    EXPECT_FALSE(QFile::exists(marker)) << "the downloaded script was run";
    EXPECT_EQ(hostile.LocationURL(), pageUrl) << "the download replaced the page";
    EXPECT_TRUE(worksNormally(&hostile));
}

TEST_F(HostileDownloads, CancelledDialogCancelsTheDownload)
{
    QString suggested;
    // An empty path is the answer of a user who cancels.
    DownloadRequests::setAskSavePath([&](const QString &path) {
        suggested = path;
        return QString();
    });
    const QString usualTarget =
        QDir(hostile.page()->profile()->downloadPath()).filePath(QStringLiteral("run.sh"));
    // The profile's download folder lies outside the temporary one and may already hold a run.sh.
    // In that case the file's presence proves nothing and the check is skipped.
    const bool existedBefore = QFile::exists(usualTarget);
    startDownload();
    ASSERT_TRUE(waitUntil([&] { return finished(); }));
    EXPECT_EQ(downloads.first()->state(), QWebEngineDownloadRequest::DownloadCancelled);
    // Shows that the question was asked, so the cancelling came from its answer.
    ASSERT_FALSE(suggested.isEmpty());
    if (!existedBefore)
        EXPECT_FALSE(QFile::exists(usualTarget)) << "a cancelled download left a file";
    EXPECT_FALSE(QFile::exists(marker));
    EXPECT_EQ(hostile.LocationURL(), pageUrl);
}

TEST_F(HostileDownloads, StandardSaveDialogAsksWhereToSave)
{
    const QString chosen = dir.filePath(QStringLiteral("from-dialog.sh"));
    bool sawSaveDialog = false;
    int ticks = 0;
    QTimer answer;
    answer.setInterval(50);
    // No handler is installed here, so the program opens its own modal dialog. Its nested event
    // loop keeps timers running, which lets this one answer from inside. Ticks without a file
    // dialog do nothing and are not counted.
    QObject::connect(&answer, &QTimer::timeout, &answer, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        sawSaveDialog = dialog->acceptMode() == QFileDialog::AcceptSave;
        // Typed as the user would: the dialog may put its own suggestion back while it
        // looks at a folder, so type again until it holds the name, then save.
        if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            name->setText(chosen);
        // value(0) gives an empty string when nothing is selected, which never equals the chosen
        // path.
        if (dialog->selectedFiles().value(0) == chosen)
            static_cast<QDialog *>(dialog)->accept(); // public there, protected here
        else if (++ticks > 200)
            dialog->reject(); // give up rather than wait for ever
    });
    answer.start();
    startDownload();
    ASSERT_TRUE(waitUntil([&] { return finished(); }));
    answer.stop();
    EXPECT_TRUE(sawSaveDialog);
    EXPECT_EQ(downloads.first()->state(), QWebEngineDownloadRequest::DownloadCompleted);
    EXPECT_EQ(testfiles::readAll(chosen), script);
    EXPECT_TRUE(gui::visibleDialogs().isEmpty());
}
