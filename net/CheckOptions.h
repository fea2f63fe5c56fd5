#pragma once
// Limits of a check run: how many pages at once, per host, how long and how much of each.
#include <QByteArray>

struct CheckOptions
{
    int concurrency = 8;               // pages fetched at once
    int perHost = 2;                   // of those, at most this many on one host
    int timeoutMs = 20000;             // per page: its redirects and its whole body included
    qint64 maxBytes = 2 * 1024 * 1024; // reading a page stops here, and so does its memory
    int maxRedirects = 5;
    int recheckDelayMs = 2000; // a directory found dead is asked again after this pause
    // A plain browser's user agent: some directories refuse unknown clients.
    QByteArray userAgent = "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like "
                           "Gecko) Chrome/120.0.0.0 Safari/537.36";
};
