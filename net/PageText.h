#pragma once
// A fetched page's bytes as text. Directories serve pages in whatever encoding their software
// wrote; the links and forms the checks look for must be found in UTF-16 pages too.
#include <QByteArray>
#include <QString>

namespace PageText {

// Decodes `body` by, in this order: a byte order mark, the charset of the Content-Type header
// (`contentType`), a <meta> charset, zero bytes that only UTF-16 text has; else as UTF-8.
// Encodings this build cannot decode fall back to UTF-8, which keeps ASCII markup readable.
QString decode(const QByteArray &body, const QByteArray &contentType = {});

} // namespace PageText
