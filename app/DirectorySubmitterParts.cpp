// Creating the main window's parts, wiring them to each other, and the window's handlers that
// forward to them.
#include "DirectorySubmitter.h"

#include "MainMenus.h"
#include "OutcomeBar.h"
#include "OutcomeRecorder.h"
#include "StandardErrorBox.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>

// Creates the outcome bar and the main menus, gives them callbacks into the window, and copies
// back pointers to the buttons and items they make. The callbacks are evaluated when called, so
// they see the tab and address of that moment. The window's handlers forward to these two objects
// unchecked, so both must exist before the handlers run. Control also comes back the other way:
// the outcome bar's signals make the window update its queue and close the tab.
void TDirectorySubmitter::createOutcomeBar()
{
    OutcomeBar::Sources sources;
    sources.activeTabCaption = [this] { return PageControl->tabText(PageControl->currentIndex()); };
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
            guarded([this] { attachQueueGrid(false); }));
    connect(m_outcomes, &OutcomeBar::recordingFinished, this,
            guarded([this] { attachQueueGrid(true); }));
    connect(m_outcomes, &OutcomeBar::outcomeRecorded, this,
            guarded([this](const QString &directoryUrl) {
                // One call both takes the directory out of the queue table and returns the box's
                // new title. ClientDataSet2 is dereferenced unchecked, so the queue table must
                // exist when the signal arrives.
                GroupBox4->setTitle(
                    OutcomeRecorder::removeFromQueue(*ClientDataSet2, directoryUrl));
                CloseTab1Click();
            }));
}

void TDirectorySubmitter::createMainMenus()
{
    MainMenus::Commands commands;
    commands.newProject = [this] { ToolButton8Click(); };
    commands.openProject = [this] { OpenProject(); };
    commands.projectSettings = [this] { ToolButton12Click(); };
    commands.closeProject = [this] { CloseProject(); };
    commands.exportDirList = [this] { ExportDirList1Click(); };
    commands.databaseManager = [this] { DatabaseManager1Click(); };
    commands.exit = [this] { close(); };
    commands.newTab = [this] { NewTabBlankClick(); };
    commands.openLocalFile = [this] { Open1Click(); };
    commands.closeTab = [this] { CloseTab1Click(); };
    commands.help = [this] { Help1Click(); };
    commands.checkForUpdates = [this] { CheckforUpdates1Click(); };
    commands.activeBrowser = [this] { return ActiveBrowser(); };
    m_menus = new MainMenus(menuBar(), this, commands);
    // Assigns just the window's MainMenuItems base part, which fills its item pointers in one go.
    // It is a copy of the set as it stands now: a pointer changed later inside MainMenus would not
    // reach the window.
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

// A static call, so unlike its neighbours it does not need m_menus to exist.
void TDirectorySubmitter::EnableIfDocument(TWebbrowser *browser, QAction *item)
{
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

// The int carries an Outcome value and is passed on unchanged. The queue and the tab are changed
// by the handlers connected in createOutcomeBar, not here.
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
