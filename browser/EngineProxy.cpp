#include "EngineProxy.h"

#include <QByteArray>

namespace EngineProxy {

void routeThroughLoopbackPort(quint16 port)
{
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.isEmpty())
        flags += ' ';
    flags += "--proxy-server=http://127.0.0.1:" + QByteArray::number(port);
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
}

} // namespace EngineProxy
