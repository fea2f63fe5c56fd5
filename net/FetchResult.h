#pragma once
// What fetching one page came to, after following its redirects.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

enum class FetchError {
    None,
    DnsFailure,
    ConnectionRefused,
    TlsFailure,
    Timeout,
    HttpError,       // the server answered with a status of 400 or more
    RedirectOffSite, // asked to stay on the site and a redirect left it
    TooManyRedirects,
    BadRedirect, // no usable Location, or not to http/https
    BadAddress,  // the address to fetch is not http or https
    Network,     // any other transport failure
};

struct FetchResult
{
    QUrl requested;
    QUrl finalUrl;    // the last address asked for (or the off-site target)
    QList<QUrl> hops; // every address asked for, in order
    int httpStatus = 0;
    QByteArray body;        // at most the byte cap
    QByteArray contentType; // the last answer's Content-Type header, for decoding the body
    bool truncated = false; // reading stopped at the cap
    FetchError error = FetchError::None;
    QString reason; // for errors: what happened, for the user

    bool ok() const { return error == FetchError::None; }
};
