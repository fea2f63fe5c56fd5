// The browser tabs seen from the window: the tab-change routine's effect on the tool bar, the
// address and the title, and the handlers forwarded to the tabs.
#include "DirectorySubmitter.h"

#include "BrowserTabs.h"
#include "OutcomeBar.h"
#include "ProgramState.h"
#include "QueuePanel.h"
#include "TWebbrowser.h"
#include "WBFuncs.h"

#include <QLineEdit>
#include <QToolButton>

// The browser is dereferenced straight away, so callers must pass a real one. The two strings have
// different jobs: the caption is the key that finds the tab's directory in the queue, while the
// title only follows the program name in the window's title bar.
void TDirectorySubmitter::showActiveTab(TWebbrowser *browser, const QString &caption,
                                        const QString &title, bool freeTab)
{
    ToolbtnBack->setEnabled(browser->CanGoBack);
    ToolBtnForward->setEnabled(browser->CanGoForward);
    edURL->setText(browserLocationURL(browser));
    setWindowTitle(QStringLiteral("Quorvane - ") + title);
    // The tab's directory becomes the current record; a table that cannot tell leaves
    // "Submit Page" as it was.
    if (const std::optional<bool> ownSubmitPage = m_queue->locateDirectoryOfTab(caption))
        DirSubmitBtn->setEnabled(*ownSubmitPage);
    // For a free tab the home, close and outcome buttons go off together. "Submit Page" is not
    // among them, so after this call it still has the state given above.
    setDirectoryButtonsEnabled(!freeTab);
}

// Switches the buttons that act on the tab's directory as one group. DirSubmitBtn is left out
// because its state depends on the directory's own record, which showActiveTab reads.
void TDirectorySubmitter::setDirectoryButtonsEnabled(bool enabled)
{
    for (QToolButton *button : {ToolBtnHome, ToolButton14})
        button->setEnabled(enabled);
    m_outcomes->setOutcomeButtonsEnabled(enabled);
}

TWebbrowser *TDirectorySubmitter::ActiveBrowser() const
{
    return m_tabs->ActiveBrowser();
}

TWebbrowser *TDirectorySubmitter::browserOfTab(int index) const
{
    return m_tabs->browserOfTab(index);
}

QStringList TDirectorySubmitter::tabCaptions() const
{
    return m_tabs->tabCaptions();
}

int TDirectorySubmitter::tabIndexOfCaption(const QString &caption) const
{
    return m_tabs->tabIndexOfCaption(caption);
}

void TDirectorySubmitter::selectTabByCode(int index)
{
    m_tabs->selectTabByCode(index);
}

QWidget *TDirectorySubmitter::NewTab(const QString &url, const QString &caption, bool activate)
{
    return m_tabs->NewTab(url, caption, activate);
}

void TDirectorySubmitter::NewTabBlankClick()
{
    m_tabs->NewTabBlankClick();
}

void TDirectorySubmitter::NewTabNoFocus(const QString &url, const QString &caption)
{
    // The lambda holds both strings by reference, so the command must have run before this method
    // returns.
    m_state.commands().run(QStringLiteral("New Tab"), [&] { m_tabs->NewTabNoFocus(url, caption); });
}

void TDirectorySubmitter::Open1Click()
{
    m_tabs->Open1Click();
}

void TDirectorySubmitter::CloseTab1Click()
{
    m_tabs->CloseTab1Click();
}

void TDirectorySubmitter::PageControlChanging(int leavingIndex)
{
    m_tabs->PageControlChanging(leavingIndex);
}

void TDirectorySubmitter::PageControlChange()
{
    m_tabs->PageControlChange();
}

void TDirectorySubmitter::PageControlMouseDown(Qt::MouseButton button, const QPoint &pos)
{
    m_tabs->PageControlMouseDown(button, pos);
}

void TDirectorySubmitter::LogEvent(const QString &text)
{
    m_tabs->LogEvent(text);
}

void TDirectorySubmitter::clearEventLog()
{
    m_tabs->clearEventLog();
}

// The two pointers are handed on unchanged, so what the tabs write through them reaches the code
// that raised the event.
void TDirectorySubmitter::WebBrowser1NewWindow2(TWebbrowser *sender, TWebbrowser **ppDisp,
                                                bool *cancel)
{
    m_tabs->WebBrowser1NewWindow2(sender, ppDisp, cancel);
}
