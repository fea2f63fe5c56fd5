// The resource cache's fetches under net/'s limits: a resource that never ends, fast or slow, or
// that is larger than the cap is refused with bounded memory and time, and the wait for a fetch
// takes no user input. A page shown again in another charset is the server's current one.
#include "BrowserCommands.h"
#include "GuiWait.h"
#include "ResourceCache.h"
#include "ScriptedServer.h"
#include "TWebbrowser.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEngineProfile>
#include <QWindow>
#include <gtest/gtest.h>
#include <qpa/qwindowsysteminterface.h>

using scriptedserver::Answer;
using scriptedserver::ScriptedServer;

namespace {

constexpr qint64 Cap = 4 * 1024 * 1024;
constexpr int TimeoutMs = 2000;

// The process's peak resident memory so far, in bytes (Linux).
qint64 peakResidentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

Answer answerFor(const QString &path, int)
{
    Answer answer;
    answer.contentType = "image/png";
    if (path == u"/endless.png")
        answer.kind = Answer::Body::Endless;
    else if (path == u"/trickle.png")
        answer.kind = Answer::Body::Trickle;
    else if (path == u"/large.png")
        answer.body = QByteArray(Cap + 1, 'x');
    else
        answer.body = QByteArray(Cap, 'y');
    return answer;
}

// Waits (bounded) until the server saw every endless answer's client hang up.
bool waitForHangUps(const ScriptedServer &server, int count)
{
    QElapsedTimer waited;
    waited.start();
    while (server.endlessClosed() < count && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return server.endlessClosed() >= count;
}

class ResourceCacheFetch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_cache = ResourceCache::attach(&m_profile, m_folder.path());
        ASSERT_NE(m_cache, nullptr);
        m_cache->setFetchLimits({Cap, TimeoutMs});
    }

    QWebEngineProfile m_profile;
    QTemporaryDir m_folder;
    ResourceCache *m_cache = nullptr;
    ScriptedServer m_server{answerFor};
};

} // namespace

TEST_F(ResourceCacheFetch, ResourceAtTheCapIsStoredAndOneOverItIsRefused)
{
    const QString fits = m_server.url(QStringLiteral("/fits.png")).toString();
    const QString large = m_server.url(QStringLiteral("/large.png")).toString();
    EXPECT_FALSE(m_cache->copyOfLoaded(fits).isEmpty());
    EXPECT_TRUE(m_cache->copyOfLoaded(large).isEmpty());
    EXPECT_TRUE(m_cache->storedPath(large).isEmpty());
    const ResourceCache::Fetched current = m_cache->currentBytesOf(large, Cap * 2);
    EXPECT_TRUE(current.tooLarge);
    EXPECT_FALSE(current.bytes);
    // A smaller cap of the caller's holds too.
    EXPECT_TRUE(m_cache->currentBytesOf(fits, 1024).tooLarge);
}

TEST_F(ResourceCacheFetch, EndlessBodyIsRefusedAtTheCapWithBoundedMemory)
{
    // Warmed up first, so the peak below is the endless fetch's own.
    ASSERT_FALSE(
        m_cache->copyOfLoaded(m_server.url(QStringLiteral("/fits.png")).toString()).isEmpty());
    const qint64 peakBefore = peakResidentBytes();
    ASSERT_GT(peakBefore, 0);

    const QStringList endless{m_server.url(QStringLiteral("/endless.png")).toString(),
                              m_server.url(QStringLiteral("/endless.png?second")).toString()};
    EXPECT_TRUE(m_cache->copiesOfLoaded(endless).isEmpty());
    ASSERT_TRUE(waitForHangUps(m_server, 2));
    // The cache hung up soon after the cap: what it never took it cannot hold.
    EXPECT_LT(m_server.endlessBytesSent(), 64LL * 1024 * 1024);
    EXPECT_LT(peakResidentBytes() - peakBefore, 64LL * 1024 * 1024);
}

TEST_F(ResourceCacheFetch, SlowEndlessBodyEndsAtTheTimeOutAndTheWaitTakesNoUserInput)
{
    QLineEdit edit;
    edit.show();
    edit.setFocus();
    // A key typed during the wait must not be handled inside it.
    QString textDuringWait = QStringLiteral("<not seen>");
    // Typed as the window system delivers it, not handled on the spot.
    QTimer::singleShot(200, &edit, [&edit] {
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
            edit.windowHandle(), QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    });
    QTimer::singleShot(600, &edit, [&] { textDuringWait = edit.text(); });

    QElapsedTimer took;
    took.start();
    EXPECT_TRUE(
        m_cache->copyOfLoaded(m_server.url(QStringLiteral("/trickle.png")).toString()).isEmpty());
    // The time-out covers the body; one bound for the whole wait.
    EXPECT_LT(took.elapsed(), 2 * TimeoutMs + 3000);
    EXPECT_TRUE(waitForHangUps(m_server, 1));
    EXPECT_EQ(textDuringWait, QString());
    QCoreApplication::processEvents();
    EXPECT_EQ(edit.text(), QStringLiteral("a"));
}

// Shown in another charset, after the page was loaded again, the page is what its server sends
// now, not the copy stored when it was first shown that way.
TEST(ResourceCacheCurrentPage, PageShownInAnotherCharsetIsTheServersCurrentOne)
{
    QTemporaryDir folder;
    ResourceCache::attach(QWebEngineProfile::defaultProfile(), folder.path());
    ScriptedServer server([](const QString &, int number) {
        Answer answer;
        answer.body =
            "<html><body><p id='v'>version " + QByteArray::number(number) + "</p></body></html>";
        return answer;
    });
    TWebbrowser browser;
    ASSERT_TRUE(guitest::loadAndWait(&browser, server.url(QStringLiteral("/changing.html"))));
    const auto shown = [&] {
        return guitest::runPageScript(browser.page(),
                                      QStringLiteral("document.getElementById('v').textContent"))
            .toString();
    };
    const auto latest = [&] {
        return QStringLiteral("version %1")
            .arg(server.requestsFor(QStringLiteral("/changing.html")));
    };
    for (const QString &charset :
         {QStringLiteral("iso-8859-1"), AutomaticCharset, QStringLiteral("iso-8859-1")}) {
        ASSERT_TRUE(SetDocumentCharset(&browser, charset));
        EXPECT_TRUE(guitest::waitUntil([&] { return !browser.Busy() && shown() == latest(); }))
            << charset.toStdString() << ": " << shown().toStdString() << " after "
            << latest().toStdString();
    }
}
