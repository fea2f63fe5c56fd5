#pragma once
// Whole-file reads and writes with the program's failure texts. Every save goes through
// writeFileAtomically: the bytes go to a temporary file beside the target, which replaces the
// target only after a complete, flushed write, so a failed save leaves the old file intact.
#include <QByteArray>
#include <QString>

namespace atomicfile {

// Throws QuorvaneError "Cannot open file "<path>". <reason>".
QByteArray readWholeFile(const QString &path);

// Throws QuorvaneError "Cannot create file "<path>". <reason>".
void writeFileAtomically(const QString &path, const QByteArray &bytes);

} // namespace atomicfile
