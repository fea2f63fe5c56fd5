#pragma once
// Windows-1252 and plain-text encoding rules shared by the data packets and the text files.
//
// Windows-1252 bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D have no assigned character; they decode
// to U+0081 etc. (as Windows does) and encode back to the same byte, so nothing is lost.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace textencoding {

// The character of one Windows-1252 byte.
char16_t windows1252ToUnicode(unsigned char byte);
// The Windows-1252 byte of a character, or -1 when the code page cannot hold it.
int unicodeToWindows1252(char32_t codePoint);

QString decodeWindows1252(QByteArrayView bytes);
bool fitsWindows1252(QStringView text);
// Characters the code page cannot hold become '?'; check fitsWindows1252 first where that
// matters.
QByteArray encodeWindows1252(QStringView text);

// Plain text files: UTF-8 when the bytes are valid UTF-8 (a leading byte-order mark is
// dropped), UTF-16 or UTF-32 when a byte-order mark says so, otherwise Windows-1252.
QString decodeText(const QByteArray &bytes);
// Windows-1252 when every character fits, otherwise UTF-8.
QByteArray encodeText(const QString &text);

} // namespace textencoding
