#include "QueueTabOpener.h"

#include "StandardErrorBox.h"
#include "TWebbrowser.h"

#include <QTimer>

QueueTabOpener::QueueTabOpener(OpenNext openNext, Continue canContinue, QObject *parent)
    : QObject(parent), m_openNext(std::move(openNext)), m_canContinue(std::move(canContinue))
{}

void QueueTabOpener::start(int count)
{
    disconnect(m_completed);
    disconnect(m_destroyed);
    m_loading.clear();
    ++m_run;
    m_remaining = count;
    openOne();
}

void QueueTabOpener::openOne()
{
    while (m_remaining > 0 && m_canContinue()) {
        --m_remaining;
        TWebbrowser *browser = nullptr;
        runGuarded([&] { browser = m_openNext(); });
        if (!browser || browser->ReadyState() == READYSTATE_COMPLETE)
            continue;
        // The next directory opens once this page is complete, or its tab went away.
        m_loading = browser;
        // Every end of a load reports its download complete, a page that failed too.
        m_completed =
            connect(browser, &TWebbrowser::DownloadComplete, this, [this] { pageDone(); });
        m_destroyed = connect(browser, &QObject::destroyed, this, [this] { pageDone(); });
        return;
    }
    m_remaining = 0;
}

void QueueTabOpener::pageDone()
{
    disconnect(m_completed);
    disconnect(m_destroyed);
    m_loading.clear();
    QTimer::singleShot(0, this, guarded([this, run = m_run] {
                           if (run == m_run)
                               openOne();
                       }));
}
