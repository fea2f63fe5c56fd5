#pragma once
// The project's two plain text files (metakeywords.xml, metadescription.xml): a text box's text
// stored as is, lines separated by CR LF. Despite their extension they are not data packets.
#include <QByteArray>
#include <QString>

namespace PlainTextFile {

// The text with every line break (CR LF, a lone LF or a lone CR) turned into CR LF.
QString withCrLfBreaks(const QString &text);

// Reads the whole file; its line breaks, whatever their style, come back as CR LF.
// Throws QuorvaneError "Cannot open file "<path>". <reason>" when the file cannot be read.
QString read(const QString &path);

// The bytes a plain text file holds for the text (taken as is, breaks included): UTF-8 when
// `keepUtf8` says the file was UTF-8 already; else Windows-1252 when every character fits and
// the bytes read back as the same text, else UTF-8.
QByteArray encode(const QString &text, bool keepUtf8 = false);

// Replaces the file with the text, its line breaks written as CR LF and nothing added after the
// last line. A file that was UTF-8 (beyond ASCII) stays UTF-8, so that a program that wrote it
// so reads it back; others follow encode(). Throws QuorvaneError "Cannot create file "<path>".
// <reason>" when it cannot.
void write(const QString &path, const QString &text);

} // namespace PlainTextFile
