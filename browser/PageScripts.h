#pragma once
// Our page scripts (scripts/*.js, compiled in as resources). They are installed once per
// profile into the isolated world of every document, where they leave resident functions under
// globalThis.__quorvane, so that a call only names a function and sends its argument.
#include <QByteArray>
#include <QString>

class QWebEngineProfile;

namespace PageScripts {

// The resident function library of top documents: the call helper, the document model and
// "Doc Info" readers, page commands and form filling (call.js, document.js, docInfo.js,
// commands.js, formFilling.js).
const QString &librarySource();

// The field patterns file the classifier reads (scripts/fieldPatterns.json), for code that
// uses its word lists outside the page.
QByteArray fieldPatternsJson();

// Installs the library and the host style function into the profile's documents; installing
// again changes nothing.
void install(QWebEngineProfile *profile);

} // namespace PageScripts
