#pragma once
// A hash table over all candidate lists, built here once per change of the lists and handed to
// pages with them, so that a page finds which of its own input names are on which list (and
// where) by hashing its few names instead of looking up every name of every list.
//
// Entries are numbered across the lists in order (the first list's names, then the second's...).
// The table is a JSON string literal of three characters per slot, each a 7-bit digit + 32 (most
// significant first): the entry number + 1 stored there, 0 an empty slot. The characters stay
// below U+00A0 and are written as UTF-8 (so the JSON text holding the table must be read as
// UTF-8; read as Latin-1 the table would be longer than its slots and the page would not use it).
// Slots are found by FNV-1a over the name's UTF-16 code units, masked to the power-of-two slot
// count, with linear probing; every entry of a name lies in the run of used slots from its hash on,
// and at most three quarters of the slots are used, so every look-up ends. A name repeated within
// one list keeps its first position there.
#include <QByteArray>
#include <QList>
#include <QStringList>

namespace NamePositionTable {

// The table over the lists, in their order ("" beyond 2^21 - 2 entries).
QByteArray jsonFor(const QList<QStringList> &lists);

} // namespace NamePositionTable
