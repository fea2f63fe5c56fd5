// "Internet Options": the choices apply to the shared profile, are kept in the program's
// settings file and read back from it; the clear buttons empty the caches and the cookies.
#include "BrowserOptions.h"
#include "GuiLoopbackServer.h"
#include "InternetOptionsDialog.h"
#include "ResourceCache.h"
#include "TestFiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QNetworkCookie>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineCookieStore>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <gtest/gtest.h>

namespace {
// Checks the options dialog against a real web engine profile and a settings file in a temporary
// folder. A choice goes in through the widgets, accept() carries it to both places, and the tests
// read each of them directly as well as through a second dialog. The clearing test first builds up
// real state, a cache entry on disk and a cookie from a loopback server, and only then opens the
// dialog. Cache clearing is checked right after the click, while cookie signals need the event
// loop to run.
class InternetOptions : public ::testing::Test
{
protected:
    testfiles::TempProgramFolder folder{false};
    QWebEngineProfile profile; // off the record: the test's own
};
} // namespace

TEST_F(InternetOptions, OkAppliesAndKeepsTheChoices)
{
    // The same path serves both dialogs and the direct load below, so what the first dialog writes
    // is what the others read.
    const QString file = InternetOptionsDialog::settingsFileIn(folder.path());
    {
        // The inner block destroys this dialog before the checks, so the values read afterwards
        // come from the profile and the file and not from live widgets.
        InternetOptionsDialog dialog(&profile, file);
        EXPECT_TRUE(dialog.JavaScriptBox->isChecked());
        dialog.JavaScriptBox->setChecked(false);
        // findData gives -1 for an encoding that the list lacks, which would clear the selection
        // and make the encoding checks below fail.
        dialog.EncodingBox->setCurrentIndex(
            dialog.EncodingBox->findData(QStringLiteral("windows-1251")));
        dialog.accept();
    }
    EXPECT_FALSE(profile.settings()->testAttribute(QWebEngineSettings::JavascriptEnabled));
    EXPECT_EQ(profile.settings()->defaultTextEncoding(), QStringLiteral("windows-1251"));

    const BrowserOptions kept = BrowserOptions::load(file);
    EXPECT_FALSE(kept.javaScriptEnabled);
    EXPECT_EQ(kept.defaultTextEncoding, QStringLiteral("windows-1251"));

    // Cancel changes nothing, and the dialog shows what holds.
    InternetOptionsDialog again(&profile, file);
    EXPECT_FALSE(again.JavaScriptBox->isChecked());
    EXPECT_EQ(again.EncodingBox->currentData().toString(), QStringLiteral("windows-1251"));
    again.JavaScriptBox->setChecked(true);
    again.reject();
    EXPECT_FALSE(profile.settings()->testAttribute(QWebEngineSettings::JavascriptEnabled));

    // A file that does not exist gives the defaults.
    const BrowserOptions defaults =
        BrowserOptions::load(folder.filePath(QStringLiteral("none.ini")));
    EXPECT_TRUE(defaults.javaScriptEnabled);
    EXPECT_TRUE(defaults.defaultTextEncoding.isEmpty());
}

TEST_F(InternetOptions, ClearButtonsEmptyTheCacheAndTheCookies)
{
    QTemporaryDir cacheFolder;
    // A stored entry, as a reader would have left it.
    ASSERT_TRUE(testfiles::writeAll(cacheFolder.filePath(QStringLiteral("a.png")), "png"));
    // The index ties the address to a.png. Both files are written before the cache is attached to
    // the folder, and the assertion after it proves that the entry is known, so an empty path
    // later can only come from the clearing.
    ASSERT_TRUE(
        testfiles::writeAll(cacheFolder.filePath(QStringLiteral("index.json")),
                            R"({"http://dir.example/a.png":{"file":"a.png","storedAt":1}})"));
    ResourceCache *cache = ResourceCache::attach(&profile, cacheFolder.path());
    ASSERT_FALSE(cache->storedPath(QStringLiteral("http://dir.example/a.png")).isEmpty());

    // A cookie that a page's server set.
    guitest::LoopbackServer server;
    server.setResponse(QStringLiteral("/login.html"), guitest::plainPageBody);
    server.setExtraHeaders(QStringLiteral("/login.html"), "Set-Cookie: session=1; Path=/\r\n");
    // Both spies are connected before the page loads, because a signal emitted earlier would not
    // be counted.
    QSignalSpy added(profile.cookieStore(), &QWebEngineCookieStore::cookieAdded);
    QSignalSpy removed(profile.cookieStore(), &QWebEngineCookieStore::cookieRemoved);
    QWebEnginePage page(&profile);
    page.load(server.url(QStringLiteral("/login.html")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return added.count() > 0; }, 10000));

    InternetOptionsDialog dialog(&profile, InternetOptionsDialog::settingsFileIn(folder.path()));
    dialog.ClearCacheButton->click();
    // No event loop wait stands between the click and these checks, so the entry and its file must
    // both be gone when click() returns.
    EXPECT_TRUE(cache->storedPath(QStringLiteral("http://dir.example/a.png")).isEmpty());
    EXPECT_FALSE(QFile::exists(cacheFolder.filePath(QStringLiteral("a.png"))));
    EXPECT_EQ(dialog.DoneLabel->text(), QStringLiteral("The cache is empty."));

    // Clearing the cache must leave the cookies alone.
    EXPECT_EQ(removed.count(), 0);
    dialog.ClearCookiesButton->click();
    EXPECT_EQ(dialog.DoneLabel->text(), QStringLiteral("All cookies are deleted."));
    // The label changes at once, but the removal is reported later, so the test waits up to ten
    // seconds for the signal.
    ASSERT_TRUE(QTest::qWaitFor([&] { return removed.count() > 0; }, 10000));
    EXPECT_EQ(removed.first().first().value<QNetworkCookie>().name(), QByteArray("session"));
}
