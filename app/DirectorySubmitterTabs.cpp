// Browser tabs: the first tab, new tabs, closing a tab, the tab strip's menu and the tab-change
// routine. A tab's caption ties it to a directory: "Browser" is a free tab.
#include "DirectorySubmitter.h"
#include "QuorvaneError.h"

#include "DirectoryDatabase.h"
#include "OutcomeBar.h"
#include "QueuePanel.h"
#include "StandardErrorBox.h"
#include "TWebbrowser.h"
#include "TabBrowserAccess.h"
#include "WBFuncs.h"

#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace {
const QString FreeTabCaption = QStringLiteral("Browser");
const QString BlankPage = QStringLiteral("about:blank");

// Blank means nothing but characters with codes 0 to 32.
bool isBlank(const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() > 32)
            return false;
    }
    return true;
}
} // namespace

TWebbrowser *TDirectorySubmitter::createFirstTab()
{
    TabSheet1 = new QWidget(PageControl);
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    PageControl->addTab(TabSheet1, FreeTabCaption);
    m_activePage = TabSheet1;
    connect(PageControl, &QTabWidget::currentChanged, this,
            guarded([this](int index) { onCurrentPageChanged(index); }));
    return createTabBrowser(TabSheet1);
}

TWebbrowser *TDirectorySubmitter::ActiveBrowser() const
{
    QWidget *page = PageControl->currentWidget();
    if (!page || page->children().isEmpty())
        return nullptr;
    if (TWebbrowser *browser = browserOfPage(page))
        return browser;
    return LastBrowser;
}

TWebbrowser *TDirectorySubmitter::browserOfTab(int index) const
{
    return browserOfPage(PageControl->widget(index));
}

QStringList TDirectorySubmitter::tabCaptions() const
{
    QStringList captions;
    for (int i = 0; i < PageControl->count(); ++i)
        captions << PageControl->tabText(i);
    return captions;
}

int TDirectorySubmitter::tabIndexOfCaption(const QString &caption) const
{
    for (int i = 0; i < PageControl->count(); ++i) {
        if (PageControl->tabText(i) == caption)
            return i;
    }
    return -1;
}

QWidget *TDirectorySubmitter::NewTab(const QString &url, const QString &caption, bool activate)
{
    auto *page = new QWidget(PageControl);
    try {
        m_selectingByCode = true; // inserting may move the current index
        PageControl->insertTab(PageControl->currentIndex() + 1, page, caption);
        m_selectingByCode = false;
        TWebbrowser *browser = createTabBrowser(page, BrowserContainer);
        if (activate)
            selectPageByCode(PageControl->indexOf(page));
        connectBrowserEvents(browser, false);
        browser->CanGoForward = false;
        browser->CanGoBack = false;
        if (!isBlank(url))
            navigateBrowser(browser, url);
        return page;
    } catch (const std::exception &) {
        // A tab that cannot be built is dropped without a word.
        m_selectingByCode = true;
        delete page;
        m_selectingByCode = false;
        m_activePage = PageControl->currentWidget();
        return nullptr;
    }
}

void TDirectorySubmitter::NewTabBlankClick()
{
    NewTab(BlankPage, FreeTabCaption, true);
}

void TDirectorySubmitter::CloseTab1Click()
{
    const int i = PageControl->currentIndex();
    if (i <= 0) {
        navigateBrowser(WebBrowser1, BlankPage);
        PageControl->setTabText(PageControl->currentIndex(), FreeTabCaption);
    } else if (TWebbrowser *browser = browserOfPage(PageControl->currentWidget())) {
        QWidget *page = PageControl->currentWidget();
        destroyBrowser(browser);
        LastBrowser = nullptr;
        m_selectingByCode = true;
        delete page;
        m_selectingByCode = false;
        const int n = PageControl->count();
        selectPageByCode(i < n - 1 ? i : n - 1);
    }
    PageControlChange();
}

void TDirectorySubmitter::selectPageByCode(int index)
{
    m_selectingByCode = true;
    PageControl->setCurrentIndex(index);
    m_selectingByCode = false;
    m_activePage = PageControl->currentWidget();
}

void TDirectorySubmitter::selectTabByCode(int index)
{
    selectPageByCode(index);
}

void TDirectorySubmitter::onCurrentPageChanged(int)
{
    QWidget *left = m_activePage;
    m_activePage = PageControl->currentWidget();
    if (m_selectingByCode)
        return;
    PageControlChanging(left ? PageControl->indexOf(left) : -1);
    PageControlChange();
}

void TDirectorySubmitter::PageControlChanging(int leavingIndex)
{
    if (leavingIndex < 0)
        return;
    if (TWebbrowser *browser = browserOfPage(PageControl->widget(leavingIndex)))
        LastBrowser = browser;
}

void TDirectorySubmitter::PageControlChange()
{
    ToolbtnBack->setEnabled(false);
    ToolBtnForward->setEnabled(false);
    QWidget *page = PageControl->currentWidget();
    TWebbrowser *browser = page ? browserOfPage(page) : nullptr;
    if (!browser)
        return;
    FocusDocument(browser);
    ToolbtnBack->setEnabled(browser->CanGoBack);
    ToolBtnForward->setEnabled(browser->CanGoForward);
    edURL->setText(browserLocationURL(browser));
    setWindowTitle(QStringLiteral("Quorvane - ") + browser->PageTitle);
    const QString caption = PageControl->tabText(PageControl->currentIndex());
    // A table that cannot tell leaves "Submit Page" as it was.
    if (const std::optional<bool> ownSubmitPage = m_queue->locateDirectoryOfTab(caption))
        DirSubmitBtn->setEnabled(*ownSubmitPage);
    setDirectoryButtonsEnabled(caption != FreeTabCaption);
}

void TDirectorySubmitter::setDirectoryButtonsEnabled(bool enabled)
{
    for (QToolButton *button : {ToolBtnHome, ToolButton14})
        button->setEnabled(enabled);
    m_outcomes->setOutcomeButtonsEnabled(enabled);
}

void TDirectorySubmitter::resetBrowserFields(TWebbrowser *browser)
{
    browser->CanGoForward = false;
    browser->CanGoBack = false;
    browser->PageTitle.clear();
}

void TDirectorySubmitter::connectTabStrip()
{
    hookEvents(PageControl->tabBar(), this, [this](QEvent *event) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            PageControlMouseDown(mouse->button(), mouse->position().toPoint());
        }
        return false;
    });
}

void TDirectorySubmitter::createTabPopup()
{
    PCPopup = new QMenu(this);
    CloseTab1 = PCPopup->addAction(QStringLiteral("Close Tab"));
    CloseTab1->setObjectName(QStringLiteral("CloseTab1"));
    connect(CloseTab1, &QAction::triggered, this, guarded([this] { CloseTab1Click(); }));
}

void TDirectorySubmitter::PageControlMouseDown(Qt::MouseButton button, const QPoint &pos)
{
    const int index = PageControl->tabBar()->tabAt(pos);
    if (index < 0 || button != Qt::RightButton)
        return;
    selectPageByCode(index);
    CloseTab1->setEnabled(index != 0);
    PCPopup->popup(QCursor::pos());
}
