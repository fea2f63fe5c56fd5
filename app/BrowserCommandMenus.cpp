/*
 * Connects named actions, menus and shortcut keys to handlers that act on whichever tab is active
 * at that moment. The handlers fetch the active browser on each call and keep none, so a tab
 * switch needs no rewiring. Many pass it straight to a page function; those for text size, charset
 * and design mode also keep the check marks in step with the page. The one state remembered
 * between calls is m_checkedCharset, the item to return to when a charset change fails.
 */
#include "BrowserCommandMenus.h"

#include "BrowserCommands.h"
#include "BrowserTabs.h"
#include "HtmlDocument.h"
#include "InternetOptionsDialog.h"
#include "MainActions.h"
#include "MainMenus.h"
#include "ProgramState.h"
#include "StandardErrorBox.h"
#include "TWebbrowser.h"
#include "WBFuncs.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>
#include <QShortcut>
#include <QWebEngineProfile>
#include <QWidget>

BrowserCommandMenus::BrowserCommandMenus(ProgramState &state, MainActions &actions,
                                         BrowserTabs &tabs, QWidget *window)
    : QObject(window), m_state(state), m_actions(actions), m_tabs(tabs), m_window(window)
{
    // Remembers the item checked at the start, so that a charset change that fails before any has
    // worked still has an item to go back to.
    for (QAction *item : m_actions.characterSets()->actions()) {
        if (item->isChecked())
            m_checkedCharset = item;
    }
    wireMenus();
    addShortcuts(window);
}

QList<QAction *> BrowserCommandMenus::textSizeItems() const
{
    return m_actions.textSizes();
}

void BrowserCommandMenus::wireMenus()
{
    m_actions.connectCommand("Print1", this, &BrowserCommandMenus::Print1Click);
    m_actions.connectCommand("PrintPreview1", this, &BrowserCommandMenus::PrintPreview1Click);
    m_actions.connectCommand("PageSetup1", this, &BrowserCommandMenus::PageSetup1Click);
    m_actions.connectCommand("Copy1", this, &BrowserCommandMenus::Copy1Click);
    m_actions.connectCommand("Paste1", this, &BrowserCommandMenus::Paste1Click);
    m_actions.connectCommand("Cut1", this, &BrowserCommandMenus::Cut1Click);
    m_actions.connectCommand("SelectAll1", this, &BrowserCommandMenus::SelectAll1Click);
    m_actions.connectCommand("Search1", this, &BrowserCommandMenus::Search1Click);
    m_actions.connectCommand("InternetOptions1", this, &BrowserCommandMenus::InternetOptions1Click);
    // "Go Top" and "Go Bottom" on the hidden top panel.
    m_actions.connectCommand("SpeedButton2", this, &BrowserCommandMenus::SpeedButtonScrollTopClick);
    m_actions.connectCommand("SpeedButton1", this,
                             &BrowserCommandMenus::SpeedButtonScrollBottomClick);
    connect(m_actions.menu(QStringLiteral("Zoom1")), &QMenu::aboutToShow, this,
            guarded([this] { Zoom1Click(); }));
    connect(m_actions.menu(QStringLiteral("Edit2")), &QMenu::aboutToShow, this,
            guarded([this] { Edit2Click(); }));
    // A click toggles a checkable item before it reports; the handlers set the check marks
    // themselves, so the toggle is undone first.
    const auto wireCheckable = [this](QAction *item, std::function<void()> handler) {
        connect(item, &QAction::triggered, this, guarded([item, handler](bool checked) {
                    // A click on an unchecked item arrives as checked = true and is set back to
                    // false. In a radio group the former item is already unchecked by then, so
                    // none may be checked until the handler decides.
                    item->setChecked(!checked);
                    handler();
                }));
    };
    wireCheckable(item(QStringLiteral("DesignMode1")), [this] { DesignMode1Click(); });
    for (QAction *item : textSizeItems())
        wireCheckable(item, [this, item] { Smallest1Click(item); });
    // The separators are wired too; a click on one changes nothing.
    for (QAction *item : m_actions.characterSetItems()) {
        if (item->isSeparator())
            connect(item, &QAction::triggered, this,
                    guarded([this, item] { urkishWindows1Click(item); }));
        else
            wireCheckable(item, [this, item] { urkishWindows1Click(item); });
    }
}

