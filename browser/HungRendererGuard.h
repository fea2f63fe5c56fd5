#pragma once
// Gets a load that the program started through a page whose renderer stopped running (a script
// in an endless loop). The engine hands such a load to the page's renderer, which never takes
// it; so when the load has not arrived after a grace time and the renderer does not answer a
// trivial script either, the guard ends that renderer (as a browser's "page unresponsive" exit
// does) and the browser loads the address again in a new one.
#include <QObject>
#include <QTimer>
#include <QUrl>

class QWebEnginePage;

class HungRendererGuard : public QObject
{
    Q_OBJECT
public:
    explicit HungRendererGuard(QWebEnginePage *page, QObject *parent = nullptr);

    // Starts watching a load of url; any earlier watch ends.
    void watchLoad(const QUrl &url);
    // The load arrived (or was given up): nothing to watch.
    void stopWatching();
    // True from ending a renderer until takeRestart(); the url to load again.
    bool endedRenderer() const { return m_endedRenderer; }
    QUrl takeRestart();

    static constexpr int GraceMs = 2000;
    static constexpr int ProbeMs = 1000;

private:
    void probe();
    void endRenderer();

    QWebEnginePage *m_page;
    QTimer m_grace;
    QTimer m_probe;
    QUrl m_url;
    bool m_endedRenderer = false;
    quint64 m_probeSerial = 0; // answers to older probes are ignored
};
