#include "ResolvingProxy.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace {

constexpr qsizetype maxHeadBytes = 64 * 1024;
const char *const bufferProperty = "quorvaneProxyHead";

// Bytes of one side go to the other as they come; when either side ends, so does the other
// (once what it was sent has gone out).
void pipe(QTcpSocket *client, QTcpSocket *server)
{
    QPointer<QTcpSocket> c(client), s(server);
    const auto pass = [](QTcpSocket *from, QTcpSocket *to) {
        if (from && to && from->isOpen() && to->isOpen())
            to->write(from->readAll());
    };
    QObject::connect(server, &QTcpSocket::readyRead, client, [c, s, pass] { pass(s, c); });
    QObject::connect(client, &QTcpSocket::readyRead, server, [c, s, pass] { pass(c, s); });
    QObject::connect(server, &QTcpSocket::disconnected, client, [c] {
        if (c)
            c->disconnectFromHost();
    });
    QObject::connect(client, &QTcpSocket::disconnected, server, [s] {
        if (s)
            s->abort();
    });
}

} // namespace

ResolvingProxy::ResolvingProxy(std::shared_ptr<const NameResolver> resolver, QObject *parent)
    : QObject(parent), m_server(new QTcpServer(this)), m_resolver(std::move(resolver))
{
    connect(m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *client = m_server->nextPendingConnection()) {
            connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
            connect(client, &QTcpSocket::readyRead, this, [this, client] { onReadable(client); });
        }
    });
}

bool ResolvingProxy::listen()
{
    return m_server->isListening() || m_server->listen(QHostAddress::LocalHost, 0);
}

quint16 ResolvingProxy::port() const
{
    return m_server->serverPort();
}

void ResolvingProxy::setResolver(std::shared_ptr<const NameResolver> resolver)
{
    m_resolver = std::move(resolver);
}

void ResolvingProxy::onReadable(QTcpSocket *client)
{
    QByteArray buffer = client->property(bufferProperty).toByteArray() + client->readAll();
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0) {
        if (buffer.size() > maxHeadBytes)
            client->abort();
        else
            client->setProperty(bufferProperty, buffer);
        return;
    }
    // From here on the bytes are the pipe's.
    disconnect(client, &QTcpSocket::readyRead, this, nullptr);
    client->setProperty(bufferProperty, QVariant());
    forward(client, buffer.left(end + 2), buffer.mid(end + 4));
}

void ResolvingProxy::forward(QTcpSocket *client, const QByteArray &head, const QByteArray &rest)
{
    QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> requestLine = lines.takeFirst().trimmed().split(' ');
    if (requestLine.size() != 3) {
        client->abort();
        return;
    }
    const QByteArray method = requestLine[0];
    const bool tunnel = method == "CONNECT";
    const QUrl target = tunnel
                            ? QUrl(QStringLiteral("https://") + QString::fromLatin1(requestLine[1]))
                            : QUrl::fromEncoded(requestLine[1]);
    const HostResolution resolution = m_resolver->resolve(target.host());
    if (!target.isValid() || target.host().isEmpty() ||
        resolution.kind == HostResolution::Kind::Unresolvable) {
        client->abort();
        return;
    }
    auto *server = new QTcpSocket(client);
    const quint16 port = quint16(target.port(tunnel ? 443 : 80));
    QByteArray out;
    if (!tunnel) {
        out = method + ' ' + target.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority) + ' ' +
              requestLine[2] + "\r\n";
        if (!out.contains(" /"))
            out.replace(method + ' ', method + " /");
        for (const QByteArray &line : std::as_const(lines)) {
            const QByteArray name = line.left(line.indexOf(':')).trimmed().toLower();
            if (name.isEmpty() || name == "connection" || name == "proxy-connection" ||
                name == "keep-alive")
                continue;
            out += line.trimmed() + "\r\n";
        }
        out += "Connection: close\r\n\r\n" + rest;
    }
    connect(server, &QTcpSocket::connected, client, [client, server, tunnel, out] {
        if (tunnel)
            client->write("HTTP/1.1 200 Connection Established\r\n\r\n");
        else
            server->write(out);
        pipe(client, server);
        if (tunnel && client->bytesAvailable() > 0)
            server->write(client->readAll());
    });
    connect(server, &QTcpSocket::errorOccurred, client, [client, server] {
        if (server->state() != QAbstractSocket::ConnectedState)
            client->abort();
    });
    if (resolution.kind == HostResolution::Kind::Address)
        server->connectToHost(resolution.address, port);
    else
        server->connectToHost(target.host(), port);
}
