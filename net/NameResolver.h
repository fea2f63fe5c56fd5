#pragma once
// Where a host name leads. The checks ask a NameResolver before each request, so a test (or a
// user with a hosts file) decides which names resolve, and to what, without any DNS query.
#include <QHash>
#include <QHostAddress>
#include <QString>

struct HostResolution
{
    enum class Kind {
        System,      // let the network stack resolve the name as usual
        Address,     // connect to `address`, still naming the host in the request
        Unresolvable // the name does not resolve
    };
    Kind kind = Kind::System;
    QHostAddress address;
};

class NameResolver
{
public:
    virtual ~NameResolver() = default;
    virtual HostResolution resolve(const QString &host) const = 0;
};

// The operating system's resolution, done by the network stack itself.
class SystemNameResolver final : public NameResolver
{
public:
    HostResolution resolve(const QString &) const override { return {}; }
};

// Only the mapped names resolve (case-insensitive); every other name is unresolvable.
class HostMapResolver final : public NameResolver
{
public:
    void map(const QString &host, const QHostAddress &address);
    HostResolution resolve(const QString &host) const override;

    // Reads hosts-file lines: "ADDRESS NAME [NAME...]", '#' starts a comment. Returns false and
    // sets `error` on a line whose address does not parse.
    bool readHostsFile(const QByteArray &text, QString *error);

private:
    QHash<QString, QHostAddress> m_hosts;
};
