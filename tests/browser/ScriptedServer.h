#pragma once
// A loopback HTTP/1.0 server on a thread of its own whose answer to each request the test
// decides from the path and the request's number (a page that changes between requests, a
// second request that fails), with bodies that never end, fast or slow. It counts what it sent,
// so a test can see how much a client took before it hung up. Runs on its own thread so that a
// test may wait for a child process (quorvane-cli) while it serves.
#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QMetaObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace scriptedserver {

struct Answer
{
    enum class Body {
        Whole,   // `body`, with its length
        Endless, // as fast as the client reads, until it hangs up
        Trickle, // one byte every 100 ms, until the client hangs up
    };
    QByteArray status = "200 OK";
    QByteArray contentType = "text/html; charset=utf-8";
    QByteArray body;
    Body kind = Body::Whole;
};

// The answer to the `number`th request (from 1) for `path`.
using Script = std::function<Answer(const QString &path, int number)>;

class ScriptedServer
{
public:
    explicit ScriptedServer(Script script) : m_script(std::move(script))
    {
        m_context = new QObject;
        m_context->moveToThread(&m_thread);
        m_thread.start();
        QMetaObject::invokeMethod(
            m_context, [this] { start(); }, Qt::BlockingQueuedConnection);
    }
    ~ScriptedServer()
    {
        QThread *home = QThread::currentThread();
        QMetaObject::invokeMethod(
            m_context,
            [this, home] {
                delete m_server;
                m_context->moveToThread(home);
            },
            Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
        delete m_context;
    }
    ScriptedServer(const ScriptedServer &) = delete;
    ScriptedServer &operator=(const ScriptedServer &) = delete;

    QUrl url(const QString &path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path));
    }
    int requestsFor(const QString &path) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_counts.value(path);
    }
    // Body bytes written to the sockets of endless answers.
    qint64 endlessBytesSent() const { return m_endlessBytes; }
    // Endless answers whose client hung up.
    int endlessClosed() const { return m_endlessClosed; }

private:
    void start()
    {
        m_server = new QTcpServer;
        QObject::connect(m_server, &QTcpServer::newConnection, m_server, [this] {
            while (QTcpSocket *socket = m_server->nextPendingConnection())
                serve(socket);
        });
        m_server->listen(QHostAddress::LocalHost, 0);
        m_port = m_server->serverPort();
    }

    void serve(QTcpSocket *socket)
    {
        auto buffer = std::make_shared<QByteArray>();
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
            *buffer += socket->readAll();
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0 || buffer->isEmpty())
                return;
            const QList<QByteArray> first = buffer->left(end).split('\n').value(0).split(' ');
            buffer->clear();
            const QString path = QUrl(QString::fromLatin1(first.value(1))).path();
            int number = 0;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                number = ++m_counts[path];
            }
            answer(socket, m_script(path, number));
        });
    }

    void answer(QTcpSocket *socket, const Answer &answer)
    {
        QByteArray head = "HTTP/1.0 " + answer.status + "\r\nContent-Type: " + answer.contentType +
                          "\r\nCache-Control: no-store\r\n";
        if (answer.kind == Answer::Body::Whole) {
            socket->write(head + "Content-Length: " + QByteArray::number(answer.body.size()) +
                          "\r\nConnection: close\r\n\r\n" + answer.body);
            socket->disconnectFromHost();
            return;
        }
        socket->write(head + "Connection: close\r\n\r\n");
        QObject::connect(socket, &QTcpSocket::disconnected, socket, [this] { ++m_endlessClosed; });
        if (answer.kind == Answer::Body::Trickle) {
            auto *timer = new QTimer(socket);
            QObject::connect(timer, &QTimer::timeout, socket, [this, socket] {
                if (socket->state() == QAbstractSocket::ConnectedState)
                    m_endlessBytes += socket->write("a", 1);
            });
            timer->start(100);
            return;
        }
        const QByteArray chunk(256 * 1024, 'a');
        auto more = [this, socket, chunk] {
            while (socket->state() == QAbstractSocket::ConnectedState &&
                   socket->bytesToWrite() < 4 * chunk.size())
                m_endlessBytes += socket->write(chunk);
        };
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, more);
        more();
    }

    Script m_script;
    QThread m_thread;
    QObject *m_context = nullptr; // lives on m_thread while it serves
    QTcpServer *m_server = nullptr;
    quint16 m_port = 0;
    mutable std::mutex m_mutex;
    QHash<QString, int> m_counts;
    std::atomic<qint64> m_endlessBytes{0};
    std::atomic<int> m_endlessClosed{0};
};

} // namespace scriptedserver
