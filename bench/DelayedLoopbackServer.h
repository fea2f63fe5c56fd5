#pragma once
// What the network benchmarks serve their many directory sites from: one loopback server that
// answers every request a fixed time after it arrived, and a resolver that leads every host name
// to it. Neither keeps a record of what it did, so their memory does not grow with the count.
#include "NameResolver.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <functional>

// The answer to one request: its status line ("HTTP/1.0 200 OK") and its HTML body.
struct DelayedAnswer
{
    QByteArray status;
    QByteArray body;
};

class DelayedServer : public QTcpServer
{
public:
    // answerFor gets the request's path ("/", "/submit.php", ...).
    using AnswerFor = std::function<DelayedAnswer(const QByteArray &path)>;

    DelayedServer(int delayMs, AnswerFor answerFor)
    {
        connect(this, &QTcpServer::newConnection, this, [this, delayMs, answerFor] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                connect(socket, &QTcpSocket::readyRead, socket, [socket, delayMs, answerFor] {
                    const QByteArray request =
                        socket->property("request").toByteArray() + socket->readAll();
                    socket->setProperty("request", request);
                    if (!request.contains("\r\n\r\n"))
                        return;
                    const DelayedAnswer answer = answerFor(request.split(' ').value(1));
                    QTimer::singleShot(delayMs, socket, [socket, answer] {
                        socket->write(answer.status +
                                      "\r\nContent-Type: text/html\r\nContent-Length: " +
                                      QByteArray::number(answer.body.size()) +
                                      "\r\nConnection: close\r\n\r\n" + answer.body);
                        socket->disconnectFromHost();
                    });
                });
            }
        });
    }
};

// A DelayedServer listening on loopback from a thread of its own, so that it does not share the
// event loop of what it serves; it stops with this object.
class ThreadedDelayedServer
{
public:
    ThreadedDelayedServer(int delayMs, DelayedServer::AnswerFor answerFor)
    {
        m_thread.start();
        m_context.moveToThread(&m_thread);
        QMetaObject::invokeMethod(
            &m_context,
            [&] {
                m_server = new DelayedServer(delayMs, std::move(answerFor));
                m_server->listen(QHostAddress::LocalHost, 0);
            },
            Qt::BlockingQueuedConnection);
    }
    ~ThreadedDelayedServer()
    {
        QMetaObject::invokeMethod(
            &m_context, [&] { delete m_server; }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    ThreadedDelayedServer(const ThreadedDelayedServer &) = delete;
    ThreadedDelayedServer &operator=(const ThreadedDelayedServer &) = delete;

    quint16 port() const { return m_server->serverPort(); }

private:
    QThread m_thread;
    QObject m_context;
    DelayedServer *m_server = nullptr;
};

// Every bench host leads to the loopback server, without a table that grows with the count.
class LoopbackResolver final : public NameResolver
{
public:
    HostResolution resolve(const QString &) const override
    {
        return {HostResolution::Kind::Address, QHostAddress(QHostAddress::LocalHost)};
    }
};
