// Browser tabs: the first tab, new tabs, closing a tab, the tab strip's menu, the tab-change
// routine, the browser events of every tab and the event log.
#include "BrowserTabs.h"

#include "BrowserTab.h"
#include "InternalToolsWindow.h"
#include "QueueRules.h"
#include "StandardErrorBox.h"
#include "SubmitterContext.h"
#include "TWebbrowser.h"
#include "TextRules.h"
#include "UContainer.h"
#include "WBFuncs.h"

#include <QCursor>
#include <QFileDialog>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>

namespace {
const QString FreeTabCaption = QueueRules::freeTabCaption;
const QString BlankPage = QStringLiteral("about:blank");

// The "Open Local File" dialog's file types, as description and pattern pairs.
const QStringList LocalFileFilters = {
    QStringLiteral("HTML File (*.htm, *.html) (*.htm *.html)"),
    QStringLiteral("MS Word Document (*.doc) (*.doc)"),
    QStringLiteral("MS Excel (*.xls) (*.xls)"),
    QStringLiteral("MS Powerpoint (*.ppt) (*.ppt)"),
};

} // namespace

BrowserTabs::BrowserTabs(SubmitterContext &shared, QWidget *parent, QWidget *window,
                         EventHandlers eventHandlers)
    : QObject(window), m_shared(shared), m_window(window), m_eventHandlers(std::move(eventHandlers))
{
    PageControl = new QTabWidget(parent);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->setDocumentMode(true);
    createTabPopup();
    // The first tab and its browser are made by createFirstTab.
}

void BrowserTabs::createFirstTab()
{
    TabSheet1 = new BrowserTab(PageControl);
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    PageControl->addTab(TabSheet1, FreeTabCaption);
    m_activePage = TabSheet1;
    connect(PageControl, &QTabWidget::currentChanged, this,
            guarded([this](int index) { onCurrentPageChanged(index); }));
    WebBrowser1 = TabSheet1->createBrowser();
    m_shared.LastBrowser = WebBrowser1;
    resetBrowserFields(WebBrowser1);
    BrowserContainer = createBrowserContainer(WebBrowser1);
    connectBrowserEvents(WebBrowser1, true);
    connectTabStrip();
}

void BrowserTabs::destroyBrowsers()
{
    for (int i = PageControl->count() - 1; i >= 0; --i) {
        if (TWebbrowser *browser = browserOfPage(PageControl->widget(i)))
            destroyBrowser(browser);
    }
    WebBrowser1 = nullptr;
    m_shared.LastBrowser = nullptr;
}

void BrowserTabs::deleteBrowserContainer()
{
    delete BrowserContainer; // after every browser it hosted is gone
    BrowserContainer = nullptr;
}

void BrowserTabs::closeAllTabs()
{
    while (PageControl->count() > 1) {
        selectTabByCode(PageControl->count() - 1);
        CloseTab1Click();
    }
    selectTabByCode(0);
    CloseTab1Click(); // the first tab is only reset: about:blank, captioned "Browser"
}

void BrowserTabs::resetFirstTab()
{
    m_shared.LastBrowser = WebBrowser1;
    resetBrowserFields(WebBrowser1);
}

TWebbrowser *BrowserTabs::ActiveBrowser() const
{
    QWidget *page = PageControl->currentWidget();
    if (!page || page->children().isEmpty())
        return nullptr;
    if (TWebbrowser *browser = browserOfPage(page))
        return browser;
    return m_shared.LastBrowser;
}

TWebbrowser *BrowserTabs::browserOfTab(int index) const
{
    return browserOfPage(PageControl->widget(index));
}

QStringList BrowserTabs::tabCaptions() const
{
    QStringList captions;
    for (int i = 0; i < PageControl->count(); ++i)
        captions << PageControl->tabText(i);
    return captions;
}

int BrowserTabs::tabIndexOfCaption(const QString &caption) const
{
    for (int i = 0; i < PageControl->count(); ++i) {
        if (PageControl->tabText(i) == caption)
            return i;
    }
    return -1;
}

QString BrowserTabs::activeTabCaption() const
{
    return PageControl->tabText(PageControl->currentIndex());
}

void BrowserTabs::setActiveTabCaption(const QString &caption)
{
    PageControl->setTabText(PageControl->currentIndex(), caption);
}

QWidget *BrowserTabs::NewTab(const QString &url, const QString &caption, bool activate)
{
    auto *tab = new BrowserTab(PageControl);
    try {
        {
            const GuardLocker selecting(m_selectingByCode); // inserting may move the current index
            PageControl->insertTab(PageControl->currentIndex() + 1, tab, caption);
        }
        TWebbrowser *browser = tab->createBrowser(BrowserContainer);
        if (activate)
            selectTabByCode(PageControl->indexOf(tab));
        connectBrowserEvents(browser, false);
        browser->CanGoForward = false;
        browser->CanGoBack = false;
        if (!TextRules::isBlank(url))
            navigateBrowser(browser, url);
        return tab;
    } catch (const std::exception &) {
        // A tab that cannot be built is dropped without a word.
        {
            const GuardLocker selecting(m_selectingByCode);
            delete tab;
        }
        m_activePage = PageControl->currentWidget();
        return nullptr;
    }
}

void BrowserTabs::NewTabBlankClick()
{
    NewTab(BlankPage, FreeTabCaption, true);
}

