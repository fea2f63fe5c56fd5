#include "AtomicFile.h"

#include "File_Tools.h"
#include "QuorvaneError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace atomicfile {

namespace {

QString shownPath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

[[noreturn]] void failCreate(const QString &path, const QString &reason)
{
    throw QuorvaneError(
        QStringLiteral("Cannot create file \"%1\". %2").arg(shownPath(path), reason));
}

[[noreturn]] void failOpen(const QString &path, const QString &reason)
{
    throw QuorvaneError(QStringLiteral("Cannot open file \"%1\". %2").arg(shownPath(path), reason));
}

const QString isDirectoryReason = QStringLiteral("Is a directory");
// A device (/dev/zero never ends), a pipe (waits for a writer forever) or a socket.
const QString notRegularReason = QStringLiteral("Not a regular file");

#ifdef Q_OS_UNIX
QString systemReason()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Opens the file by its own bytes without waiting (a pipe without a writer would block the
// open itself) and reads it only when it is a regular file.
QByteArray readRegularFile(const QString &path)
{
    const QByteArray name = File_Tools::nativeFileName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        failOpen(path, systemReason());
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        failOpen(path, file.errorString());
    }
    struct stat status = {};
    if (::fstat(fd, &status) != 0)
        failOpen(path, systemReason());
    if (S_ISDIR(status.st_mode))
        failOpen(path, isDirectoryReason);
    if (!S_ISREG(status.st_mode))
        failOpen(path, notRegularReason);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        failOpen(path, file.errorString());
    return bytes;
}

// QSaveFile's steps for a name Qt cannot spell (bytes that are not UTF-8): a new file beside
// the target, written whole and flushed, then renamed over it, keeping the target's
// permissions.
void writeByNativeName(const QString &path, const QByteArray &bytes)
{
    const QByteArray target = File_Tools::nativeFileName(path);
    struct stat existing = {};
    const bool replaces = ::stat(target.constData(), &existing) == 0;
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temporary =
            target + ".tmp" + QByteArray::number(::getpid()) + '.' + QByteArray::number(attempt);
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        failCreate(path, systemReason());
    const auto fail = [&](const QString &reason) {
        ::close(fd);
        ::unlink(temporary.constData());
        failCreate(path, reason);
    };
    if (replaces && ::fchmod(fd, existing.st_mode & 07777) != 0)
        fail(systemReason());
    for (qsizetype written = 0; written < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            fail(systemReason());
        written += n;
    }
    if (::fsync(fd) != 0)
        fail(systemReason());
    if (::close(fd) != 0) {
        const QString reason = systemReason();
        ::unlink(temporary.constData());
        failCreate(path, reason);
    }
    if (::rename(temporary.constData(), target.constData()) != 0) {
        const QString reason = systemReason();
        ::unlink(temporary.constData());
        failCreate(path, reason);
    }
}
#endif

} // namespace

QByteArray readWholeFile(const QString &path)
{
#ifdef Q_OS_UNIX
    return readRegularFile(path);
#else
    const QFileInfo info(path);
    if (info.isDir())
        failOpen(path, isDirectoryReason);
    if (info.exists() && !info.isFile())
        failOpen(path, notRegularReason);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        failOpen(path, file.errorString());
    return file.readAll();
#endif
}

void writeFileAtomically(const QString &path, const QByteArray &bytes)
{
#ifdef Q_OS_UNIX
    if (File_Tools::hasNonUtf8Bytes(path))
        return writeByNativeName(path, bytes);
#endif
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        failCreate(path, file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        failCreate(path, reason);
    }
    if (!file.commit())
        failCreate(path, file.errorString());
}

} // namespace atomicfile
