// Building the main window: creating its parts, laying them out, and the signals that tie the
// parts together.
#include "DirectorySubmitter.h"

#include "AutoFillBar.h"
#include "BrowserCommandMenus.h"
#include "BrowserTab.h"
#include "BrowserTabs.h"
#include "InternalToolsActions.h"
#include "MainActions.h"
#include "MainMenus.h"
#include "NavigationBar.h"
#include "OutcomeBar.h"
#include "ProgramState.h"
#include "QueuePanel.h"
#include "SetupMode.h"
#include "SetupModeEventFilter.h"
#include "SiteInfoPanel.h"
#include "StandardErrorBox.h"
#include "StatusPanels.h"
#include "TStatusBar.h"
#include "ToolsWindowLink.h"
#include "TopPanel.h"

#include <QGroupBox>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// Builds the window in three steps: createParts makes the parts, layOutWindow places their
// widgets, and connectParts joins their signals. Parts that work together are handed references to
// each other on creation, and the looser links are signals. The two later steps dereference the
// part pointers unchecked, so createParts has to run first. The width below is the side panel's
// minimum, its starting size in the splitter, and the width handed to the site info panel.
constexpr int SidePanelWidth = 167;
} // namespace

// The order follows the dependencies: parts are passed by reference to those created after them,
// so moving one up could dereference a pointer that is not set yet. The actions come first because
// many constructors take them, and the tabs follow the area they are given.
void TDirectorySubmitter::createParts()
{
    m_actions = new MainActions(this);

    m_browserArea = new QWidget(this);
    m_browserArea->setObjectName(QStringLiteral("Panel8"));
    m_tabs = new BrowserTabs(m_state, *m_actions, m_browserArea, this);
    m_topPanel = new TopPanel(m_state, *m_actions, *m_tabs, this);
    m_navigation = new NavigationBar(m_state, *m_actions, *m_tabs, this);
    // OutcomeBar is handed the navigation bar's tool bar, so m_navigation must exist by now.
    m_outcomes =
        new OutcomeBar(m_state, *m_actions, *m_tabs, *m_topPanel, m_navigation->toolBar(), this);
    m_status = new StatusPanels(m_state, *m_tabs, this);

    m_sidePanel = new QTabWidget(this);
    m_sidePanel->setObjectName(QStringLiteral("PageControl1"));
    m_sidePanel->setMinimumWidth(SidePanelWidth);
    m_sidePage = new QWidget(m_sidePanel);
    m_sidePage->setObjectName(QStringLiteral("TabSheet10"));
    m_sidePanel->addTab(m_sidePage, QStringLiteral("Submitter"));
    // Created before the queue and the auto-fill bar, which both take a reference to it.
    m_siteInfo = new SiteInfoPanel(m_state, m_sidePage);
    m_siteInfo->stretchWithSidePanel(m_sidePanel, SidePanelWidth);
    m_queue = new QueuePanel(m_state, *m_actions, *m_tabs, *m_siteInfo, m_sidePage);
    m_autoFill = new AutoFillBar(m_state, *m_actions, *m_tabs, *m_siteInfo, m_sidePage, this);

    m_menus = new MainMenus(*m_actions, *m_tabs, menuBar(), this);
    m_browserCommands = new BrowserCommandMenus(m_state, *m_actions, *m_tabs, this);
    m_toolsLink = new ToolsWindowLink(*m_tabs, this);
    m_setupMode = new SetupMode(m_state, *m_tabs, *m_toolsLink, m_topPanel->addressEdit(), this);
    m_eventFilter = new SetupModeEventFilter(*m_tabs, *m_setupMode, this);
    // Comes last, as it needs the tabs, the queue and the tools link.
    m_internalTools = new InternalToolsActions(m_state, *m_tabs, *m_queue, *m_toolsLink, this);
}

