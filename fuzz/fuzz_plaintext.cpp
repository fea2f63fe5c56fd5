// The plain-text file readers given any bytes (the meta text files of a project; the same
// reading serves every plain text the program opens): reading never crashes, every line break
// comes back as CR LF, and writing what was read and reading it again gives the same text.
#include "FuzzChecks.h"
#include "PlainTextFile.h"
#include "QuorvaneError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

namespace {

const QTemporaryDir &scratch()
{
    static const QTemporaryDir dir;
    if (!dir.isValid())
        fuzzchecks::fail("no scratch folder");
    return dir;
}

bool hasOnlyCrLfBreaks(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r'))
            return false;
        if (text[i] == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n'))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = scratch().filePath(QStringLiteral("metakeywords.xml"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fuzzchecks::fail("cannot write the input file");
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    file.close();

    QString text;
    try {
        text = PlainTextFile::read(path);
    } catch (const QuorvaneError &error) {
        fuzzchecks::fail("an existing file does not read:", error.message());
    }
    fuzzchecks::require(hasOnlyCrLfBreaks(text), "a line break other than CR LF came back");
    fuzzchecks::require(PlainTextFile::withCrLfBreaks(text) == text, "breaks not stable");

    PlainTextFile::write(path, text);
    fuzzchecks::require(PlainTextFile::read(path) == text, "written text reads back changed");
    return 0;
}
