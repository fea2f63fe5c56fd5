/*
 * Answers a complete HTTP request with a chunked page that is never closed, so the client has to
 * end the exchange itself. The constructor starts a thread and creates the listening server inside
 * it; connections, writes and timers then run there, apart from the test that waits. A request is
 * collected until its header is complete, and the pace given at construction then selects how the
 * chunks follow. The destructor removes the server in its own thread first and stops the thread
 * after that.
 */
#pragma once
// A loopback HTTP server, on a thread of its own, whose answers never end: a chunked body sent
// either as fast as the client takes it ("flood") or one small chunk now and then ("drip"). The
// checks must stop such a page at their byte cap or their time-out.
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

namespace nettest {

class EndlessBodyServer
{
public:
    enum class Pace { Flood, Drip };

    explicit EndlessBodyServer(Pace pace) : m_pace(pace)
    {
        m_thread.start();
        QObject context;
        context.moveToThread(&m_thread);
        // Blocks until the lambda has run in the new thread, so the server belongs to that thread
        // and m_port is set before port() can be called.
        QMetaObject::invokeMethod(
            &context,
            [this] {
                m_server = new QTcpServer;
                QObject::connect(m_server, &QTcpServer::newConnection, m_server,
                                 [this] { acceptAll(); });
                m_server->listen(QHostAddress::LocalHost, 0);
                m_port = m_server->serverPort();
            },
            Qt::BlockingQueuedConnection);
    }

    ~EndlessBodyServer()
    {
        // The server has to go while its thread still handles events; its sockets are its children
        // and go with it.
        QMetaObject::invokeMethod(
            m_server, [this] { delete m_server; }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }

    quint16 port() const { return m_port; }

private:
    static constexpr qint64 kChunkBytes = 64 * 1024;
    static constexpr qint64 kQueuedBytes = 4 * kChunkBytes; // kept waiting in the socket

    void acceptAll()
    {
        while (QTcpSocket *socket = m_server->nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                // A request may arrive in pieces, so its bytes are kept on the socket until the
                // blank line that ends the header.
                socket->setProperty("request",
                                    socket->property("request").toByteArray() + socket->readAll());
                if (socket->property("started").toBool() ||
                    !socket->property("request").toByteArray().contains("\r\n\r\n"))
                    return;
                socket->setProperty("started", true);
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n"
                              "Transfer-Encoding: chunked\r\n\r\n");
                socket->write(chunk("<html><body>"));
                if (m_pace == Pace::Flood)
                    flood(socket);
                else
                    drip(socket);
            });
        }
    }

    static QByteArray chunk(const QByteArray &data)
    {
        // The size is in hex: the 12 bytes of "<html><body>" go out after a line "c". Empty data
        // would make the chunk that ends the body.
        return QByteArray::number(data.size(), 16) + "\r\n" + data + "\r\n";
    }

    static void flood(QTcpSocket *socket)
    {
        const auto topUp = [socket] {
            // A framed chunk is 65545 bytes, so an empty queue takes four (262180) before it
            // passes the limit of 262144.
            while (socket->state() == QAbstractSocket::ConnectedState &&
                   socket->bytesToWrite() < kQueuedBytes)
                socket->write(chunk(QByteArray(kChunkBytes, 'x')));
        };
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, topUp);
        topUp();
    }

    static void drip(QTcpSocket *socket)
    {
        auto *timer = new QTimer(socket);
        QObject::connect(timer, &QTimer::timeout, socket, [socket] {
            if (socket->state() == QAbstractSocket::ConnectedState)
                socket->write(chunk("<p>more</p>"));
        });
        timer->start(50);
    }

    const Pace m_pace;
    QThread m_thread;
    QTcpServer *m_server = nullptr;
    quint16 m_port = 0;
};

} // namespace nettest
