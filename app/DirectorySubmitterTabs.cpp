// Browser tabs: the first tab, new tabs, closing a tab, the tab-change routine and what the
// window does on each event of a tab's browser.
#include "DirectorySubmitter.h"

#include "ProgramStrings.h"
#include "TStatusBar.h"
#include "TWebbrowser.h"
#include "TabBrowserAccess.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QTabWidget>
#include <QToolButton>

namespace {
const QString FreeTabCaption = QStringLiteral("Browser");
const QString BlankPage = QStringLiteral("about:blank");
} // namespace

TWebbrowser *TDirectorySubmitter::createFirstTab()
{
    TabSheet1 = new QWidget(PageControl);
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    PageControl->addTab(TabSheet1, FreeTabCaption);
    m_activePage = TabSheet1;
    connect(PageControl, &QTabWidget::currentChanged, this,
            [this](int index) { onCurrentPageChanged(index); });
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

QWidget *TDirectorySubmitter::NewTab(const QString &url, const QString &caption, bool activate)
{
    auto *page = new QWidget(PageControl);
    try {
        PageControl->insertTab(PageControl->currentIndex() + 1, page, caption);
        TWebbrowser *browser = createTabBrowser(page);
        rebindBrowserContainer(BrowserContainer, browser);
        if (activate)
            selectPageByCode(PageControl->indexOf(page));
        connectBrowserEvents(browser, false);
        browser->CanGoForward = false;
        browser->CanGoBack = false;
        if (!url.trimmed().isEmpty())
            navigateBrowser(browser, url);
        return page;
    } catch (...) {
        // A tab that cannot be built is dropped without a word.
        m_selectingByCode = true;
        delete page;
        m_selectingByCode = false;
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
    ToolbtnBack->setEnabled(browser->CanGoBack);
    ToolBtnForward->setEnabled(browser->CanGoForward);
    edURL->setText(browserLocationURL(browser));
    setWindowTitle(QStringLiteral("Quorvane - ") + browser->PageTitle);
    // Locating the tab's directory record and the "Submit Page" state come with the queue.
    setDirectoryButtonsEnabled(PageControl->tabText(PageControl->currentIndex()) != FreeTabCaption);
}

void TDirectorySubmitter::setDirectoryButtonsEnabled(bool enabled)
{
    for (QToolButton *button :
         {ToolBtnHome, ToolButton14, ToolButton2, ToolButton7, ToolBtnFavorites})
        button->setEnabled(enabled);
}

void TDirectorySubmitter::resetBrowserFields(TWebbrowser *browser)
{
    browser->CanGoForward = false;
    browser->CanGoBack = false;
    browser->PageTitle.clear();
}

void TDirectorySubmitter::connectBrowserEvents(TWebbrowser *browser, bool firstTab)
{
    TabBrowserEvents events;
    events.progressChange = [this, browser](int progress, int maximum) {
        WebBrowser1ProgressChange(browser, progress, maximum);
    };
    events.statusTextChange = [this, browser](const QString &text) {
        WebBrowser1StatusTextChange(browser, text);
    };
    events.titleChange = [this, browser](const QString &text) {
        WebBrowser1TitleChange(browser, text);
    };
    events.commandStateChange = [this, browser](int command, bool enabled) {
        WebBrowser1CommandStateChange(browser, command, enabled);
    };
    events.downloadComplete = [this, browser] { WebBrowser1DownloadComplete(browser); };
    events.documentComplete = [this, browser](const QString &address) {
        WebBrowser1DocumentComplete(browser, address);
    };
    if (firstTab) {
        events.beforeNavigate = [this](const QString &) { ToolBtnStop->setEnabled(true); };
        events.navigateComplete = [this, browser](const QString &) {
            edURL->setText(browserLocationURL(browser));
            ProgressBar1->setValue(0);
            ProgressBar1->hide();
            PageControlChange();
        };
    }
    connectTabBrowserEvents(browser, this, events);
}

void TDirectorySubmitter::WebBrowser1TitleChange(TWebbrowser *sender, const QString &text)
{
    setWindowTitle(QStringLiteral("Quorvane - ") + text);
    sender->PageTitle = text;
}

void TDirectorySubmitter::WebBrowser1ProgressChange(TWebbrowser *, int progress, int maximum)
{
    if (maximum <= 0)
        return; // a report that gives no percentage changes nothing
    const qint64 percent = qint64(progress) * 100 / maximum;
    if (percent < 0 || percent > 100)
        return;
    ProgressBar1->setValue(int(percent));
    ProgressBar1->show();
    StatusBar1->setPanelText(0, QString::number(percent) + QStringLiteral(" % loaded..."));
}

void TDirectorySubmitter::WebBrowser1StatusTextChange(TWebbrowser *sender, const QString &text)
{
    TWebbrowser *active = ActiveBrowser();
    if (active && active == sender)
        StatusBar1->setPanelText(1, text);
}

void TDirectorySubmitter::WebBrowser1CommandStateChange(TWebbrowser *sender, int command,
                                                        bool enabled)
{
    if (command == 1) {
        sender->CanGoForward = enabled;
        ToolBtnForward->setEnabled(enabled);
    } else if (command == 2) {
        sender->CanGoBack = enabled;
        ToolbtnBack->setEnabled(enabled);
    }
}

void TDirectorySubmitter::WebBrowser1DownloadComplete(TWebbrowser *)
{
    StatusBar1->update(); // redraws the security zone panels
    ToolBtnStop->setEnabled(false);
    PageControlChange();
}

void TDirectorySubmitter::WebBrowser1DocumentComplete(TWebbrowser *, const QString &)
{
    ProgressBar1->setValue(0);
    ProgressBar1->hide();
    StatusBar1->setPanelText(0, QString());
    ToolBtnStop->setEnabled(false);
}
