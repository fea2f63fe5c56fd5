// Browser tabs: the first tab, new tabs, closing a tab, the tab strip's menu, the tab-change
// routine, what every tab's browser keeps for its tab and the event log's lines.
#include "BrowserTabs.h"

#include "BrowserTab.h"
#include "DirectoryDatabaseUpdates.h"
#include "MainActions.h"
#include "ProgramState.h"
#include "StandardErrorBox.h"
#include "TWebbrowser.h"
#include "TabBrowserAccess.h"
#include "TextRules.h"
#include "UContainer.h"
#include "WBFuncs.h"

#include <QAction>
#include <QCursor>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>

namespace {
const QString BlankPage = QStringLiteral("about:blank");

// The "Open Local File" dialog's file types, as description and pattern pairs.
const QStringList LocalFileFilters = {
    QStringLiteral("HTML File (*.htm, *.html) (*.htm *.html)"),
    QStringLiteral("MS Word Document (*.doc) (*.doc)"),
    QStringLiteral("MS Excel (*.xls) (*.xls)"),
    QStringLiteral("MS Powerpoint (*.ppt) (*.ppt)"),
};

} // namespace

// Builds only the empty strip and its menu. createFirstTab must run before other tabs are opened,
// since it makes the first browser and the container that NewTab binds later browsers to.
BrowserTabs::BrowserTabs(ProgramState &state, MainActions &actions, QWidget *parent,
                         QWidget *window)
    : QObject(window), m_state(state), m_actions(actions), m_window(window)
{
    m_strip = new QTabWidget(parent);
    m_strip->setObjectName(QStringLiteral("PageControl"));
    m_strip->setDocumentMode(true);
    createTabMenu();
    // The first tab and its browser are made by createFirstTab.
}

void BrowserTabs::createFirstTab()
{
    m_firstTab = new BrowserTab(m_strip);
    m_firstTab->setObjectName(QStringLiteral("TabSheet1"));
    m_strip->addTab(m_firstTab, BrowserTab::freeTabCaption());
    // Set by hand because the strip's signal is connected only below: adding the first page runs
    // no tab-change routine, yet the first switch must know which page is left.
    m_activePage = m_firstTab;
    connect(m_strip, &QTabWidget::currentChanged, this,
            guarded([this](int index) { onCurrentPageChanged(index); }));
    m_firstBrowser = m_firstTab->createBrowser();
    m_lastBrowser = m_firstBrowser;
    resetBrowserFields(m_firstBrowser);
    // Must be set before a page can ask for a new window, because WebBrowser1NewWindow2 goes
    // through NewTab, which hands this container to the new browser.
    m_container = createBrowserContainer(m_firstBrowser);
    connectBrowser(m_firstBrowser, true);
    connectTabStrip();
}

// Destroys the browsers but leaves their pages in the strip. The remembered pointers are cleared
// so that ActiveBrowser's fallback yields none instead of a destroyed browser.
// deleteBrowserContainer may run only after this.
void BrowserTabs::destroyBrowsers()
{
    for (int i = m_strip->count() - 1; i >= 0; --i) {
        if (TWebbrowser *browser = browserOfPage(m_strip->widget(i)))
            destroyBrowser(browser);
    }
    m_firstBrowser = nullptr;
    m_lastBrowser = nullptr;
}

void BrowserTabs::deleteBrowserContainer()
{
    delete m_container; // after every browser it hosted is gone
    m_container = nullptr;
}

// Works from the right end and selects each tab first, because CloseTab1Click acts on the current
// one. With three tabs it closes index 2, then 1, then resets index 0.
void BrowserTabs::closeAllTabs()
{
    while (m_strip->count() > 1) {
        selectTabByCode(m_strip->count() - 1);
        CloseTab1Click();
    }
    selectTabByCode(0);
    CloseTab1Click(); // the first tab is only reset: about:blank, captioned "Browser"
}

void BrowserTabs::resetFirstTab()
{
    m_lastBrowser = m_firstBrowser;
    resetBrowserFields(m_firstBrowser);
}

BrowserTab *BrowserTabs::currentTab() const
{
    return dynamic_cast<BrowserTab *>(m_strip->currentWidget());
}

