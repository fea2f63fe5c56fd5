#pragma once
// Routing the web engine's requests through a proxy of this program (net/ResolvingProxy), so
// that pages resolve host names as the fetches do. The engine reads its proxy once, as it
// starts: this must run before the process makes its first page. Loopback addresses still go
// direct.
#include <QtGlobal>

namespace EngineProxy {

void routeThroughLoopbackPort(quint16 port);

} // namespace EngineProxy
