#pragma once
// How a text stands between the quotes of a data-packet attribute, both ways.
//
// Written: Windows-1252 bytes; < > & ' " CR LF TAB and backslash as the fixed escapes the
// Windows program writes (&lt; ... &#013; &#010; &#009; &#092;); other control characters and
// every character the code page cannot hold as a decimal reference (&#8364; style), one per
// character, a pair of surrogates as one reference.
// Read: the five named entities and character references of any value (decimal or hex) are
// decoded; a '&' that starts none of them stands for itself.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace datapacket {

// The encoding of the packet text a value was cut from: Windows-1252 (a packet without a
// declaration), or UTF-8 (one that declared or marked another encoding, converted).
enum class PacketEncoding { Windows1252, Utf8 };

// The text in the form packets store it (its "stored form"), appended to `out`.
void appendEscaped(QByteArray &out, QStringView text);
QByteArray escaped(QStringView text);

// The text of an attribute value as the packet holds it.
QString unescaped(QByteArrayView raw, PacketEncoding encoding);
// The text of a value in stored form.
QString decodeStored(QByteArrayView raw);

// A quick test that `raw` already is in stored form, so its bytes can be kept as they are: true
// only when escaped(unescaped(raw)) == raw. Values that hold references answer false and are
// simply brought to stored form.
bool isStoredForm(QByteArrayView raw, PacketEncoding encoding);

} // namespace datapacket