BrowserTab *BrowserTabs::tabAt(int index) const
{
    return dynamic_cast<BrowserTab *>(m_strip->widget(index));
}

int BrowserTabs::count() const
{
    return m_strip->count();
}

// Returns the browser inside the current page. A page that has children but no browser yields the
// last remembered browser, which may be null or belong to another tab. isActive asks the current
// tab itself and so does not take this fallback.
TWebbrowser *BrowserTabs::ActiveBrowser() const
{
    QWidget *page = m_strip->currentWidget();
    if (!page || page->children().isEmpty())
        return nullptr;
    if (TWebbrowser *browser = browserOfPage(page))
        return browser;
    return m_lastBrowser;
}

TWebbrowser *BrowserTabs::lastBrowser() const
{
    return m_lastBrowser;
}

TWebbrowser *BrowserTabs::browserOfTab(int index) const
{
    return browserOfPage(m_strip->widget(index));
}

bool BrowserTabs::isActive(TWebbrowser *browser) const
{
    BrowserTab *tab = currentTab();
    return browser && tab && tab->browser() == browser;
}

QStringList BrowserTabs::tabCaptions() const
{
    QStringList captions;
    for (int i = 0; i < m_strip->count(); ++i)
        captions << m_strip->tabText(i);
    return captions;
}

int BrowserTabs::tabIndexOfDirectory(const QString &key) const
{
    // Free tabs have an empty key, so an empty search key would match the first of them. If
    // several tabs share a directory, the leftmost is returned.
    if (key.isEmpty())
        return -1;
    for (int i = 0; i < m_strip->count(); ++i) {
        BrowserTab *tab = tabAt(i);
        if (tab && tab->directoryKey() == key)
            return i;
    }
    return -1;
}

QStringList BrowserTabs::openDirectories() const
{
    QStringList keys;
    for (int i = 0; i < m_strip->count(); ++i) {
        BrowserTab *tab = tabAt(i);
        if (tab && !tab->isFreeTab())
            keys << tab->directoryKey();
    }
    return keys;
}

// A tab tied to a directory keeps its key wherever it navigates, while a free tab's answer follows
// the address it shows at the time of the call.
QString BrowserTabs::activeDirectory() const
{
    BrowserTab *tab = currentTab();
    if (!tab)
        return QString();
    if (!tab->isFreeTab())
        return tab->directoryKey();
    // A free tab's page belongs to the directory whose address it shows, if any.
    TWebbrowser *browser = tab->browser();
    if (!browser)
        return QString();
    return DirectoryDatabase::directoryOfPage(m_state.directories(), browser->LocationURL());
}

void BrowserTabs::setActiveDirectory(const QString &key)
{
    if (BrowserTab *tab = currentTab())
        tab->setDirectoryKey(key);
    emit tabsChanged();
}

// Inserts a tab to the right of the current one and returns it, or null when building it failed,
// so callers must test the result. The caption doubles as the directory key: setDirectoryKey makes
// "Browser" a free tab and stores other text as the key. A blank url starts no navigation.
BrowserTab *BrowserTabs::NewTab(const QString &url, const QString &caption, bool activate)
{
    auto *tab = new BrowserTab(m_strip);
    try {
        {
            const GuardLocker selecting(m_selectingByCode); // inserting may move the current index
            m_strip->insertTab(m_strip->currentIndex() + 1, tab, caption);
        }
        tab->setDirectoryKey(caption);
        TWebbrowser *browser = tab->createBrowser(m_container);
        if (activate)
            selectTabByCode(m_strip->indexOf(tab));
        // Connected before the navigation below, so that the first events of the load are already
        // heard.
        connectBrowser(browser, false);
        browser->CanGoForward = false;
        browser->CanGoBack = false;
        if (!TextRules::isBlank(url))
            navigateBrowser(browser, url);
        emit tabsChanged();
        return tab;
    } catch (const std::exception &) {
        // A tab that cannot be built is dropped without a word.
        {
            // Deleting the tab takes it out of the strip and may move the current index. The lock
            // keeps that from running the tab-change routine, and m_activePage is then read
            // afresh.
            const GuardLocker selecting(m_selectingByCode);
            delete tab;
        }
        m_activePage = m_strip->currentWidget();
        return nullptr;
    }
}

