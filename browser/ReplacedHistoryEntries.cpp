/*
 * Keeps the indexes of replaced entries in a set and walks outward from the current index until it
 * meets an unmarked one.
 */
#include "ReplacedHistoryEntries.h"

void ReplacedHistoryEntries::entryAdded(int index)
{
    // With marks 2 and 5, adding at 4 leaves just 2.
    m_replaced.removeIf([index](int replaced) { return replaced >= index; });
}

void ReplacedHistoryEntries::markReplaced(int index)
{
    m_replaced.insert(index);
}

int ReplacedHistoryEntries::backTarget(int current) const
{
    for (int index = current - 1; index >= 0; --index) {
        if (!m_replaced.contains(index))
            return index;
    }
    return -1;
}

int ReplacedHistoryEntries::forwardTarget(int current, int count) const
{
    for (int index = current + 1; index < count; ++index) {
        if (!m_replaced.contains(index))
            return index;
    }
    return -1;
}
