#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace testfiles {

QString fixturePath(const QString &relative)
{
    return QStringLiteral(QUORVANE_FIXTURES_DIR) + QLatin1Char('/') + relative;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool writeAll(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(bytes) == bytes.size();
}

TempProgramFolder::TempProgramFolder(bool withShippedFiles)
{
    if (!withShippedFiles || !m_dir.isValid())
        return;
    for (const char *shipped : {QUORVANE_SHIPPED_DBASE, QUORVANE_SHIPPED_WELCOME}) {
        const QString source = QString::fromUtf8(shipped);
        if (QFileInfo::exists(source))
            QFile::copy(source, filePath(QFileInfo(source).fileName()));
    }
}

QString TempProgramFolder::path() const
{
    return m_dir.path() + QLatin1Char('/');
}

QString TempProgramFolder::filePath(const QString &name) const
{
    return path() + name;
}

} // namespace testfiles