void BrowserTabs::NewTabBlankClick()
{
    NewTab(BlankPage, BrowserTab::freeTabCaption(), true);
}

// Opens the tab as the current one and waits for its page to complete. Without an active browser
// nothing is opened.
void BrowserTabs::NewTabNoFocus(const QString &url, const QString &caption)
{
    m_state.commands().run(QStringLiteral("New Tab"), [&] {
        if (!ActiveBrowser())
            return;
        if (BrowserTab *tab = NewTab(url, caption, true))
            WaitUntilComplete(tab->browser());
    });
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

// Index 0 is never removed, only sent to about:blank and freed of its directory. A later tab loses
// its browser, then its page, and a neighbour is selected. The switches on the way are silent, so
// PageControlChange is called at the end.
void BrowserTabs::CloseTab1Click()
{
    const int i = m_strip->currentIndex();
    if (i <= 0) {
        navigateBrowser(m_firstBrowser, BlankPage);
        if (BrowserTab *tab = currentTab())
            tab->setDirectoryKey(QString());
    } else if (TWebbrowser *browser = browserOfPage(m_strip->currentWidget())) {
        QWidget *page = m_strip->currentWidget();
        destroyBrowser(browser);
        // Cleared so that ActiveBrowser cannot fall back on the browser just destroyed.
        m_lastBrowser = nullptr;
        {
            const GuardLocker selecting(m_selectingByCode);
            delete page;
        }
        const int n = m_strip->count();
        // Selects the tab that moved into the closed one's place, or else the new last tab.
        // Closing index 1 of four leaves n = 3 and selects 1; closing index 3 selects 2.
        selectTabByCode(i < n - 1 ? i : n - 1);
    }
    emit tabsChanged();
    PageControlChange();
}

// Switches without PageControlChanging and PageControlChange, because the lock makes
// onCurrentPageChanged return early. A caller that wants the page focused and currentTabChanged
// sent must call PageControlChange itself.
void BrowserTabs::selectTabByCode(int index)
{
    {
        const GuardLocker selecting(m_selectingByCode);
        m_strip->setCurrentIndex(index);
    }
    m_activePage = m_strip->currentWidget();
}

void BrowserTabs::onCurrentPageChanged(int)
{
    // The strip reports only the new index, so the page being left comes from m_activePage. It is
    // updated even while locked; otherwise the user's next switch would name the wrong page as the
    // one left.
    QWidget *left = m_activePage;
    m_activePage = m_strip->currentWidget();
    if (m_selectingByCode.isLocked())
        return;
    PageControlChanging(left ? m_strip->indexOf(left) : -1);
    PageControlChange();
}

void BrowserTabs::PageControlChanging(int leavingIndex)
{
    if (leavingIndex < 0)
        return;
    if (TWebbrowser *browser = browserOfPage(m_strip->widget(leavingIndex)))
        m_lastBrowser = browser;
}

// Also runs after loads and navigations of the tab already shown, so receivers of
// currentTabChanged must accept repeats, and a null tab when there is no current one.
void BrowserTabs::PageControlChange()
{
    BrowserTab *tab = currentTab();
    if (TWebbrowser *browser = tab ? tab->browser() : nullptr)
        FocusDocument(browser);
    emit currentTabChanged(tab);
}

void BrowserTabs::resetBrowserFields(TWebbrowser *browser)
{
    browser->CanGoForward = false;
    browser->CanGoBack = false;
    browser->PageTitle.clear();
}

void BrowserTabs::createTabMenu()
{
    m_tabMenu = new QMenu(m_window);
    m_tabMenu->setObjectName(QStringLiteral("PCPopup"));
    QAction *closeTab = m_actions.action(QStringLiteral("CloseTab1"));
    m_tabMenu->addAction(closeTab);
    connect(closeTab, &QAction::triggered, this, guarded([this] { CloseTab1Click(); }));
    m_actions.connectCommand("ToolButton14", this, &BrowserTabs::CloseTab1Click);
    m_actions.connectCommand("CloseCurrentTab1", this, &BrowserTabs::CloseTab1Click);
    m_actions.connectCommand("NewTabBlank", this, &BrowserTabs::NewTabBlankClick);
    m_actions.connectCommand("Open1", this, &BrowserTabs::Open1Click);
}

void BrowserTabs::connectTabStrip()
{
    hookEvents(m_strip->tabBar(), this, [this](QEvent *event) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            PageControlMouseDown(mouse->button(), mouse->position().toPoint());
        }
        return false;
    });
}

