#pragma once
// Folder listing used by the project manager to offer the projects it can open.
#include <QString>
#include <QStringList>

namespace File_Tools {

// Appends to `list` the name of every entry of `folder` except "." and "..": subfolders and
// plain files alike, leaving out hidden entries and system entries (devices, sockets, pipes,
// broken links), in the order the file system returns them. A missing or unreadable folder
// appends nothing.
void appendFolderEntries(const QString &folder, QStringList &list);

} // namespace File_Tools
