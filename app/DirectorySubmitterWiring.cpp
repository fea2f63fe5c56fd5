// Creating the main window's parts, wiring them to each other, and the window's handlers that
// forward to them.
#include "DirectorySubmitter.h"

#include "BrowserTabs.h"
#include "MainMenus.h"
#include "OutcomeBar.h"
#include "QueuePanel.h"
#include "SiteInfoPanel.h"
#include "StandardErrorBox.h"
#include "TabBrowserAccess.h"

#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

// Builds the queue and ties it to the rest of the window. The tabs must exist already, because
// m_tabs is dereferenced for the constructor, and so must PageControl, whose tab bar is hooked
// below. The Site Info panel may come later, since the callbacks look up m_siteInfo when they are
// called and not when they are made.
void TDirectorySubmitter::createQueuePanel()
{
    QueuePanel::Neighbours neighbours;
    // The Site Info panel is built after the queue; until then there is no field to pass.
    neighbours.focusSiteInfoUrl = [this] {
        if (m_siteInfo)
            m_siteInfo->urlField()->setFocus();
    };
    neighbours.focusSiteInfoEmail = [this] {
        if (m_siteInfo)
            m_siteInfo->emailField()->setFocus();
    };
    neighbours.refreshInputNames = [this] { Refresh_Input_Names(); };
    m_queue = new QueuePanel(m_state, m_shared, *m_tabs, neighbours, TabSheet10);
    // From here on the window's members of these names point to the panel's own objects, so code
    // using either name works on the same widget. They are set once; a panel built anew would need
    // them set again.
    ToolBar3 = m_queue->ToolBar3;
    ToolButton3 = m_queue->ToolButton3;
    PopupMenu1 = m_queue->PopupMenu1;
    OpenNext51 = m_queue->OpenNext51;
    OpenNext101 = m_queue->OpenNext101;
    GroupBox4 = m_queue->GroupBox4;
    DBGrid2 = m_queue->DBGrid2;
    DBGrid1 = m_queue->DBGrid1;
    PopupMenu2 = m_queue->PopupMenu2;
    OpenSelected1 = m_queue->OpenSelected1;
    N12 = m_queue->N12;
    ClientDataSet2 = m_queue->ClientDataSet2;

    // A tab strip that changed repaints itself; the queue's silver rows follow it.
    hookEvents(PageControl->tabBar(), this, [this](QEvent *event) {
        // The grid is repainted for each paint of the tab bar, so repaintGrid must not cause the
        // tab bar to paint again, or the two would keep triggering each other.
        if (event->type() == QEvent::Paint)
            m_queue->repaintGrid();
        return false;
    });
    // The hidden list in the top panel holds the exported lines too.
    connect(m_queue, &QueuePanel::directoryListExported, this,
            guarded([this](const QStringList &lines) {
                // Clearing first makes an export replace the one before: exporting three lines
                // twice leaves three in the list, not six.
                ListBox1->clear();
                ListBox1->addItems(lines);
            }));
}

void TDirectorySubmitter::connectQueueCommands()
{
    connect(SpeedButton4, &QToolButton::clicked, this, guarded([this] { LoadDatabase(); }));
}

// Like the handlers after it, this passes straight to the queue panel without a null test, so
// createQueuePanel must have run before one of them can be called.
void TDirectorySubmitter::LoadDatabase()
{
    m_queue->LoadDatabase();
}

void TDirectorySubmitter::CleearDirectoryList()
{
    m_queue->CleearDirectoryList();
}

void TDirectorySubmitter::DBGrid1TitleClick(int column)
{
    m_queue->DBGrid1TitleClick(column);
}

void TDirectorySubmitter::DBGrid1MouseEnter()
{
    m_queue->DBGrid1MouseEnter();
}

void TDirectorySubmitter::OpenDoubleClick()
{
    m_queue->OpenDoubleClick();
}

void TDirectorySubmitter::PopupMenu2Popup()
{
    m_queue->PopupMenu2Popup();
}

void TDirectorySubmitter::OpenSelected1Click()
{
    m_queue->OpenSelected1Click();
}

void TDirectorySubmitter::N12Click()
{
    m_queue->N12Click();
}

void TDirectorySubmitter::ToolButton3Click()
{
    m_queue->ToolButton3Click();
}

void TDirectorySubmitter::OpenNext51Click()
{
    m_queue->OpenNext51Click();
}

void TDirectorySubmitter::OpenNext101Click()
{
    m_queue->OpenNext101Click();
}

bool TDirectorySubmitter::isOpeningNextTabs() const
{
    return m_queue->isOpeningNextTabs();
}

void TDirectorySubmitter::ExportDirList1Click()
{
    m_queue->ExportDirList1Click();
}

// Unlike the focus callbacks given to the queue, this does not test m_siteInfo, so it may be
// called only once the Site Info panel exists.
void TDirectorySubmitter::Refresh_Values()
{
    m_siteInfo->Refresh_Values();
}

void TDirectorySubmitter::Edit1Click(QLineEdit *clicked)
{
    m_siteInfo->Edit1Click(clicked);
}

