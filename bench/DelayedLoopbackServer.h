#pragma once
// What the network benchmarks serve their many directory sites from: one loopback server that
// answers every request a fixed time after it arrived, and a resolver that leads every host name
// to it. Neither keeps a record of what it did, so their memory does not grow with the count.
#include "NameResolver.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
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

// Every bench host leads to the loopback server, without a table that grows with the count.
class LoopbackResolver final : public NameResolver
{
public:
    HostResolution resolve(const QString &) const override
    {
        return {HostResolution::Kind::Address, QHostAddress(QHostAddress::LocalHost)};
    }
};
