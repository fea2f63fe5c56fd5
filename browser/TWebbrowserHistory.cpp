// Back, Forward and their command states over the engine's history, passing over the entries
// that loads replaced (see ReplacedHistoryEntries.h).
#include "QuorvaneError.h"
#include "TWebPage.h"
#include "TWebbrowser.h"

#include <QWebEngineHistory>
#include <QWebEnginePage>

void TWebbrowser::GoBack()
{
    if (!stepThroughHistory(-1))
        throw QuorvaneError(QStringLiteral("Unspecified error"));
}

void TWebbrowser::GoForward()
{
    if (!stepThroughHistory(+1))
        throw QuorvaneError(QStringLiteral("Unspecified error"));
}

bool TWebbrowser::stepThroughHistory(int direction)
{
    noteHistoryChange();
    QWebEngineHistory *history = m_page->history();
    const int current = history->currentItemIndex();
    const int target = direction < 0 ? m_replacedEntries.backTarget(current)
                                     : m_replacedEntries.forwardTarget(current, history->count());
    if (target < 0)
        return false;
    startNavigation();
    m_traversingHistory = true;
    history->goToItem(history->itemAt(target));
    return true;
}

bool TWebbrowser::canStepBack() const
{
    return m_replacedEntries.backTarget(m_page->history()->currentItemIndex()) >= 0;
}

bool TWebbrowser::canStepForward() const
{
    const QWebEngineHistory *history = m_page->history();
    return m_replacedEntries.forwardTarget(history->currentItemIndex(), history->count()) >= 0;
}

void TWebbrowser::noteNavigationRequest(bool historyTraversal)
{
    m_traversingHistory = historyTraversal;
}

void TWebbrowser::noteHistoryChange()
{
    const QWebEngineHistory *history = m_page->history();
    const int index = history->currentItemIndex();
    const int count = history->count();
    if (index == m_seenEntryIndex && count == m_seenEntryCount)
        return;
    m_seenEntryIndex = index;
    m_seenEntryCount = count;
    if (m_traversingHistory) {
        m_traversingHistory = false;
        return;
    }
    // Any other change is a load that added the entry now current.
    m_replacedEntries.entryAdded(index);
    if (m_entryToReplace >= 0 && index == m_entryToReplace + 1)
        m_replacedEntries.markReplaced(m_entryToReplace);
    m_entryToReplace = -1;
}

void TWebbrowser::reportHistoryState()
{
    noteHistoryChange();
    const bool back = canStepBack();
    const bool forward = canStepForward();
    Q_EMIT CommandStateChange(CSC_NAVIGATEFORWARD, forward);
    Q_EMIT CommandStateChange(CSC_NAVIGATEBACK, back);
    m_lastCanGoBack = back;
    m_lastCanGoForward = forward;
}