void BrowserCommandMenus::addShortcuts(QWidget *window)
{
    // The callable is copied into the connection because this helper is gone by the time a key is
    // pressed. The window owns the shortcut.
    const auto key = [this, window](const QKeySequence &sequence, std::function<void()> run) {
        auto *shortcut = new QShortcut(sequence, window);
        connect(shortcut, &QShortcut::activated, this, guarded([run] { run(); }));
    };
    key(QKeySequence(Qt::CTRL | Qt::Key_F), [this] { Search1Click(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_P), [this] { Print1Click(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_Plus), [this] { stepTextSize(1); });
    // On many keyboards plus is Shift with the equals key, so this enlarges without Shift.
    key(QKeySequence(Qt::CTRL | Qt::Key_Equal), [this] { stepTextSize(1); });
    key(QKeySequence(Qt::CTRL | Qt::Key_Minus), [this] { stepTextSize(-1); });
    key(QKeySequence(Qt::CTRL | Qt::Key_0), [this] { stepTextSize(0); });
}

void BrowserCommandMenus::Print1Click()
{
    PrintDocument(m_tabs.ActiveBrowser());
}

void BrowserCommandMenus::PrintPreview1Click()
{
    ShowPrintPreview(m_tabs.ActiveBrowser());
}

void BrowserCommandMenus::PageSetup1Click()
{
    ShowPageSetup(m_tabs.ActiveBrowser());
}

void BrowserCommandMenus::Copy1Click()
{
    CopySelection(m_tabs.ActiveBrowser());
}

void BrowserCommandMenus::Paste1Click()
{
    PasteClipboard(m_tabs.ActiveBrowser());
}

void BrowserCommandMenus::Cut1Click()
{
    CutSelection(m_tabs.ActiveBrowser());
}

void BrowserCommandMenus::SelectAll1Click()
{
    SelectAllContent(m_tabs.ActiveBrowser());
}

void BrowserCommandMenus::Search1Click()
{
    ShowFindDialog(m_tabs.ActiveBrowser());
}

void BrowserCommandMenus::InternetOptions1Click()
{
    // Without a page document the command does nothing, although the dialog works on the profile.
    if (HasHtmlDocument(m_tabs.ActiveBrowser()))
        showInternetOptions();
}

void BrowserCommandMenus::SpeedButtonScrollTopClick()
{
    ScrollToTop(m_tabs.ActiveBrowser());
}

void BrowserCommandMenus::SpeedButtonScrollBottomClick()
{
    ScrollToBottom(m_tabs.ActiveBrowser());
}

void BrowserCommandMenus::Zoom1Click()
{
    TWebbrowser *browser = m_tabs.ActiveBrowser();
    if (!HasHtmlDocument(browser))
        return;
    // Only the low seven bits are compared with the items' levels: a reported 0x82 counts as 2.
    const int level = GetTextSize(browser) & 0x7F;
    for (QAction *item : textSizeItems()) {
        if (item->data().toInt() == level)
            item->setChecked(true);
    }
}

void BrowserCommandMenus::Smallest1Click(QAction *item)
{
    TWebbrowser *browser = m_tabs.ActiveBrowser();
    if (!HasHtmlDocument(browser))
        return;
    SetTextSize(browser, item->data().toInt());
    // Sets the clicked item's mark again, which wireMenus had undone, and clears the rest; called
    // from stepTextSize, it moves the mark to the new level.
    for (QAction *other : textSizeItems())
        other->setChecked(other == item);
}

void BrowserCommandMenus::stepTextSize(int step)
{
    TWebbrowser *browser = m_tabs.ActiveBrowser();
    if (!HasHtmlDocument(browser))
        return;
    // Levels run from 0 to 4. At level 4 a step of +1 gives 5 and is held at 4, at level 0 a step
    // of -1 stays at 0, and a step of 0 picks 2 whatever the level was.
    const int level = step == 0 ? 2 : qBound(0, GetTextSize(browser) + step, 4);
    for (QAction *item : textSizeItems()) {
        if (item->data().toInt() == level)
            Smallest1Click(item);
    }
}

void BrowserCommandMenus::urkishWindows1Click(QAction *item)
{
    if (item->isSeparator())
        return;
    TWebbrowser *browser = m_tabs.ActiveBrowser();
    // With no browser or a failed change, control falls through to restore the former item.
    // m_checkedCharset moves only after success, so a failure cannot become the item to return to.
    if (browser && SetDocumentCharset(browser, item->statusTip())) {
        item->setChecked(true); // the radio group unchecks the others
        m_checkedCharset = item;
        return;
    }
    // The item the group may have checked on the way gives way to the one checked before.
    if (m_checkedCharset)
        m_checkedCharset->setChecked(true);
}

void BrowserCommandMenus::DesignMode1Click()
{
    TWebbrowser *browser = m_tabs.ActiveBrowser();
    if (!browser)
        return;
    // wireMenus had put the mark back to its state before the click, so this flips it. With a
    // document the mark is set again below from the page's own mode.
    item(QStringLiteral("DesignMode1"))
        ->setChecked(!item(QStringLiteral("DesignMode1"))->isChecked());
    THtmlDocument *document = browser->Document();
    if (!document)
        return;
    // The page's mode decides, not the check mark: the one item serves all tabs, and its mark may
    // stem from another page.
    if (document->designMode() == QLatin1String("On")) {
        document->setDesignMode(QStringLiteral("Off"));
        item(QStringLiteral("DesignMode1"))->setChecked(false);
    } else {
        document->setDesignMode(QStringLiteral("On"));
        item(QStringLiteral("DesignMode1"))->setChecked(true);
    }
}

// Runs just before the Edit menu opens, since what can be cut, copied or pasted changes with the
// selection and the clipboard. The shortcut keys call their handlers directly and do not depend on
// these enabled states.
void BrowserCommandMenus::Edit2Click()
{
    TWebbrowser *browser = m_tabs.ActiveBrowser();
    item(QStringLiteral("Copy1"))
        ->setEnabled(IsEditCommandEnabled(browser, QStringLiteral("Copy")));
    item(QStringLiteral("Paste1"))
        ->setEnabled(IsEditCommandEnabled(browser, QStringLiteral("Paste")));
    item(QStringLiteral("Cut1"))->setEnabled(IsEditCommandEnabled(browser, QStringLiteral("Cut")));
    MainMenus::EnableIfDocument(browser, item(QStringLiteral("SelectAll1")));
    MainMenus::EnableIfDocument(browser, item(QStringLiteral("Search1")));
}

QAction *BrowserCommandMenus::item(const QString &name) const
{
    return m_actions.action(name);
}

void BrowserCommandMenus::showInternetOptions()
{
    InternetOptionsDialog dialog(QWebEngineProfile::defaultProfile(),
                                 InternetOptionsDialog::settingsFileIn(m_state.programFolder()),
                                 m_window);
    // Blocks until the dialog is closed, so it can live on the stack.
    dialog.exec();
}
