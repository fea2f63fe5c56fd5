#pragma once
// A short wait for an answer the engine hands to a callback later: a script's value, or a page's
// markup or text. The wait takes no user input (nothing runs inside it), ends with its time-out or
// with the page, and an answer that comes after it lands only in the shared state, never in the
// frame that waited.
#include <QEventLoop>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <optional>

// Calls ask(callback) and waits for the callback's value. Empty when none came in time or the
// page went away meanwhile.
template <typename T, typename Ask>
std::optional<T> waitForPageAnswer(QObject *page, int timeoutMs, Ask ask)
{
    struct Pending
    {
        std::optional<T> value;
        QPointer<QEventLoop> loop;
    };
    auto pending = std::make_shared<Pending>();
    QPointer<QObject> alive(page);
    QEventLoop loop;
    pending->loop = &loop;
    ask([pending](const T &value) {
        pending->value = value;
        if (pending->loop)
            pending->loop->quit();
    });
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(page, &QObject::destroyed, &loop, &QEventLoop::quit);
    if (!pending->value) {
        timer.start(timeoutMs);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    pending->loop = nullptr;
    if (!alive)
        return std::nullopt; // a page torn down answers with nothing
    return pending->value;
}
