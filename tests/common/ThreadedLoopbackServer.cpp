#include "ThreadedLoopbackServer.h"

namespace guitest {

ThreadedLoopbackServer::ThreadedLoopbackServer()
{
    m_thread.start();
    QObject context;
    context.moveToThread(&m_thread);
    QMetaObject::invokeMethod(
        &context,
        [this] {
            m_server = new LoopbackServer;
            m_port = quint16(m_server->url(QStringLiteral("/")).port());
        },
        Qt::BlockingQueuedConnection);
}

ThreadedLoopbackServer::~ThreadedLoopbackServer()
{
    QMetaObject::invokeMethod(
        m_server, [this] { delete m_server; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

void ThreadedLoopbackServer::configure(const std::function<void(LoopbackServer &)> &change)
{
    QMetaObject::invokeMethod(
        m_server, [&] { change(*m_server); }, Qt::BlockingQueuedConnection);
}

QList<RecordedRequest> ThreadedLoopbackServer::requests()
{
    QList<RecordedRequest> found;
    QMetaObject::invokeMethod(
        m_server, [&] { found = m_server->requests(); }, Qt::BlockingQueuedConnection);
    return found;
}

} // namespace guitest
