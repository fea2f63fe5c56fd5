#include "HungRendererGuard.h"

#include "SafeScript.h"

#include <QPointer>
#include <QWebEnginePage>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <csignal>
#include <sys/types.h>
#endif

namespace {

void terminateProcess(qint64 pid)
{
#ifdef Q_OS_WIN
    if (HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, DWORD(pid))) {
        TerminateProcess(process, 1);
        CloseHandle(process);
    }
#else
    ::kill(pid_t(pid), SIGKILL);
#endif
}

} // namespace

HungRendererGuard::HungRendererGuard(QWebEnginePage *page, QObject *parent)
    : QObject(parent), m_page(page)
{
    m_grace.setSingleShot(true);
    m_probe.setSingleShot(true);
    connect(&m_grace, &QTimer::timeout, this, [this] { probe(); });
    connect(&m_probe, &QTimer::timeout, this, [this] { endRenderer(); });
}

void HungRendererGuard::watchLoad(const QUrl &url)
{
    stopWatching();
    m_url = url;
    m_grace.start(GraceMs);
}

void HungRendererGuard::stopWatching()
{
    m_grace.stop();
    m_probe.stop();
    ++m_probeSerial;
}

QUrl HungRendererGuard::takeRestart()
{
    m_endedRenderer = false;
    return m_url;
}

void HungRendererGuard::probe()
{
    const quint64 serial = ++m_probeSerial;
    QPointer<HungRendererGuard> guard(this);
    m_probe.start(ProbeMs);
    m_page->runJavaScript(QStringLiteral("0"), SafeScript::SafeJsWorld,
                          [guard, serial](const QVariant &) {
                              // A renderer that answers is only slow (or the server is).
                              if (guard && guard->m_probeSerial == serial)
                                  guard->m_probe.stop();
                          });
}

void HungRendererGuard::endRenderer()
{
    const qint64 pid = m_page->renderProcessPid();
    if (pid <= 0)
        return; // no renderer to end: the load is the engine's to finish
    m_endedRenderer = true;
    terminateProcess(pid);
}
