#pragma once
// A forwarding HTTP proxy on 127.0.0.1 that resolves host names through a NameResolver. The web
// engine resolves names on its own; sent through this proxy, a hidden browser asks the same
// servers as the fetches do (a hosts file given to the command line holds for both).
//
// Each request goes out on a connection of its own ("Connection: close") and the client's
// connection ends with the answer, so a connection the engine reuses never reaches the wrong
// site. CONNECT (https) is tunnelled to the resolved address. A name that does not resolve, or
// a server that cannot be reached, ends the client's connection without an answer.
#include "NameResolver.h"

#include <QObject>
#include <memory>

class QTcpServer;
class QTcpSocket;

class ResolvingProxy : public QObject
{
    Q_OBJECT
public:
    explicit ResolvingProxy(std::shared_ptr<const NameResolver> resolver,
                            QObject *parent = nullptr);

    // Listens on a free loopback port; false when none could be had.
    bool listen();
    quint16 port() const;
    void setResolver(std::shared_ptr<const NameResolver> resolver);

private:
    void onReadable(QTcpSocket *client);
    void forward(QTcpSocket *client, const QByteArray &head, const QByteArray &rest);

    QTcpServer *m_server;
    std::shared_ptr<const NameResolver> m_resolver;
};
