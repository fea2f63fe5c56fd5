// One case per state of both checks, all run together against one loopback server.
#include "CheckFixture.h"
#include "CheckRun.h"

#include <QSignalSpy>
#include <QSslSocket>
#include <QTcpSocket>
#include <gtest/gtest.h>

using namespace nettest;

namespace {

QByteArray largePage(const QByteArray &head, const QByteArray &tail)
{
    // The 8192 blanks are twice the fixture's cap of 4096 bytes. A short head is read in full and
    // the tail is never reached, so the caller chooses what the check sees by where it puts the
    // link or form.
    return head + QByteArray(8192, ' ') + tail;
}

// A page as UTF-16 bytes, with or without a byte order mark.
QByteArray utf16(const QString &text, bool littleEndian, bool withMark)
{
    // Without the mark the bytes give no direct sign of their order, and the Content-Type header
    // has to name it.
    QByteArray bytes;
    if (withMark)
        bytes += littleEndian ? "\xff\xfe" : "\xfe\xff";
    for (const QChar c : text) {
        // Each 16-bit unit is split into two bytes: "<" is U+003C, written as 3C 00 with the low
        // byte first and as 00 3C with the high byte first.
        const char high = char(c.unicode() >> 8);
        const char low = char(c.unicode() & 0xff);
        bytes.append(littleEndian ? low : high).append(littleEndian ? high : low);
    }
    return bytes;
}

// What one directory should give. The name is the key that ties it to its target and its result;
// reasonContains is a part of the reason, and an empty one matches any reason.
struct VerifyCase
{
    QString name;
    VerifyResult::Status status;
    QString rel;
    QString anchor;
    QString reasonContains;
};

// All directories go through a single run, so one that fails or hangs must not disturb the results
// of the others.
TEST(CheckStates, VerificationSaysLiveNotFoundOrErrorPerDirectory)
{
    CheckFixture f;
    auto &s = f.server;
    s.setResponse("/follow", pageWith(R"(<a href="https://EXAMPLE.org">Example</a>)"));
    s.setResponse("/nofollow", pageWith(R"(<a rel="nofollow" href="http://example.org">Ex</a>)"));
    s.setResponse("/redirector",
                  pageWith(R"(<a href="/out?url=http%3A%2F%2Fwww.example.org%2F">Via</a>)"));
    // A link to another page of the same site does not count: the path /other differs from the
    // root that siteAddress names.
    s.setResponse("/absent", pageWith(R"(<a href="http://example.org/other">Other</a>)"));
    s.setHanging("/slow");
    s.setResponse("/missing", "gone");
    s.setStatus("/missing", "404 Not Found");
    // The link lies past the cap. The page cannot be called free of the link when only its start
    // was read, so an error is expected and not NotFound.
    s.setResponse("/large", largePage("<html><body>", R"(<a href="http://example.org/">x</a>)"));
    // The second page of a directory is tried when the first has no link.
    s.setResponse("/first", pageWith("nothing here"));
    s.setResponse("/second", pageWith(R"(<a href="http://example.org/">Second</a>)"));
    // A redirect is followed to the page that holds the link.
    s.setResponse("/moved", "");
    s.setStatus("/moved", "302 Found");
    // The address is relative, so it is resolved against the one requested and stays on moved.test
    // and its port.
    s.setExtraHeaders("/moved", "Location: /follow\r\n");
    // The directory tags the link with a query of its own.
    s.setResponse("/tagged", pageWith(R"(<a href="http://example.org/?ref=dir">Tagged</a>)"));
    // UTF-16 pages: told by their byte order mark, or by the Content-Type header alone.
    const QString linkText = pageWith(R"(<a href="http://example.org/">Wide</a>)");
    // Here the mark alone tells the encoding; the next page has no mark, the other byte order and
    // a charset in its header. Each way of telling is thus tested without help from the other.
    s.setResponse("/utf16bom", utf16(linkText, true, true), "text/html");
    s.setResponse("/utf16header", utf16(linkText, false, false), "text/html; charset=UTF-16BE");

    // The first value is a label in place of a real address. It comes back unchanged as
    // directoryUrl, which is how the results are found again. The second is the list of pages to
    // try, in order.
    const QList<VerifyTarget> targets = {
        {"follow", {f.on("follow.test", "/follow")}},
        {"nofollow", {f.on("nofollow.test", "/nofollow")}},
        {"redirector", {f.on("redirector.test", "/redirector")}},
        {"notFound", {f.on("absent.test", "/absent")}},
        {"timeout", {f.on("slow.test", "/slow")}},
        {"http404", {f.on("missing.test", "/missing")}},
        {"unresolvable", {QUrl("http://nowhere.test/")}},
        {"largerThanCap", {f.on("large.test", "/large")}},
        {"secondPage", {f.on("two.test", "/first"), f.on("two.test", "/second")}},
        {"redirected", {f.on("moved.test", "/moved")}},
        {"oneOfTwoFailed", {f.on("half.test", "/missing"), f.on("half.test", "/absent")}},
        {"queryTagged", {f.on("tagged.test", "/tagged")}},
        {"utf16Bom", {f.on("bom.test", "/utf16bom")}},
        {"utf16Header", {f.on("header.test", "/utf16header")}},
    };
    // In oneOfTwoFailed the second page was read and has no link, but the first gave a 404 and
    // might have held it. The outcome is therefore an error with the reason of the failed page,
    // not NotFound.
    const VerifyCase expected[] = {
        {"follow", VerifyResult::Status::Live, "follow", "Example", ""},
        {"nofollow", VerifyResult::Status::Live, "nofollow", "Ex", ""},
        {"redirector", VerifyResult::Status::Live, "follow", "Via", ""},
        {"notFound", VerifyResult::Status::NotFound, "", "", ""},
        {"timeout", VerifyResult::Status::Error, "", "", "no answer within 0.4 s"},
        {"http404", VerifyResult::Status::Error, "", "", "HTTP 404"},
        {"unresolvable", VerifyResult::Status::Error, "", "", "does not resolve"},
        {"largerThanCap", VerifyResult::Status::Error, "", "", "larger than 4096 bytes"},
        {"secondPage", VerifyResult::Status::Live, "follow", "Second", ""},
        {"redirected", VerifyResult::Status::Live, "follow", "Example", ""},
        {"oneOfTwoFailed", VerifyResult::Status::Error, "", "", "HTTP 404"},
        {"queryTagged", VerifyResult::Status::Live, "follow", "Tagged", ""},
        {"utf16Bom", VerifyResult::Status::Live, "follow", "Wide", ""},
        {"utf16Header", VerifyResult::Status::Live, "follow", "Wide", ""},
    };

    ListingVerifier verifier(f.options, f.resolver);
    QHash<QString, VerifyResult> results;
    // Connected before start(), so that no result can be missed, however early it comes.
    QObject::connect(&verifier, &ListingVerifier::checked,
                     [&](const VerifyResult &r) { results.insert(r.directoryUrl, r); });
    QSignalSpy finished(&verifier, &CheckRun::finished);
    verifier.start(targets, {siteAddress});
    // qWaitFor keeps the event loop of this thread running while it waits; the check's network
    // work and its signals depend on that.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !finished.isEmpty(); }, 20000));
    // The argument of finished tells whether the run was cancelled; this one ran to its end.
    EXPECT_FALSE(finished[0][0].toBool());
    // Compared first because value() below returns a default result for a name that never
    // reported.
    ASSERT_EQ(results.size(), targets.size());
    for (const VerifyCase &c : expected) {
        SCOPED_TRACE(c.name.toStdString());
        const VerifyResult r = results.value(c.name);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.rel, c.rel);
        EXPECT_EQ(r.anchorText, c.anchor);
        EXPECT_TRUE(r.reason.contains(c.reasonContains)) << r.reason.toStdString();
        EXPECT_EQ(r.checked, QDate::currentDate());
    }
    // foundOn is the page that held the link, after redirects and after pages without a link, and
    // not the first address asked.
    EXPECT_EQ(results["redirected"].foundOn.path(), QStringLiteral("/follow"));
    EXPECT_EQ(results["secondPage"].foundOn.path(), QStringLiteral("/second"));
}

// dead is stated for each case beside the state, so a change to which states count as dead shows
// up here even when the states stay the same.
struct HealthCase
{
    QString name;
    HealthState state;
    bool dead;
};

// One run holds all the cases. That matters for the "dns" and "refused" cases: they count as dead
// only because other directories in the same run answer.
TEST(CheckStates, HealthSaysTheStateOfEachDirectory)
{
    CheckFixture f;
    auto &s = f.server;
    const QByteArray form = R"(<form action="/add"><input name="url"></form>)";
    s.setResponse("/submit", pageWith(form));
    s.setResponse("/plain", pageWith("<p>Closed for submissions.</p>"));
    s.setResponse("/parked", pageWith("<h1>This domain is for sale!</h1>"));
    // A parking page's search box is no submission form.
    s.setResponse("/parkedsearch", pageWith("<h1>Buy this domain</h1><form action=/s><input "
                                            "name=q><input type=submit value=Go></form>"));
    // A live directory that lists a parking service and has a "Domain Parking" category.
    s.setResponse(
        "/liveparking",
        pageWith(R"(<a href="/cat/7">Domain Parking</a> <a href="http://sedoparking.com/">)"
                 R"(Sedo</a><form action="/add"><input name="site_url">)"
                 R"(<input name="title"><textarea name="description"></textarea></form>)"));
    // The form can be found only after decoding, as a zero byte follows each ASCII character in
    // the raw page.
    s.setResponse("/utf16form", utf16(QString::fromUtf8(pageWith(form)), true, true), "text/html");
    s.setResponse("/missing", "gone");
    s.setStatus("/missing", "404 Not Found");
    s.setResponse("/removed", "gone");
    s.setStatus("/removed", "410 Gone");
    // Not now, rather than gone: a failing, busy, forbidding or rate-limiting server.
    const QList<QPair<QString, QByteArray>> notNow = {{"/broken", "500 Internal Server Error"},
                                                      {"/forbidden", "403 Forbidden"},
                                                      {"/limited", "429 Too Many Requests"},
                                                      {"/busy", "503 Service Unavailable"}};
    // The body is the same for all four, so the status alone must lead to TryLater.
    for (const auto &[path, status] : notNow) {
        s.setResponse(path, "not now");
        s.setStatus(path, status);
    }
    s.setHanging("/slow");
    s.setResponse("/away", "");
    s.setStatus("/away", "301 Moved Permanently");
    // parking.test is not mapped to the server. The state must come from the Location header
    // itself, and the end of the test checks that no request went to that host.
    s.setExtraHeaders("/away", QByteArray("Location: http://parking.test:") +
                                   QByteArray::number(f.port()) + "/\r\n");
    s.setResponse("/www", "");
    s.setStatus("/www", "301 Moved Permanently");
    s.setExtraHeaders("/www", QByteArray("Location: http://www.moving.test:") +
                                  QByteArray::number(f.port()) + "/submit\r\n");
    // on() maps only the host it is given, moving.test here. The redirect's target needs its own
    // entry, or following it would end in a name that does not resolve.
    f.resolver->map("www.moving.test", QHostAddress::LocalHost);
    s.setResponse("/loop", "");
    s.setStatus("/loop", "302 Found");
    s.setExtraHeaders("/loop", "Location: /loop\r\n");
    // The same amount of padding with two outcomes: a form before the cap is enough for Alive
    // although the page was cut, while a form after it was never seen and gives TooLarge instead
    // of NoForm.
    s.setResponse("/hugeform", largePage(pageWith(form), "<p>tail</p>"));
    s.setResponse("/hugeplain", largePage("<html><body>", pageWith(form)));

    const QList<HealthTarget> targets = {
        {"alive", f.on("alive.test", "/submit")},
        {"noForm", f.on("plain.test", "/plain")},
        {"parked", f.on("parked.test", "/parked")},
        {"parkedSearchBox", f.on("parkedsearch.test", "/parkedsearch")},
        {"liveWithParkingWords", f.on("liveparking.test", "/liveparking")},
        {"utf16Form", f.on("utf16.test", "/utf16form")},
        {"http404", f.on("missing.test", "/missing")},
        {"http410", f.on("removed.test", "/removed")},
        {"http500", f.on("broken.test", "/broken")},
        {"http403", f.on("forbidden.test", "/forbidden")},
        {"http429", f.on("limited.test", "/limited")},
        {"http503", f.on("busy.test", "/busy")},
        {"timeout", f.on("slow.test", "/slow")},
        {"offDomain", f.on("away.test", "/away")},
        {"toWww", f.on("moving.test", "/www")},
        {"redirectLoop", f.on("loop.test", "/loop")},
        {"dns", QUrl("http://gone.test/submit")},
        {"notWeb", QUrl::fromLocalFile(QFINDTESTDATA("tst_check_states.cpp"))},
        {"refused", f.refused("refused.test")},
        {"largeWithForm", f.on("hugeform.test", "/hugeform")},
        {"largeFormPastCap", f.on("hugeplain.test", "/hugeplain")},
    };
    // The dead states are those that speak of the directory itself, such as a 404, a parked page
    // or a redirect to another domain. Time-outs, busy servers, cut pages and general errors leave
    // the question open and are not dead.
    const HealthCase expected[] = {
        {"alive", HealthState::Alive, false},
        {"noForm", HealthState::NoForm, true},
        {"parked", HealthState::Parked, true},
        {"parkedSearchBox", HealthState::Parked, true},
        {"liveWithParkingWords", HealthState::Alive, false},
        {"utf16Form", HealthState::Alive, false},
        {"http404", HealthState::HttpError, true},
        {"http410", HealthState::HttpError, true},
        {"http500", HealthState::TryLater, false},
        {"http403", HealthState::TryLater, false},
        {"http429", HealthState::TryLater, false},
        {"http503", HealthState::TryLater, false},
        {"timeout", HealthState::Timeout, false},
        {"offDomain", HealthState::RedirectOffDomain, true},
        {"toWww", HealthState::Alive, false},
        {"redirectLoop", HealthState::Error, false},
        {"dns", HealthState::DnsFailure, true},
        {"notWeb", HealthState::Error, false},
        {"refused", HealthState::ConnectionRefused, true},
        {"largeWithForm", HealthState::Alive, false},
        {"largeFormPastCap", HealthState::TooLarge, false},
    };

    HealthChecker checker(f.options, f.resolver);
    QHash<QString, HealthResult> results;
    QObject::connect(&checker, &HealthChecker::checked,
                     [&](const HealthResult &r) { results.insert(r.directoryUrl, r); });
    QSignalSpy finished(&checker, &CheckRun::finished);
    checker.start(targets);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !finished.isEmpty(); }, 20000));
    ASSERT_EQ(results.size(), targets.size());
    for (const HealthCase &c : expected) {
        SCOPED_TRACE(c.name.toStdString());
        const HealthResult r = results.value(c.name);
        // The names are compared instead of the enum values so that a failure prints readable
        // states, with the reason beside them.
        EXPECT_EQ(CheckResults::stateName(r.state), CheckResults::stateName(c.state))
            << r.reason.toStdString();
        EXPECT_EQ(CheckResults::isDead(r.state), c.dead);
    }
    EXPECT_EQ(results["http404"].httpStatus, 404);
    EXPECT_EQ(results["http429"].httpStatus, 429);
    // Compared in full: a file address is refused for its scheme, even though the file it names
    // may well exist.
    EXPECT_EQ(results["notWeb"].reason, QStringLiteral("not an http or https address"));
    EXPECT_EQ(results["offDomain"].finalUrl.host(), QStringLiteral("parking.test"));
    // The redirect loop stops after the first request and five redirects.
    EXPECT_EQ(f.server.requestsFor("/loop").size(), 6);
    // Reading stopped at the cap.
    EXPECT_TRUE(results["largeWithForm"].truncated);
    // The site of the off-domain redirect was never asked.
    for (const guitest::RecordedRequest &request : f.server.requests())
        EXPECT_NE(request.headers.value("host"), "parking.test:" + QByteArray::number(f.port()));
}

TEST(CheckStates, EveryRequestNamesItsHostAndLooksLikeABrowser)
{
    CheckFixture f;
    f.server.setResponse("/submit", pageWith("<form></form>"));
    HealthChecker checker(f.options, f.resolver);
    QSignalSpy finished(&checker, &CheckRun::finished);
    // The mixed-case host must reach the same mapping, and the Host header must carry the port
    // because it is not the default one.
    checker.start({{"d", f.on("Dir.Example.test", "/submit")}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !finished.isEmpty(); }, 10000));
    const auto requests = f.server.requestsFor("/submit");
    // Exactly one request: a directory found alive at the first answer is not asked again.
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].headers.value("host").toLower(),
              "dir.example.test:" + QByteArray::number(f.port()));
    EXPECT_TRUE(requests[0].headers.value("user-agent").startsWith("Mozilla/5.0"));
}

TEST(CheckStates, ADeadVerdictMustRepeat)
{
    // This test needs answers that change from one request to the next, so it brings a small
    // server of its own and uses the fixture only for the options and the host map.
    CheckFixture f;
    // Answers "404" to the first request for each path and the page with a form after that,
    // except for /gone, which is always 404.
    QTcpServer fickle;
    ASSERT_TRUE(fickle.listen(QHostAddress::LocalHost, 0));
    QHash<QByteArray, int> asked;
    QObject::connect(&fickle, &QTcpServer::newConnection, [&] {
        QTcpSocket *socket = fickle.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [&asked, socket] {
            const QByteArray request = socket->readAll();
            // The second word of the request line is the path: "GET /once HTTP/1.1" gives "/once".
            // With value() a shorter line gives an empty path instead of reading past the list.
            const QByteArray path = request.split(' ').value(1);
            // A new path starts at 0, so the first request makes it 1 and gets the 404; the second
            // makes it 2 and finds the page. The count stands first in the condition so that
            // requests for /gone are counted too.
            const bool found = ++asked[path] > 1 && path != "/gone";
            const QByteArray body = found ? pageWith("<form><input name=url></form>") : "gone";
            socket->write((found ? "HTTP/1.0 200 OK" : "HTTP/1.0 404 Not Found") +
                          QByteArray("\r\nContent-Type: text/html\r\nContent-Length: ") +
                          QByteArray::number(body.size()) + "\r\n\r\n" + body);
            // Closes once the answer has been written, so the repeated request comes over a new
            // connection.
            socket->disconnectFromHost();
        });
    });
    f.resolver->map("fickle.test", QHostAddress::LocalHost);
    const auto at = [&](const char *path) {
        return QUrl(QStringLiteral("http://fickle.test:%1%2").arg(fickle.serverPort()).arg(path));
    };
    HealthChecker checker(f.options, f.resolver);
    QHash<QString, HealthResult> results;
    QObject::connect(&checker, &HealthChecker::checked,
                     [&](const HealthResult &r) { results.insert(r.directoryUrl, r); });
    // Both begin with the same 404 and differ only in the second answer, which decides: the
    // recheck follows after the 50 ms set in the fixture.
    checker.start({{"once", at("/once")}, {"gone", at("/gone")}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return checker.isFinished(); }, 10000));
    ASSERT_EQ(results.size(), 2);
    EXPECT_EQ(CheckResults::stateName(results["once"].state), "alive");
    // The later answer wins, but the first one is kept in the reason.
    EXPECT_TRUE(results["once"].reason.contains("first answer: httpError"))
        << results["once"].reason.toStdString();
    EXPECT_EQ(CheckResults::stateName(results["gone"].state), "httpError");
    // Two requests each: a dead verdict is repeated once and then stands, without further tries.
    EXPECT_EQ(asked.value("/gone"), 2);
    EXPECT_EQ(asked.value("/once"), 2);
}

} // namespace

namespace {

TEST(CheckStates, AServerThatCannotSpeakTlsIsATlsFailure)
{
    // Without a TLS backend no handshake would even begin, and the failure would say nothing about
    // the server.
    if (!QSslSocket::supportsSsl())
        GTEST_SKIP() << "no TLS backend";
    CheckFixture f;
    // Answers whatever arrives, a TLS greeting too, with plain HTTP.
    QTcpServer plain;
    ASSERT_TRUE(plain.listen(QHostAddress::LocalHost, 0));
    QObject::connect(&plain, &QTcpServer::newConnection, [&plain] {
        QTcpSocket *socket = plain.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
            // The greeting is read and dropped. The plain text sent back is no TLS record, so the
            // client's handshake fails although the connection itself was accepted.
            socket->readAll();
            socket->write("HTTP/1.0 400 Bad Request\r\nContent-Length: 0\r\n\r\n");
            socket->disconnectFromHost();
        });
    });
    f.resolver->map("tls.test", QHostAddress::LocalHost);
    // The https address has to carry the port of the plain server, since the fixture's on() builds
    // http addresses for its own server only.
    const QUrl address(QStringLiteral("https://tls.test:%1/submit").arg(plain.serverPort()));
    // Another directory answers, so the network is known to work.
    f.server.setResponse("/submit", pageWith("<form></form>"));
    HealthChecker checker(f.options, f.resolver);
    QHash<QString, HealthResult> results;
    QObject::connect(&checker, &HealthChecker::checked,
                     [&](const HealthResult &r) { results.insert(r.directoryUrl, r); });
    // The order of the two does not matter: the test waits for the whole run and looks the results
    // up by label.
    checker.start({{"tls", address}, {"alive", f.on("alive.test", "/submit")}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return checker.isFinished(); }, 10000));
    ASSERT_EQ(results.size(), 2);
    EXPECT_EQ(CheckResults::stateName(results["tls"].state), "tlsFailure")
        << results["tls"].reason.toStdString();
    // A failed handshake counts as dead, unlike a time-out, which leaves the verdict open.
    EXPECT_TRUE(CheckResults::isDead(results["tls"].state));
}

} // namespace
