#pragma once
// A re-entrancy flag that cannot be left set: a GuardLocker holds the guard for its own lifetime
// (also when what it guards throws). Code that must not run inside itself asks isLocked() first.
//
//   if (m_guard.isLocked())
//       return;
//   const GuardLocker locker(m_guard);
//   ... code that processes events ...

class ReentryGuard
{
public:
    bool isLocked() const { return m_depth > 0; }

private:
    friend class GuardLocker;
    int m_depth = 0;
};

class GuardLocker
{
public:
    explicit GuardLocker(ReentryGuard &guard) : m_guard(guard) { ++m_guard.m_depth; }
    ~GuardLocker() { --m_guard.m_depth; }
    GuardLocker(const GuardLocker &) = delete;
    GuardLocker &operator=(const GuardLocker &) = delete;

private:
    ReentryGuard &m_guard;
};
