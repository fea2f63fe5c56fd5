#pragma once
// Whole-file reads and writes with the program's failure texts. Every save goes through
// writeFileAtomically: the bytes go to a temporary file beside the target, which replaces the
// target only after a complete, flushed write, so a failed save leaves the old file intact.
#include <QByteArray>
#include <QString>

namespace atomicfile {

// Reads a regular file only: a folder, a device or a pipe is refused before anything is read
// (and a pipe without a writer does not hold the caller up). Throws QuorvaneError "Cannot open
// file "<path>". <reason>". A path from File_Tools::fileNameFromNative opens the file of
// those very bytes.
QByteArray readWholeFile(const QString &path);

// Throws QuorvaneError "Cannot create file "<path>". <reason>". A path from
// File_Tools::fileNameFromNative is written under those very bytes.
void writeFileAtomically(const QString &path, const QByteArray &bytes);

} // namespace atomicfile
