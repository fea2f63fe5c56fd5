#include "File_Tools.h"

#include <QDirIterator>

namespace File_Tools {

void appendFolderEntries(const QString &folder, QStringList &list)
{
    // QDirIterator does not sort, so the names come in the file system's own order.
    QDirIterator it(folder, QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        list.append(it.fileName());
    }
}

} // namespace File_Tools
