#pragma once
// Failures that reach the user. A handler that a signal runs goes through guarded(): a
// QuorvaneError it throws becomes the standard error box (the failure's message and one OK
// button) and the program goes on with the next event, so no exception ever crosses Qt's event
// dispatch. Other exceptions are faults of the program and are not caught here.
#include "QuorvaneError.h"

#include <type_traits>
#include <utility>

// The standard error box, over the active window.
void showStandardErrorBox(const QString &message);

// Runs the handler; a QuorvaneError it throws becomes the standard error box.
template <typename Handler> void runGuarded(Handler &&handler)
{
    try {
        std::forward<Handler>(handler)();
    } catch (const QuorvaneError &error) {
        showStandardErrorBox(error.message());
    }
}

// A slot object that runs the wrapped handler through runGuarded. It takes exactly the
// arguments the handler takes, so connect() passes a signal's arguments through unchanged.
template <typename Handler> class GuardedHandler
{
public:
    explicit GuardedHandler(Handler handler) : m_handler(std::move(handler)) {}

    template <typename... Args>
    auto operator()(Args &&...args) const
        -> decltype(std::declval<const Handler &>()(std::forward<Args>(args)...), void())
    {
        runGuarded([&] { m_handler(std::forward<Args>(args)...); });
    }

private:
    Handler m_handler;
};

// connect(sender, &Sender::signal, context, guarded([this] { ... }));
template <typename Handler> GuardedHandler<std::decay_t<Handler>> guarded(Handler &&handler)
{
    return GuardedHandler<std::decay_t<Handler>>(std::forward<Handler>(handler));
}
