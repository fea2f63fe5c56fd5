#pragma once
// The lock that writers of one stored file (a program folder's dBase.xml) or of one project folder
// hold while they read what is on disk, change it and write it back. Two windows, two copies of
// the program and the command line then take turns instead of writing over each other's rows.
// The lock is a file beside what it guards; one left behind by a program that ended without
// letting go (or older than a minute) is taken over.
#include "QuorvaneError.h"

#include <QString>
#include <memory>

class QLockFile;

// Another copy of the program (or the command line) held the lock for the whole wait.
class StoredFileBusy : public QuorvaneError
{
public:
    using QuorvaneError::QuorvaneError;
};

class StoredFileLock
{
public:
    static constexpr int defaultWaitMs = 15000;

    // The lock of one file: "<file>.lock" beside it.
    static StoredFileLock forFile(const QString &filePath, int waitMs = defaultWaitMs);
    // The lock of a project folder, which every writer of its files takes.
    static StoredFileLock forProject(const QString &projectFolder, int waitMs = defaultWaitMs);

    StoredFileLock(StoredFileLock &&) noexcept;
    StoredFileLock &operator=(StoredFileLock &&) noexcept;
    ~StoredFileLock(); // lets go

    // The lock file's path (tests hold it from outside).
    static QString lockPathOfFile(const QString &filePath);
    static QString lockPathOfProject(const QString &projectFolder);

private:
    // Waits at most waitMs for lockPath. `guarded` names what the lock guards in messages.
    // Throws StoredFileBusy when another holder kept it all that time, and the file's own
    // "Cannot create file" text when the lock cannot be made at all (a folder that is gone or
    // read-only, where the write would fail the same way).
    StoredFileLock(const QString &lockPath, const QString &guarded, int waitMs);

    std::unique_ptr<QLockFile> m_lock;
};
