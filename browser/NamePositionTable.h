#pragma once
// A hash table over all candidate lists, built here once per change of the lists and handed to
// pages with them, so that a page finds which of its own input names are on which list (and
// where) by hashing its few names instead of looking up every name of every list.
//
// Entries are numbered across the lists in order (the first list's names, then the second's...).
// The table is a JSON string literal of two characters per slot: (high - 32) << 15 | (low - 32)
// is the entry number + 1 stored there, 0 an empty slot (both characters stay below the
// surrogate range, so the text is plain UTF-8). Slots are found by FNV-1a over the name's UTF-16
// code units, masked to the power-of-two slot count, with linear probing; every entry of a name
// lies in the run of used slots from its hash on, and at most half the slots are used, so every
// look-up ends. A name repeated within one list keeps its first position there.
#include <QByteArray>
#include <QList>
#include <QStringList>

namespace NamePositionTable {

// The 32-bit FNV-1a hash over UTF-16 code units, as the page computes it.
quint32 hashOf(const QString &name);

// The table over the lists, in their order ("" beyond 2^30 - 1 entries).
QByteArray jsonFor(const QList<QStringList> &lists);

} // namespace NamePositionTable
