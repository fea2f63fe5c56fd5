#include "StoredFileLock.h"

#include "TextRules.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace {

// A writer holds the lock for one read, change and write of a file; a lock this old belongs to
// a program that hangs or ended, and is taken over.
constexpr int staleAfterMs = 60000;

} // namespace

StoredFileLock::StoredFileLock(const QString &lockPath, const QString &guarded, int waitMs)
    : m_lock(std::make_unique<QLockFile>(lockPath))
{
    m_lock->setStaleLockTime(staleAfterMs);
    if (m_lock->tryLock(waitMs))
        return;
    const QString shown = QDir::toNativeSeparators(guarded);
    if (m_lock->error() == QLockFile::LockFailedError) {
        throw StoredFileBusy(
            QStringLiteral("\"%1\" is being written by another copy of Quorvane or by "
                           "quorvane-cli. Nothing was saved; try again when it has finished.")
                .arg(shown));
    }
    const QString folder = QFileInfo(lockPath).absolutePath();
    const QString reason = QFileInfo(folder).isDir() ? QStringLiteral("Permission denied")
                                                     : QStringLiteral("No such file or directory");
    throw QuorvaneError(QStringLiteral("Cannot create file \"%1\". %2").arg(shown, reason));
}

StoredFileLock::StoredFileLock(StoredFileLock &&) noexcept = default;
StoredFileLock &StoredFileLock::operator=(StoredFileLock &&) noexcept = default;

StoredFileLock::~StoredFileLock()
{
    if (m_lock)
        m_lock->unlock();
}

QString StoredFileLock::lockPathOfFile(const QString &filePath)
{
    return filePath + QStringLiteral(".lock");
}

QString StoredFileLock::lockPathOfProject(const QString &projectFolder)
{
    return TextRules::filePathIn(projectFolder, QStringLiteral("project.lock"));
}

StoredFileLock StoredFileLock::forFile(const QString &filePath, int waitMs)
{
    return StoredFileLock(lockPathOfFile(filePath), filePath, waitMs);
}

StoredFileLock StoredFileLock::forProject(const QString &projectFolder, int waitMs)
{
    return StoredFileLock(lockPathOfProject(projectFolder),
                          TextRules::withTrailingSlash(projectFolder), waitMs);
}
