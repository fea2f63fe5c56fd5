#include "ProgramFolder.h"

#include "TextRules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <unistd.h>

namespace ProgramFolder {

namespace {

const QStringList shippedFiles = {QStringLiteral("dBase.xml"), QStringLiteral("welcome.html")};

bool mayWriteInto(const QString &folder)
{
    const QFileInfo info(folder);
    if (!info.isDir())
        return false;
    // The permission bits, not access(): an administrator may write anywhere, yet a folder
    // made read-only still says the copy is not meant to be written into.
    const QFile::Permissions bits = info.permissions();
    if (info.ownerId() == ::geteuid())
        return bits.testFlag(QFile::WriteOwner);
    if (info.groupId() == ::getegid())
        return bits.testFlag(QFile::WriteGroup);
    return bits.testFlag(QFile::WriteOther);
}

// A file of the program folder that is missing or is not a file ("welcome.html" made a folder).
QString missingFile(const QString &path)
{
    return QStringLiteral("The file \"%1\" is missing.").arg(QDir::toNativeSeparators(path));
}

} // namespace

QString shippedDataFolder(const QString &executableFolder)
{
    return QDir::cleanPath(executableFolder + QStringLiteral("/../share/quorvane"));
}

Choice choose(const QString &executableFolder, const QString &userDataFolder)
{
    Choice choice;
    const QString shipped = shippedDataFolder(executableFolder);
    const bool installedLayout =
        QFileInfo::exists(shipped + QStringLiteral("/") + shippedFiles.first());
    if (mayWriteInto(executableFolder) && !installedLayout) {
        choice.folder = TextRules::withTrailingSlash(executableFolder);
        choice.besideExecutable = true;
        for (const QString &file : shippedFiles)
            if (!QFileInfo(choice.folder + file).isFile())
                choice.missing.append(missingFile(choice.folder + file));
        return choice;
    }
    choice.folder = TextRules::withTrailingSlash(userDataFolder);
    if (!QDir().mkpath(userDataFolder) ||
        !QDir().mkpath(choice.folder + QStringLiteral("PROJECTS"))) {
        choice.error =
            QStringLiteral("The folder \"%1\" could not be created.").arg(userDataFolder);
        return choice;
    }
    for (const QString &file : shippedFiles) {
        const QString target = choice.folder + file;
        const QString source = shipped + QLatin1Char('/') + file;
        if (QFileInfo::exists(target)) {
            if (!QFileInfo(target).isFile())
                choice.missing.append(missingFile(target));
            continue;
        }
        if (!QFileInfo(source).isFile()) {
            choice.missing.append(
                QStringLiteral("The file \"%1\" is missing: there is no \"%2\" to copy.")
                    .arg(QDir::toNativeSeparators(target), QDir::toNativeSeparators(source)));
            continue;
        }
        QFile copy(source);
        if (!copy.copy(target)) {
            choice.missing.append(
                QStringLiteral("The file \"%1\" could not be copied to \"%2\". %3")
                    .arg(QDir::toNativeSeparators(source), QDir::toNativeSeparators(target),
                         copy.errorString()));
            continue;
        }
        // Installed files are read-only; the user's copy is theirs to change.
        QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner);
        choice.seeded.append(file);
    }
    return choice;
}

Choice forThisProgram()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                         QStringLiteral("/Quorvane");
    return choose(QCoreApplication::applicationDirPath(), data);
}

} // namespace ProgramFolder
