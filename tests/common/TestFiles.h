#pragma once
// File helpers shared by the tests: fixture paths and scratch folders.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace testfiles {

// Absolute path of a file under tests/fixtures.
QString fixturePath(const QString &relative);

// Whole content of a file, or an empty array when it cannot be read.
QByteArray readAll(const QString &path);

// Writes bytes to a file, creating missing folders; returns false on failure.
bool writeAll(const QString &path, const QByteArray &bytes);

// A temporary program folder: a scratch folder that gets the shipped program files
// (dBase.xml, welcome.html) copied in when asked.
class TempProgramFolder
{
public:
    explicit TempProgramFolder(bool withShippedFiles = true);
    bool isValid() const { return m_dir.isValid(); }
    // The folder with a trailing "/", like ProgramFolder.
    QString path() const;
    QString filePath(const QString &name) const;

private:
    QTemporaryDir m_dir;
};

} // namespace testfiles
