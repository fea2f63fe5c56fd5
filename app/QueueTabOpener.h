#pragma once
// "Open Next 5" and "Open Next 10": opens queued directories one after another, each the way
// "Next" opens one, and moves on to the next once the page before it reports complete. It never
// waits in a nested event loop, so every other handler runs as usual meanwhile.
#include <QObject>
#include <QPointer>
#include <functional>

class TWebbrowser;

class QueueTabOpener : public QObject
{
public:
    // openNext opens the next queued directory and returns the browser that now loads it, or
    // none when nothing was loaded (an empty queue, or a directory whose tab only came to the
    // front).
    using OpenNext = std::function<TWebbrowser *()>;
    // True while more directories remain to be opened.
    using Continue = std::function<bool()>;

    QueueTabOpener(OpenNext openNext, Continue canContinue, QObject *parent = nullptr);

    // Opens `count` directories; a run still in progress is given up first.
    void start(int count);
    bool isRunning() const { return m_remaining > 0 || m_loading; }

private:
    void openOne();
    // Stops waiting for the page being loaded and opens the next directory once the handlers
    // of that moment have run.
    void pageDone();

    OpenNext m_openNext;
    Continue m_canContinue;
    int m_remaining = 0;
    int m_run = 0; // a new start() gives up what an older run had queued
    QPointer<TWebbrowser> m_loading;
    QMetaObject::Connection m_completed;
    QMetaObject::Connection m_destroyed;
};
