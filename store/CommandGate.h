#pragma once
// The user command that is running now. Commands that wait for pages (opening directories,
// "Next", "GO", Auto Fill, presets) process events while they wait, so a second click could
// start a second command inside the first. Every such command enters through the one gate of
// the program: while one runs, another is refused with a message, never run inside it.
#include "ReentryGuard.h"

#include <QObject>
#include <QString>
#include <functional>

class CommandGate : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Runs command (named as the user knows it) unless another command runs; then emits
    // refused and returns false. A QuorvaneError the command throws passes on to the caller.
    bool run(const QString &name, const std::function<void()> &command);
    bool isBusy() const { return m_guard.isLocked(); }
    // The name of the command running now; empty when none runs.
    QString runningCommand() const { return m_running; }

Q_SIGNALS:
    void refused(const QString &message);

private:
    ReentryGuard m_guard;
    QString m_running;
};
