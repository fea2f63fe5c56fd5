#pragma once
// A loopback server and a host map that sends every test host to it: the states of the checks
// are set up as pages on named hosts, and unmapped names do not resolve.
#include "CheckOptions.h"
#include "GuiLoopbackServer.h"
#include "NameResolver.h"

#include <QTcpServer>
#include <QTest>
#include <memory>

namespace nettest {

// The project whose links the verification looks for.
inline const QUrl siteAddress{QStringLiteral("http://www.example.org/")};

inline QByteArray pageWith(const QByteArray &body)
{
    return "<html><head><title>t</title></head><body>" + body + "</body></html>";
}

class CheckFixture
{
public:
    CheckFixture() : resolver(std::make_shared<HostMapResolver>())
    {
        options.timeoutMs = 400;
        options.maxBytes = 4096;
        options.recheckDelayMs = 50;
    }

    // http://HOST:PORT/PATH on the server, HOST mapped to it.
    QUrl on(const QString &host, const QString &path)
    {
        resolver->map(host, QHostAddress::LocalHost);
        return QUrl(QStringLiteral("http://%1:%2%3").arg(host).arg(port()).arg(path));
    }

    // An address nothing listens on: bound once, then closed.
    QUrl refused(const QString &host)
    {
        QTcpServer closed;
        closed.listen(QHostAddress::LocalHost, 0);
        const quint16 closedPort = closed.serverPort();
        closed.close();
        resolver->map(host, QHostAddress::LocalHost);
        return QUrl(QStringLiteral("http://%1:%2/").arg(host).arg(closedPort));
    }

    int port() const { return server.url(QStringLiteral("/")).port(); }

    guitest::LoopbackServer server;
    std::shared_ptr<HostMapResolver> resolver;
    CheckOptions options;
};

} // namespace nettest