void TDirectorySubmitter::layOutWindow()
{
    auto *tabColumn = new QVBoxLayout(m_browserArea);
    tabColumn->setContentsMargins(0, 0, 0, 0);
    tabColumn->addWidget(m_tabs->strip());

    auto *sideColumn = new QVBoxLayout(m_sidePage);
    sideColumn->setContentsMargins(2, 2, 2, 2);
    sideColumn->addWidget(m_queue->toolBar());
    // The stretch factor of 1 gives the queue box the column's spare height.
    sideColumn->addWidget(m_queue->groupBox(), 1);
    sideColumn->addWidget(m_autoFill->toolBar());
    sideColumn->addWidget(m_siteInfo->groupBox());

    auto *central = new QWidget(this);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_topPanel->panel());
    column->addWidget(m_navigation->panel());
    m_splitter = new QSplitter(Qt::Horizontal, central);
    m_splitter->setObjectName(QStringLiteral("Splitter1"));
    m_splitter->addWidget(m_browserArea);
    m_splitter->addWidget(m_sidePanel);
    // A window made 100 pixels wider gives all 100 to the browser area, while the side panel keeps
    // its width.
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 0);
    m_splitter->setSizes({600, SidePanelWidth});
    column->addWidget(m_splitter, 1);
    column->addWidget(m_status->statusBar());
    setCentralWidget(central);
}

void TDirectorySubmitter::connectParts()
{
    // A tab's new title names the window.
    connect(m_tabs, &BrowserTabs::titleChanged, this, [this](const QString &title) {
        setWindowTitle(QStringLiteral("Quorvane - ") + title);
    });
    // Switching tabs changes no page title, so the window's title has to be set here as well. A
    // null tab, or one without a browser, leaves the last title standing.
    connect(m_tabs, &BrowserTabs::currentTabChanged, this, [this](BrowserTab *tab) {
        if (tab && tab->browser())
            setWindowTitle(QStringLiteral("Quorvane - ") + tab->title());
    });
    // While an outcome is recorded the queue grid lets go of the queue; a recorded directory
    // leaves the queue and its tab closes.
    connect(m_outcomes, &OutcomeBar::recordingStarted, this,
            guarded([this] { m_queue->attachQueueGrid(false); }));
    connect(m_outcomes, &OutcomeBar::recordingFinished, this,
            guarded([this] { m_queue->attachQueueGrid(true); }));
    // The directory leaves the queue before its tab closes, so whatever the closing sets off finds
    // the queue already without it.
    connect(m_outcomes, &OutcomeBar::outcomeRecorded, this,
            guarded([this](const QString &directoryKey) {
                m_queue->removeFromQueue(directoryKey);
                m_tabs->CloseTab1Click();
            }));
    // A new directory table brings new candidate lists for the pages.
    connect(m_queue, &QueuePanel::databaseLoaded, m_autoFill,
            guarded([this] { m_autoFill->publishCandidateLists(); }));
    connect(m_internalTools, &InternalToolsActions::candidateListsReloadRequested, m_autoFill,
            guarded([this] { m_autoFill->Refresh_Input_Names(); }));
    connect(m_setupMode, &SetupMode::directoryChanged, m_internalTools,
            guarded([this] { m_internalTools->Button1Click(); }));
    connect(m_queue, &QueuePanel::directoryListExported, m_topPanel, &TopPanel::showExportedLines);
    connect(m_autoFill, &AutoFillBar::statusMessage, m_status, &StatusPanels::showMessage);
    connect(m_topPanel, &TopPanel::toolsWindowRequested, m_toolsLink,
            &ToolsWindowLink::showToolsWindow);
}

// Tab, page and panel are switched together. Hiding the page alone would leave an empty panel
// taking up room in the splitter; with the panel hidden the browser area gets the full width.
void TDirectorySubmitter::setSidePageVisible(bool visible)
{
    m_sidePanel->setTabVisible(m_sidePanel->indexOf(m_sidePage), visible);
    m_sidePage->setVisible(visible);
    m_sidePanel->setVisible(visible);
}
