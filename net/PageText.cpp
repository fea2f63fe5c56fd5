#include "PageText.h"

#include <QList>
#include <QStringDecoder>
#include <optional>

namespace PageText {

namespace {

std::optional<QStringConverter::Encoding> charsetOf(const QByteArray &contentType)
{
    for (const QByteArray &parameter : contentType.split(';')) {
        const QByteArray trimmed = parameter.trimmed();
        if (!trimmed.toLower().startsWith("charset="))
            continue;
        QByteArray name = trimmed.mid(8).trimmed();
        if (name.size() >= 2 && (name.startsWith('"') || name.startsWith('\'')))
            name = name.mid(1, name.size() - 2);
        return QStringConverter::encodingForName(name.constData());
    }
    return std::nullopt;
}

// UTF-16 text of mostly ASCII markup has a zero in every other byte; other encodings of HTML
// have none. The side the zeros fall on gives the byte order.
std::optional<QStringConverter::Encoding> utf16ByZeros(const QByteArray &body)
{
    const qsizetype sample = std::min<qsizetype>(body.size() & ~qsizetype(1), 512);
    if (sample < 4)
        return std::nullopt;
    int evenZeros = 0;
    int oddZeros = 0;
    for (qsizetype i = 0; i < sample; i += 2) {
        evenZeros += body[i] == '\0';
        oddZeros += body[i + 1] == '\0';
    }
    const int pairs = int(sample / 2);
    if (oddZeros * 2 > pairs && evenZeros * 8 < pairs)
        return QStringConverter::Utf16LE;
    if (evenZeros * 2 > pairs && oddZeros * 8 < pairs)
        return QStringConverter::Utf16BE;
    return std::nullopt;
}

} // namespace

QString decode(const QByteArray &body, const QByteArray &contentType)
{
    std::optional<QStringConverter::Encoding> encoding = QStringConverter::encodingForData(body);
    if (!encoding)
        encoding = charsetOf(contentType);
    // "utf-16" without a byte order mark names no order: the bytes tell it.
    if (encoding == QStringConverter::Utf16) {
        if (const auto ordered = utf16ByZeros(body))
            encoding = ordered;
    }
    if (!encoding)
        encoding = utf16ByZeros(body);
    if (!encoding)
        encoding = QStringConverter::encodingForHtml(body);
    if (!encoding)
        return QString::fromUtf8(body);
    QStringDecoder decoder(*encoding, QStringDecoder::Flag::Stateless);
    return decoder.decode(body);
}

} // namespace PageText
