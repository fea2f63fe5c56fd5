#include "ProgramStrings.h"

#include <QCoreApplication>
#include <QDir>

QString ProgramFolder;
QString ProjectsFolder;
QString ProjectFolder;
QString ProjectName;
QString CurrentDirURL;
QString CurrentOpenURL;

namespace {
QString &programFolderOverride()
{
    static QString folder;
    return folder;
}

QString withTrailingSlash(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}
} // namespace

QString programFolderOfExecutable()
{
    if (!programFolderOverride().isEmpty())
        return programFolderOverride();
    return withTrailingSlash(QCoreApplication::applicationDirPath());
}

void setProgramFolderForTests(const QString &folder)
{
    programFolderOverride() =
        folder.isEmpty() ? QString() : withTrailingSlash(QDir::fromNativeSeparators(folder));
}

void clearProgramStrings()
{
    for (QString *s : {&ProgramFolder, &ProjectsFolder, &ProjectFolder, &ProjectName,
                       &CurrentDirURL, &CurrentOpenURL})
        s->clear();
}
