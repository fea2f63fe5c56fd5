#pragma once
// The history entries of one browser that later loads replaced. The engine cannot drop an
// entry from its history, so a load "in place of the current entry" adds a new entry and the
// old one is remembered here, by index; Back and Forward then pass over it.
#include <QSet>

class ReplacedHistoryEntries
{
public:
    // A load added a new entry at index: the engine dropped every entry from there on, and
    // their marks go with them.
    void entryAdded(int index);
    void markReplaced(int index);

    // The nearest entry before (after) current that was not replaced; -1 when there is none.
    int backTarget(int current) const;
    int forwardTarget(int current, int count) const;

private:
    QSet<int> m_replaced;
};