// Only a right click on a tab counts. The tab is selected first because the menu's command closes
// the current tab, and the command is disabled for index 0, which cannot be removed.
void BrowserTabs::PageControlMouseDown(Qt::MouseButton button, const QPoint &pos)
{
    const int index = m_strip->tabBar()->tabAt(pos);
    if (index < 0 || button != Qt::RightButton)
        return;
    selectTabByCode(index);
    m_actions.action(QStringLiteral("CloseTab1"))->setEnabled(index != 0);
    m_tabMenu->popup(QCursor::pos());
}

void BrowserTabs::connectBrowser(TWebbrowser *browser, bool firstTab)
{
    // What a browser keeps for its own tab, whether the tab is active or not.
    connect(browser, &TWebbrowser::TitleChange, this, guarded([this, browser](const QString &text) {
                // Stored before the signal goes out, so a receiver that asks the tab for its title
                // gets the new one.
                browser->PageTitle = text;
                emit titleChanged(text);
            }));
    connect(browser, &TWebbrowser::CommandStateChange, this,
            guarded([browser](int command, bool enabled) {
                if (command == CSC_NAVIGATEFORWARD)
                    browser->CanGoForward = enabled;
                else if (command == CSC_NAVIGATEBACK)
                    browser->CanGoBack = enabled;
            }));
    // The handler has to return a browser, so the result is declared outside the guarded call and
    // stays null unless that call completes.
    browser->setNewWindowHandler([this, browser] {
        TWebbrowser *target = nullptr;
        runGuarded([&] { target = WebBrowser1NewWindow2(browser); });
        return target;
    });
    // The event log hears every tab; the first tab also tells its navigations.
    connect(browser, &TWebbrowser::DownloadBegin, this,
            guarded([this] { LogEvent(QStringLiteral("OnDownloadBegin")); }));
    connect(browser, &TWebbrowser::DocumentComplete, this, guarded([this](const QString &address) {
                LogEvent(QStringLiteral("OnDocumentComplete ") + address);
            }));
    if (firstTab) {
        connect(browser, &TWebbrowser::BeforeNavigate2, this,
                guarded([this](const QString &address) {
                    clearEventLog();
                    LogEvent(QStringLiteral("OnBeforeNavigate2 ") + address);
                }));
        connect(browser, &TWebbrowser::NavigateComplete2, this,
                guarded([this](const QString &address) {
                    LogEvent(QStringLiteral("OnNavigateComplete2 ") + address);
                }));
    }
    // A completed load or navigation of the active tab shows the tab again; a tab in the
    // background changes nothing of the window.
    connect(browser, &TWebbrowser::DownloadComplete, this, guarded([this, browser] {
                // Sent for background tabs as well, hence the browser as argument.
                emit pageLoaded(browser);
                if (isActive(browser))
                    PageControlChange();
            }));
    connect(browser, &TWebbrowser::NavigateComplete2, this, guarded([this, browser] {
                if (isActive(browser))
                    PageControlChange();
            }));
}

// Gives the page that asked for a window a new free tab to load into and makes that tab current.
// Null means that no tab was opened for it.
TWebbrowser *BrowserTabs::WebBrowser1NewWindow2(TWebbrowser *sender)
{
    LogEvent(QStringLiteral("OnNewWindow"));
    // Pop-ups a page opens while it is still loading get no window.
    if (sender->ReadyState() != READYSTATE_COMPLETE)
        return nullptr;
    BrowserTab *tab = NewTab(QString(), BrowserTab::freeTabCaption(), true);
    TWebbrowser *target = tab ? tab->browser() : nullptr;
    if (!target)
        return nullptr;
    // A tab without an address is complete at once; the requested page loads into it once
    // this handler returned, so there is nothing to wait for here.
    WaitUntilComplete(target);
    return target;
}

void BrowserTabs::LogEvent(const QString &text)
{
    emit eventLogged(text);
}

void BrowserTabs::clearEventLog()
{
    emit eventLogCleared();
}
