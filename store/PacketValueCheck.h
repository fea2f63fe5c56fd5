#pragma once
// Checks of names and typed values as a packet stores them, so that a damaged or hand-edited
// file is refused with a clear message when it loads instead of yielding values the table itself
// would refuse to take back (an integer "12abc", a date "20230230", a boolean "yes").
#include "RecordTable.h"

#include <QByteArrayView>
#include <QString>

namespace datapacket {

// True when `raw` (stored form) is a value a column of `type` holds: i4 a decimal within
// 32 bits (blanks around allowed), date eight digits of a real calendar day, boolean TRUE or
// FALSE in any case. Text and types we do not interpret take anything.
bool isValidStoredValue(FieldType type, QByteArrayView raw);

// The reason shown for an invalid value: "'<value>' is not a valid integer value" and so on,
// the value cut short when it is long.
QString invalidValueReason(FieldType type, QByteArrayView raw);

// True when `name` can stand as an attribute name in a packet we write (XML name characters
// that Windows-1252 holds), so that a packet we save loads again. Column names are ROW
// attribute names, so a column whose name fails this could never be saved with a value.
bool isWritableName(QStringView name);

} // namespace datapacket
