#include "CommandGate.h"

bool CommandGate::run(const QString &name, const std::function<void()> &command)
{
    if (m_guard.isLocked()) {
        Q_EMIT refused(QStringLiteral("Wait until \"%1\" has finished, then try \"%2\" again.")
                           .arg(m_running, name));
        return false;
    }
    const GuardLocker locker(m_guard);
    // Cleared however the command ends, a thrown failure included.
    struct Running
    {
        QString &name;
        ~Running() { name.clear(); }
    } running{m_running};
    m_running = name;
    command();
    return true;
}
