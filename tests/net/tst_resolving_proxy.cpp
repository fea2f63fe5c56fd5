// The proxy that lets a browser resolve names as the fetches do: a mapped name reaches its
// address with the request in origin form and "Connection: close"; a name that does not resolve
// gets no answer at all.
#include "CheckFixture.h"
#include "ResolvingProxy.h"

#include <QElapsedTimer>
#include <QTcpSocket>
#include <gtest/gtest.h>

using namespace nettest;

namespace {

// Sends `request` to the proxy and reads until the proxy ends the connection.
QByteArray throughProxy(const ResolvingProxy &proxy, const QByteArray &request)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, proxy.port());
    if (!socket.waitForConnected(5000))
        return "not connected";
    socket.write(request);
    QByteArray answer;
    QElapsedTimer clock;
    clock.start();
    while (socket.state() != QAbstractSocket::UnconnectedState && clock.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        answer += socket.readAll();
    }
    return answer + socket.readAll();
}

TEST(ResolvingProxy, SendsMappedNamesToTheirAddressAndRefusesTheOthers)
{
    CheckFixture f;
    f.server.setResponse("/page", "<html>mapped</html>");
    const QUrl page = f.on("mapped.test", "/page");
    ResolvingProxy proxy(f.resolver);
    ASSERT_TRUE(proxy.listen());

    const QByteArray answer = throughProxy(
        proxy, "GET " + page.toEncoded() + "?a=1 HTTP/1.1\r\nHost: " + page.authority().toLatin1() +
                   "\r\nProxy-Connection: keep-alive\r\nConnection: keep-alive\r\n\r\n");
    EXPECT_TRUE(answer.startsWith("HTTP/1.0 200")) << answer.toStdString();
    EXPECT_TRUE(answer.endsWith("<html>mapped</html>"));
    const auto requests = f.server.requestsFor("/page");
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].query, "a=1");
    EXPECT_EQ(requests[0].headers.value("host"), page.authority().toLatin1());
    EXPECT_EQ(requests[0].headers.value("connection"), "close");
    EXPECT_FALSE(requests[0].headers.contains("proxy-connection"));

    EXPECT_EQ(throughProxy(proxy, "GET http://unknown.test/page HTTP/1.1\r\n\r\n"), "");
    EXPECT_EQ(f.server.requests().size(), 1);
}

} // namespace
