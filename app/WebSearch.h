#pragma once
// The tools window's web search: a search service's address with a fixed path and query.
#include <QString>

namespace WebSearch {

// The search service the tools window's search goes to.
inline const QString Host = QStringLiteral("https://www.google.com");

// host, then "/search?ie=ISO-8859-1&hl=de&q=", then the text as typed (not encoded).
inline QString address(const QString &text, const QString &host = Host)
{
    return host + QStringLiteral("/search?ie=ISO-8859-1&hl=de&q=") + text;
}

} // namespace WebSearch
