#pragma once
// The connections a part of the main window keeps to the active tab's browser: made when a tab
// becomes active, dropped when another one does, so that a background tab's events never reach
// the window's controls.
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include "TWebbrowser.h"

class ActiveTabConnections
{
public:
    ActiveTabConnections() = default;
    ~ActiveTabConnections() { drop(); }
    ActiveTabConnections(const ActiveTabConnections &) = delete;
    ActiveTabConnections &operator=(const ActiveTabConnections &) = delete;

    // The browser connected to, or none.
    TWebbrowser *browser() const { return m_browser; }
    // True when browser is already the one connected to (nothing to redo).
    bool follows(TWebbrowser *browser) const { return browser && m_browser == browser; }

    // Drops the connections to the browser followed until now and follows `browser`.
    void follow(TWebbrowser *browser)
    {
        drop();
        m_browser = browser;
    }
    void add(const QMetaObject::Connection &connection) { m_connections.append(connection); }
    void drop()
    {
        for (const QMetaObject::Connection &connection : std::as_const(m_connections))
            QObject::disconnect(connection);
        m_connections.clear();
        m_browser = nullptr;
    }

private:
    QPointer<TWebbrowser> m_browser;
    QList<QMetaObject::Connection> m_connections;
};
