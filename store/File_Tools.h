#pragma once
// File-system helpers: the folder listing the project manager offers projects from, and the
// names of files as the command line hands them over.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace File_Tools {

// Appends to `list` the name of every entry of `folder` except "." and "..": subfolders and
// plain files alike, leaving out hidden entries and system entries (devices, sockets, pipes,
// broken links), in the order the file system returns them. A missing or unreadable folder
// appends nothing.
void appendFolderEntries(const QString &folder, QStringList &list);

// A file name in the file system's bytes as text. The bytes are UTF-8 (what Qt assumes on
// this platform whatever the locale); a byte that is not part of valid UTF-8 becomes the
// unpaired surrogate U+DC00 + byte, so that a name such as "out\xE9.xml" (Latin-1 bytes) comes
// back byte for byte from nativeFileName instead of turning into some other name.
QString fileNameFromNative(const QByteArray &bytes);

// The bytes the file system knows `name` by: the reverse of fileNameFromNative.
QByteArray nativeFileName(const QString &name);

// True when something is there under that name (a name from fileNameFromNative included).
bool exists(const QString &name);

// True when `name` holds bytes that are not UTF-8 (see fileNameFromNative): Qt's own file
// classes would open another name for it.
bool hasNonUtf8Bytes(const QString &name);

} // namespace File_Tools
