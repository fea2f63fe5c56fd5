#include "GuiLoopbackServer.h"

#include "TestFiles.h"

#include <QFileInfo>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <utility>

namespace guitest {

LoopbackServer::LoopbackServer(QObject *parent) : QObject(parent), m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                m_buffers.remove(socket);
                socket->deleteLater();
            });
        }
    });
    m_server->listen(QHostAddress::LocalHost, 0);
}

LoopbackServer::~LoopbackServer() = default;

bool LoopbackServer::isListening() const
{
    return m_server->isListening();
}

QUrl LoopbackServer::url(const QString &path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server->serverPort()).arg(path));
}

void LoopbackServer::setHeldUntil(const QString &path, const QString &releasedBy)
{
    m_releasedBy.insert(path, releasedBy);
}

void LoopbackServer::setDelay(const QString &path, int ms)
{
    m_delays.insert(path, ms);
}

void LoopbackServer::setResponse(const QString &path, const QByteArray &body,
                                 const QByteArray &contentType)
{
    m_responses.insert(path, {contentType, body});
}

void LoopbackServer::setExtraHeaders(const QString &path, const QByteArray &headerLines)
{
    m_extraHeaders.insert(path, headerLines);
}

void LoopbackServer::setStatus(const QString &path, const QByteArray &status)
{
    m_statuses.insert(path, status);
}

void LoopbackServer::setHanging(const QString &path)
{
    m_hanging.insert(path);
}

QList<RecordedRequest> LoopbackServer::requestsFor(const QString &path) const
{
    QList<RecordedRequest> found;
    for (const RecordedRequest &r : m_requests) {
        if (r.path == path)
            found.append(r);
    }
    return found;
}

void LoopbackServer::onReadyRead(QTcpSocket *socket)
{
    QByteArray &buffer = m_buffers[socket];
    buffer += socket->readAll();
    const int end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    buffer.clear();
    RecordedRequest request;
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    const QUrl target(QString::fromLatin1(first.value(1)));
    request.path = target.path();
    request.query = target.query(QUrl::FullyDecoded);
    for (int i = 1; i < lines.size(); ++i) {
        const int colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                   lines[i].mid(colon + 1).trimmed());
    }
    m_requests.append(request);
    releaseHeldBy(request.path);
    answer(socket, request);
}

void LoopbackServer::releaseHeldBy(const QString &path)
{
    const auto held = std::exchange(m_held, {});
    for (const auto &[socket, request] : held) {
        if (m_releasedBy.value(request.path) != path)
            m_held.append({socket, request});
        else if (socket)
            write(socket, request);
    }
}

void LoopbackServer::answer(QTcpSocket *socket, const RecordedRequest &request)
{
    if (m_hanging.contains(request.path))
        return;
    if (m_releasedBy.contains(request.path)) {
        m_held.append({socket, request});
        return;
    }
    if (const int delay = m_delays.value(request.path); delay > 0) {
        QTimer::singleShot(delay, socket, [this, socket, request] { write(socket, request); });
        return;
    }
    write(socket, request);
}

void LoopbackServer::write(QTcpSocket *socket, const RecordedRequest &request)
{
    QByteArray status = "200 OK";
    QByteArray type = "text/html; charset=utf-8";
    QByteArray body;
    if (m_responses.contains(request.path)) {
        type = m_responses[request.path].first;
        body = m_responses[request.path].second;
        status = m_statuses.value(request.path, status);
    } else {
        const QString file = testfiles::fixturePath(QStringLiteral("pages") + request.path);
        if (!request.path.contains(QLatin1String("..")) && QFileInfo(file).isFile()) {
            body = testfiles::readAll(file);
        } else {
            status = "404 Not Found";
            body = "<html><body>not found</body></html>";
        }
    }
    socket->write(
        "HTTP/1.0 " + status + "\r\nContent-Type: " + type +
        "\r\nCache-Control: max-age=3600\r\nContent-Length: " + QByteArray::number(body.size()) +
        "\r\nConnection: close\r\n" + m_extraHeaders.value(request.path) + "\r\n" + body);
    socket->disconnectFromHost();
}

} // namespace guitest
