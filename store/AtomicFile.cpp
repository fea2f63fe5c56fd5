#include "AtomicFile.h"

#include "QuorvaneError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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

} // namespace

QByteArray readWholeFile(const QString &path)
{
    QFile file(path);
    // A folder opens fine on some systems but reads nothing; report it as the missing file it
    // is for a caller that wants a file.
    if (QFileInfo(path).isDir()) {
        throw QuorvaneError(QStringLiteral("Cannot open file \"%1\". %2")
                                .arg(shownPath(path), QStringLiteral("Is a directory")));
    }
    if (!file.open(QIODevice::ReadOnly)) {
        throw QuorvaneError(
            QStringLiteral("Cannot open file \"%1\". %2").arg(shownPath(path), file.errorString()));
    }
    return file.readAll();
}

void writeFileAtomically(const QString &path, const QByteArray &bytes)
{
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