// Builds the outcome buttons and links their signals to the queue and the tabs. ToolBar1 and
// ProjectSelected are passed by their present value, so they must be set before this runs.
void TDirectorySubmitter::createOutcomeBar()
{
    // The bar gets functions rather than values, so a click is recorded with the caption,
    // directory and address of that moment and not those from start-up.
    OutcomeBar::Sources sources;
    sources.activeTabCaption = [this] { return m_tabs->activeTabCaption(); };
    sources.activeDirectory = [this] { return activeTabDirectory(); };
    sources.shownAddress = [this] { return edURL->text(); };
    m_outcomes = new OutcomeBar(m_state, m_shared, ToolBar1, ProjectSelected, this, sources);
    ToolButton2 = m_outcomes->badSiteButton();
    ToolButton7 = m_outcomes->listedButton();
    ToolBtnFavorites = m_outcomes->submittedButton();
    SpeedButton6 = m_outcomes->badFlagButton();
    SpeedButton7 = m_outcomes->loginFlagButton();
    SpeedButton8 = m_outcomes->statisticsButton();

    // While an outcome is recorded the queue grid lets go of the queue; a recorded directory
    // leaves the queue and its tab closes.
    connect(m_outcomes, &OutcomeBar::recordingStarted, this,
            guarded([this] { m_queue->attachQueueGrid(false); }));
    // This undoes the detaching above. A start signal without its finish would leave the grid
    // without its queue.
    connect(m_outcomes, &OutcomeBar::recordingFinished, this,
            guarded([this] { m_queue->attachQueueGrid(true); }));
    connect(m_outcomes, &OutcomeBar::outcomeRecorded, this,
            guarded([this](const QString &directoryUrl) {
                // The address picks the queue entry, but closing takes no argument, so the
                // recorded directory's tab must still be the one that CloseTab1Click acts on when
                // this signal arrives.
                m_queue->removeFromQueue(directoryUrl);
                CloseTab1Click();
            }));
}

// Each command is a small function that finds its target when it runs, so the menus do not depend
// on the parts behind them, which need only exist by the time a command is chosen.
void TDirectorySubmitter::createMainMenus()
{
    MainMenus::Commands commands;
    commands.newProject = [this] { ToolButton8Click(); };
    commands.openProject = [this] { OpenProject(); };
    commands.projectSettings = [this] { ToolButton12Click(); };
    commands.closeProject = [this] { CloseProject(); };
    commands.exportDirList = [this] { ExportDirList1Click(); };
    commands.databaseManager = [this] { DatabaseManager1Click(); };
    commands.verifyListings = [this] { VerifyListings1Click(); };
    commands.exit = [this] { close(); };
    commands.newTab = [this] { NewTabBlankClick(); };
    commands.openLocalFile = [this] { Open1Click(); };
    commands.closeTab = [this] { CloseTab1Click(); };
    commands.help = [this] { Help1Click(); };
    commands.checkForUpdates = [this] { CheckforUpdates1Click(); };
    // This one returns a value instead of doing something: the menus ask for the browser each time
    // and so get that of the tab active then, with no pointer kept from an earlier tab.
    commands.activeBrowser = [this] { return ActiveBrowser(); };
    m_menus = new MainMenus(menuBar(), this, commands);
    // The window inherits MainMenuItems, and the cast limits the assignment to that base part,
    // which copies the menus' items into the window's members of the same names. Without the cast
    // it would be an assignment of the whole window, which Qt objects do not allow.
    static_cast<MainMenuItems &>(*this) = m_menus->items();
}

void TDirectorySubmitter::N9Click()
{
    m_menus->N9Click();
}

void TDirectorySubmitter::ContactMe1Click()
{
    m_menus->ContactMe1Click();
}

void TDirectorySubmitter::Visittheforum1Click()
{
    m_menus->Visittheforum1Click();
}

void TDirectorySubmitter::HomePage1Click()
{
    m_menus->HomePage1Click();
}

void TDirectorySubmitter::File1Click()
{
    m_menus->File1Click();
}

void TDirectorySubmitter::Extras1Click()
{
    m_menus->Extras1Click();
}

void TDirectorySubmitter::EnableIfDocument(TWebbrowser *browser, QAction *item)
{
    // A static call, so unlike its neighbours this works before createMainMenus has run.
    MainMenus::EnableIfDocument(browser, item);
}

void TDirectorySubmitter::ToolBtnFavoritesClick()
{
    m_outcomes->ToolBtnFavoritesClick();
}

void TDirectorySubmitter::ToolButton7Click()
{
    m_outcomes->ToolButton7Click();
}

void TDirectorySubmitter::ToolButton2Click()
{
    m_outcomes->ToolButton2Click();
}

// The number is passed on untested; its meaning and range are the outcome bar's concern.
void TDirectorySubmitter::recordOutcome(int outcome)
{
    m_outcomes->recordOutcome(outcome);
}

void TDirectorySubmitter::SpeedButton6Click()
{
    m_outcomes->SpeedButton6Click();
}

void TDirectorySubmitter::SpeedButton7Click()
{
    m_outcomes->SpeedButton7Click();
}

void TDirectorySubmitter::SpeedButton8Click()
{
    m_outcomes->SpeedButton8Click();
}
