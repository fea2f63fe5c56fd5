#include "NavigationBar.h"

#include "BrowserTab.h"
#include "BrowserTabs.h"
#include "DirectoryDatabase.h"
#include "MainActions.h"
#include "ProgramState.h"
#include "QuorvaneError.h"
#include "RecordTable.h"
#include "StandardErrorBox.h"
#include "TWebbrowser.h"
#include "TabBrowserAccess.h"
#include "TextRules.h"
#include "WBFuncs.h"

#include <QAction>
#include <QHBoxLayout>
#include <QToolBar>

#include <optional>

namespace {
// Whether the directory `key` has a submission page of its own; nothing when the table cannot
// tell (no such directory, or a table without those columns).
std::optional<bool> hasOwnSubmitPage(RecordTable &directories, const QString &key)
{
    try {
        if (key.isEmpty() || !DirectoryDatabase::findByAddress(directories, key))
            return std::nullopt;
        const QString submitLink = directories.fieldByName(QStringLiteral("SubmitLink")).asString();
        return !TextRules::isBlank(submitLink) && submitLink != key;
    } catch (const QuorvaneError &) {
        return std::nullopt;
    }
}
} // namespace

NavigationBar::NavigationBar(ProgramState &state, MainActions &actions, BrowserTabs &tabs,
                             QWidget *parent)
    : QObject(parent), m_state(state), m_actions(actions), m_tabs(tabs)
{
    m_panel = new QWidget(parent);
    m_panel->setObjectName(QStringLiteral("Panel12"));
    auto *row = new QHBoxLayout(m_panel);
    row->setContentsMargins(0, 0, 0, 0);
    m_toolBar = new QToolBar(QStringLiteral("ToolBar1"), m_panel);
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_toolBar->setIconSize(QSize(16, 16));
    row->addWidget(m_toolBar);
    row->addStretch(1);

    for (const char *name : {"ToolbtnBack", "ToolBtnForward", "ToolBtnStop"})
        actions.addLargeButton(m_toolBar, QString::fromLatin1(name));
    m_toolBar->addSeparator();
    for (const char *name : {"ToolBtnRefresh", "ToolBtnHome", "DirSubmitBtn"})
        actions.addLargeButton(m_toolBar, QString::fromLatin1(name));
    m_toolBar->addSeparator();
    actions.addLargeButton(m_toolBar, QStringLiteral("ToolButton14")); // the tabs close it
    m_toolBar->addSeparator();
    // "Bad Site", "Listed" and "Submitted" follow: the outcome bar adds them.

    m_actions.connectCommand("ToolbtnBack", this, &NavigationBar::ToolbtnBackClick);
    m_actions.connectCommand("ToolBtnForward", this, &NavigationBar::ToolBtnForwardClick);
    m_actions.connectCommand("ToolBtnStop", this, &NavigationBar::ToolBtnStopClick);
    m_actions.connectCommand("ToolBtnRefresh", this, &NavigationBar::ToolBtnRefreshClick);
    m_actions.connectCommand("ToolBtnHome", this, &NavigationBar::ToolBtnHomeClick);
    m_actions.connectCommand("DirSubmitBtn", this, &NavigationBar::DirectorySubmitPage);
    connect(&tabs, &BrowserTabs::currentTabChanged, this,
            guarded([this](BrowserTab *tab) { showTab(tab); }));
}

void NavigationBar::setEnabled(const char *name, bool enabled)
{
    m_actions.action(QString::fromLatin1(name))->setEnabled(enabled);
}

void NavigationBar::showTab(BrowserTab *tab)
{
    // No tab's history is known until the active tab tells its own.
    setEnabled("ToolbtnBack", false);
    setEnabled("ToolBtnForward", false);
    TWebbrowser *browser = tab ? tab->browser() : nullptr;
    if (!browser) {
        m_active.drop();
        return;
    }
    setEnabled("ToolbtnBack", browser->CanGoBack);
    setEnabled("ToolBtnForward", browser->CanGoForward);
    // A table that cannot tell leaves "Submit Page" as it was.
    if (const std::optional<bool> own =
            hasOwnSubmitPage(m_state.directories(), tab->directoryKey()))
        setEnabled("DirSubmitBtn", *own);
    for (const char *name : {"ToolBtnHome", "ToolButton14"})
        setEnabled(name, !tab->isFreeTab());
    follow(browser);
}

void NavigationBar::follow(TWebbrowser *browser)
{
    if (m_active.follows(browser))
        return;
    m_active.follow(browser);
    m_active.add(connect(browser, &TWebbrowser::CommandStateChange, this,
                         guarded([this](int command, bool enabled) {
                             if (command == CSC_NAVIGATEFORWARD)
                                 setEnabled("ToolBtnForward", enabled);
                             else if (command == CSC_NAVIGATEBACK)
                                 setEnabled("ToolbtnBack", enabled);
                         })));
    m_active.add(connect(browser, &TWebbrowser::BeforeNavigate2, this,
                         guarded([this] { setEnabled("ToolBtnStop", true); })));
    m_active.add(connect(browser, &TWebbrowser::DownloadComplete, this,
                         guarded([this] { setEnabled("ToolBtnStop", false); })));
    m_active.add(connect(browser, &TWebbrowser::DocumentComplete, this,
                         guarded([this] { setEnabled("ToolBtnStop", false); })));
}

void NavigationBar::ToolbtnBackClick()
{
    BrowserGoBack(m_tabs.ActiveBrowser());
}

void NavigationBar::ToolBtnForwardClick()
{
    BrowserGoForward(m_tabs.ActiveBrowser());
}

void NavigationBar::ToolBtnStopClick()
{
    BrowserStop(m_tabs.ActiveBrowser());
}

void NavigationBar::ToolBtnRefreshClick()
{
    BrowserRefresh(m_tabs.ActiveBrowser());
    setEnabled("ToolBtnStop", true);
}

void NavigationBar::ToolBtnHomeClick()
{
    BrowserTab *tab = m_tabs.currentTab();
    if (tab && !tab->isFreeTab())
        navigateBrowser(m_tabs.ActiveBrowser(), tab->directoryKey());
}

void NavigationBar::DirectorySubmitPage()
{
    BrowserTab *tab = m_tabs.currentTab();
    if (!tab || tab->isFreeTab())
        return;
    RecordTable &directories = m_state.directories();
    try {
        if (!DirectoryDatabase::findByAddress(directories, tab->directoryKey()))
            return; // the directory is no longer in the table: nothing to go to
        navigateBrowser(m_tabs.ActiveBrowser(),
                        directories.fieldByName(QStringLiteral("SubmitLink")).asString());
    } catch (const QuorvaneError &) {
        // No directory record to go by: the button does nothing.
    }
}
