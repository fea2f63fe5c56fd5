#include "BrowserCommandMenus.h"

#include "BrowserCommands.h"
#include "HtmlDocument.h"
#include "MainMenus.h"
#include "StandardErrorBox.h"
#include "TWebbrowser.h"
#include "WBFuncs.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>
#include <QShortcut>
#include <QWidget>

BrowserCommandMenus::BrowserCommandMenus(const MainMenuItems &items, QWidget *window,
                                         std::function<TWebbrowser *()> activeBrowser,
                                         ShowOptions showOptions)
    : QObject(window), m_items(items), m_activeBrowser(std::move(activeBrowser)),
      m_showOptions(std::move(showOptions))
{
    for (QAction *item : m_items.CharacterSetGroup->actions()) {
        if (item->isChecked())
            m_checkedCharset = item;
    }
    wireMenus();
    addShortcuts(window);
}

QList<QAction *> BrowserCommandMenus::textSizeItems() const
{
    return {m_items.Largest1, m_items.Large1, m_items.Medium1, m_items.Small1, m_items.Smallest1};
}

void BrowserCommandMenus::wireMenus()
{
    const auto wire = [this](QAction *item, void (BrowserCommandMenus::*handler)()) {
        connect(item, &QAction::triggered, this, guarded([this, handler] { (this->*handler)(); }));
    };
    wire(m_items.Print1, &BrowserCommandMenus::Print1Click);
    wire(m_items.PrintPreview1, &BrowserCommandMenus::PrintPreview1Click);
    wire(m_items.PageSetup1, &BrowserCommandMenus::PageSetup1Click);
    wire(m_items.Copy1, &BrowserCommandMenus::Copy1Click);
    wire(m_items.Paste1, &BrowserCommandMenus::Paste1Click);
    wire(m_items.Cut1, &BrowserCommandMenus::Cut1Click);
    wire(m_items.SelectAll1, &BrowserCommandMenus::SelectAll1Click);
    wire(m_items.Search1, &BrowserCommandMenus::Search1Click);
    wire(m_items.InternetOptions1, &BrowserCommandMenus::InternetOptions1Click);
    connect(m_items.Zoom1, &QMenu::aboutToShow, this, guarded([this] { Zoom1Click(); }));
    connect(m_items.Edit2, &QMenu::aboutToShow, this, guarded([this] { Edit2Click(); }));
    // A click toggles a checkable item before it reports; the handlers set the check marks
    // themselves, so the toggle is undone first.
    const auto wireCheckable = [this](QAction *item, std::function<void()> handler) {
        connect(item, &QAction::triggered, this, guarded([item, handler](bool checked) {
                    item->setChecked(!checked);
                    handler();
                }));
    };
    wireCheckable(m_items.DesignMode1, [this] { DesignMode1Click(); });
    for (QAction *item : textSizeItems())
        wireCheckable(item, [this, item] { Smallest1Click(item); });
    // The separators are wired too; a click on one changes nothing.
    for (QAction *item : m_items.CharacterSet1->actions()) {
        if (item->isSeparator())
            connect(item, &QAction::triggered, this,
                    guarded([this, item] { urkishWindows1Click(item); }));
        else
            wireCheckable(item, [this, item] { urkishWindows1Click(item); });
    }
}

void BrowserCommandMenus::addShortcuts(QWidget *window)
{
    const auto key = [this, window](const QKeySequence &sequence, std::function<void()> run) {
        auto *shortcut = new QShortcut(sequence, window);
        connect(shortcut, &QShortcut::activated, this, guarded([run] { run(); }));
    };
    key(QKeySequence(Qt::CTRL | Qt::Key_F), [this] { Search1Click(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_P), [this] { Print1Click(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_Plus), [this] { stepTextSize(1); });
    key(QKeySequence(Qt::CTRL | Qt::Key_Equal), [this] { stepTextSize(1); });
    key(QKeySequence(Qt::CTRL | Qt::Key_Minus), [this] { stepTextSize(-1); });
    key(QKeySequence(Qt::CTRL | Qt::Key_0), [this] { stepTextSize(0); });
}

void BrowserCommandMenus::Print1Click()
{
    PrintDocument(m_activeBrowser());
}

void BrowserCommandMenus::PrintPreview1Click()
{
    ShowPrintPreview(m_activeBrowser());
}

void BrowserCommandMenus::PageSetup1Click()
{
    ShowPageSetup(m_activeBrowser());
}

void BrowserCommandMenus::Copy1Click()
{
    CopySelection(m_activeBrowser());
}

void BrowserCommandMenus::Paste1Click()
{
    PasteClipboard(m_activeBrowser());
}

void BrowserCommandMenus::Cut1Click()
{
    CutSelection(m_activeBrowser());
}

void BrowserCommandMenus::SelectAll1Click()
{
    SelectAllContent(m_activeBrowser());
}

void BrowserCommandMenus::Search1Click()
{
    ShowFindDialog(m_activeBrowser());
}

void BrowserCommandMenus::InternetOptions1Click()
{
    if (HasHtmlDocument(m_activeBrowser()) && m_showOptions)
        m_showOptions();
}

void BrowserCommandMenus::SpeedButtonScrollTopClick()
{
    ScrollToTop(m_activeBrowser());
}

void BrowserCommandMenus::SpeedButtonScrollBottomClick()
{
    ScrollToBottom(m_activeBrowser());
}

void BrowserCommandMenus::Zoom1Click()
{
    TWebbrowser *browser = m_activeBrowser();
    if (!HasHtmlDocument(browser))
        return;
    const int level = GetTextSize(browser) & 0x7F;
    for (QAction *item : textSizeItems()) {
        if (item->data().toInt() == level)
            item->setChecked(true);
    }
}

void BrowserCommandMenus::Smallest1Click(QAction *item)
{
    TWebbrowser *browser = m_activeBrowser();
    if (!HasHtmlDocument(browser))
        return;
    SetTextSize(browser, item->data().toInt());
    for (QAction *other : textSizeItems())
        other->setChecked(other == item);
}

void BrowserCommandMenus::stepTextSize(int step)
{
    TWebbrowser *browser = m_activeBrowser();
    if (!HasHtmlDocument(browser))
        return;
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
    TWebbrowser *browser = m_activeBrowser();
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
    TWebbrowser *browser = m_activeBrowser();
    if (!browser)
        return;
    m_items.DesignMode1->setChecked(!m_items.DesignMode1->isChecked());
    THtmlDocument *document = browser->Document();
    if (!document)
        return;
    if (document->designMode() == QLatin1String("On")) {
        document->setDesignMode(QStringLiteral("Off"));
        m_items.DesignMode1->setChecked(false);
    } else {
        document->setDesignMode(QStringLiteral("On"));
        m_items.DesignMode1->setChecked(true);
    }
}

void BrowserCommandMenus::Edit2Click()
{
    TWebbrowser *browser = m_activeBrowser();
    m_items.Copy1->setEnabled(IsEditCommandEnabled(browser, QStringLiteral("Copy")));
    m_items.Paste1->setEnabled(IsEditCommandEnabled(browser, QStringLiteral("Paste")));
    m_items.Cut1->setEnabled(IsEditCommandEnabled(browser, QStringLiteral("Cut")));
    MainMenus::EnableIfDocument(browser, m_items.SelectAll1);
    MainMenus::EnableIfDocument(browser, m_items.Search1);
}
