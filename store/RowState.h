#pragma once
// The RowState of a row version, as data packets write it: a sum of the bits below. A packet
// may hold any number there; the flags keep every bit, known or not, so that a table saves the
// number it loaded.
#include <QFlags>

enum class RowStateFlag {
    Replaced = 1, // a version that a later one of the same row replaced
    Deleted = 2,
    Inserted = 4,
    Modified = 8,
};
Q_DECLARE_FLAGS(RowState, RowStateFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(RowState)
