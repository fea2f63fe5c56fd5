#include "TextRules.h"

namespace TextRules {

namespace {

bool isTrimmed(QChar c)
{
    return c.unicode() <= 32;
}

} // namespace

QString trimmed0To32(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isTrimmed(text.at(begin)))
        ++begin;
    while (end > begin && isTrimmed(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

bool isBlank(QStringView text)
{
    for (QChar c : text) {
        if (!isTrimmed(c))
            return false;
    }
    return true;
}

QString withTrailingSlash(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

QString filePathIn(const QString &folder, const QString &fileName)
{
    return folder.isEmpty() ? fileName : withTrailingSlash(folder) + fileName;
}

} // namespace TextRules
