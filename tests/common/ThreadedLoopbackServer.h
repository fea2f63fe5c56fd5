#pragma once
// A LoopbackServer that answers from a thread of its own, for tests whose own thread blocks
// (waiting for a child process such as quorvane-cli) and for benchmarks that keep the server's
// work off the measured thread.
#include "GuiLoopbackServer.h"

#include <QThread>
#include <functional>

namespace guitest {

class ThreadedLoopbackServer
{
public:
    ThreadedLoopbackServer();
    ~ThreadedLoopbackServer();

    // Runs `change` on the server's thread and waits for it: how the server is set up.
    void configure(const std::function<void(LoopbackServer &)> &change);
    quint16 port() const { return m_port; }
    QList<RecordedRequest> requests();

private:
    QThread m_thread;
    LoopbackServer *m_server = nullptr;
    quint16 m_port = 0;
};

} // namespace guitest
