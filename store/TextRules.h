#pragma once
// Small text rules that the stored data and the windows share: what counts as blank (the
// program trims the characters with codes 0 to 32, not Unicode white space) and how a folder
// path ends ("/" here, where the Windows program had its backslash).
#include <QString>
#include <QStringView>

namespace TextRules {

// The text without the characters of codes 0 to 32 at either end.
QString trimmed0To32(const QString &text);

// True when the text holds nothing but characters of codes 0 to 32 (the empty text included).
bool isBlank(QStringView text);

// The folder with a "/" at its end, added when missing; "" becomes "/".
QString withTrailingSlash(const QString &folder);

// A file of a folder: the two joined by one "/". An empty folder leaves the name as it is, a
// path relative to the working folder.
QString filePathIn(const QString &folder, const QString &fileName);

} // namespace TextRules