void BrowserTabs::NewTabNoFocus(const QString &url, const QString &caption)
{
    if (!ActiveBrowser())
        return;
    QWidget *page = NewTab(url, caption, true);
    if (page)
        WaitUntilComplete(browserOfPage(page));
}

void BrowserTabs::Open1Click()
{
    QFileDialog OpenDialog1(m_window, QStringLiteral("Open"));
    OpenDialog1.setObjectName(QStringLiteral("OpenDialog1"));
    OpenDialog1.setOption(QFileDialog::DontUseNativeDialog);
    OpenDialog1.setFileMode(QFileDialog::ExistingFile);
    OpenDialog1.setNameFilters(LocalFileFilters);
    if (OpenDialog1.exec() != QDialog::Accepted || OpenDialog1.selectedFiles().isEmpty())
        return;
    const QString path = OpenDialog1.selectedFiles().constFirst();
    NewTab(path, QFileInfo(path).fileName(), true);
}

void BrowserTabs::CloseTab1Click()
{
    const int i = PageControl->currentIndex();
    if (i <= 0) {
        navigateBrowser(WebBrowser1, BlankPage);
        PageControl->setTabText(PageControl->currentIndex(), FreeTabCaption);
    } else if (TWebbrowser *browser = browserOfPage(PageControl->currentWidget())) {
        QWidget *page = PageControl->currentWidget();
        destroyBrowser(browser);
        m_shared.LastBrowser = nullptr;
        {
            const GuardLocker selecting(m_selectingByCode);
            delete page;
        }
        const int n = PageControl->count();
        selectTabByCode(i < n - 1 ? i : n - 1);
    }
    PageControlChange();
}

void BrowserTabs::selectTabByCode(int index)
{
    {
        const GuardLocker selecting(m_selectingByCode);
        PageControl->setCurrentIndex(index);
    }
    m_activePage = PageControl->currentWidget();
}

void BrowserTabs::onCurrentPageChanged(int)
{
    QWidget *left = m_activePage;
    m_activePage = PageControl->currentWidget();
    if (m_selectingByCode.isLocked())
        return;
    PageControlChanging(left ? PageControl->indexOf(left) : -1);
    PageControlChange();
}

void BrowserTabs::PageControlChanging(int leavingIndex)
{
    if (leavingIndex < 0)
        return;
    if (TWebbrowser *browser = browserOfPage(PageControl->widget(leavingIndex)))
        m_shared.LastBrowser = browser;
}

void BrowserTabs::PageControlChange()
{
    emit historyUnknown();
    auto *tab = dynamic_cast<BrowserTab *>(PageControl->currentWidget());
    TWebbrowser *browser = tab ? tab->browser() : nullptr;
    if (!browser)
        return;
    FocusDocument(browser);
    emit activeTabShown(browser, tab->caption(), tab->title(), tab->isFreeTab());
}

void BrowserTabs::resetBrowserFields(TWebbrowser *browser)
{
    browser->CanGoForward = false;
    browser->CanGoBack = false;
    browser->PageTitle.clear();
}

void BrowserTabs::createTabPopup()
{
    PCPopup = new QMenu(m_window);
    CloseTab1 = PCPopup->addAction(QStringLiteral("Close Tab"));
    CloseTab1->setObjectName(QStringLiteral("CloseTab1"));
    connect(CloseTab1, &QAction::triggered, this, guarded([this] { CloseTab1Click(); }));
}

void BrowserTabs::connectTabStrip()
{
    hookEvents(PageControl->tabBar(), this, [this](QEvent *event) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            PageControlMouseDown(mouse->button(), mouse->position().toPoint());
        }
        return false;
    });
}

void BrowserTabs::PageControlMouseDown(Qt::MouseButton button, const QPoint &pos)
{
    const int index = PageControl->tabBar()->tabAt(pos);
    if (index < 0 || button != Qt::RightButton)
        return;
    selectTabByCode(index);
    CloseTab1->setEnabled(index != 0);
    PCPopup->popup(QCursor::pos());
}

void BrowserTabs::connectBrowserEvents(TWebbrowser *browser, bool firstTab)
{
    TabBrowserEvents events = m_eventHandlers(browser, firstTab);
    events.newWindow = [this, browser](TWebbrowser **target, bool *cancel) {
        WebBrowser1NewWindow2(browser, target, cancel);
    };
    connectTabBrowserEvents(browser, this, events);
}

void BrowserTabs::WebBrowser1NewWindow2(TWebbrowser *sender, TWebbrowser **ppDisp, bool *cancel)
{
    LogEvent(QStringLiteral("OnNewWindow"));
    // Pop-ups a page opens while it is still loading get no window.
    if (sender->ReadyState() != READYSTATE_COMPLETE) {
        *cancel = true;
        return;
    }
    QWidget *page = NewTab(QString(), FreeTabCaption, true);
    TWebbrowser *target = page ? browserOfPage(page) : nullptr;
    if (!target) {
        *cancel = true;
        return;
    }
    // A tab without an address is complete at once; the requested page loads into it once
    // this handler returned, so there is nothing to wait for here.
    WaitUntilComplete(target);
    *ppDisp = target;
}

void BrowserTabs::LogEvent(const QString &text)
{
    TspecialForm *tools = m_shared.specialForm;
    if (!tools || !tools->isVisible())
        return;
    tools->lvEventLog->addItem(text);
    tools->lvEventLog->setCurrentRow(tools->lvEventLog->count() - 1);
}

void BrowserTabs::clearEventLog()
{
    if (m_shared.specialForm)
        m_shared.specialForm->lvEventLog->clear();
}
