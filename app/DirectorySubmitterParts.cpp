// Creating the main window's parts, wiring them to each other, and the window's handlers that
// forward to them.
#include "DirectorySubmitter.h"

#include "OutcomeBar.h"
#include "OutcomeRecorder.h"
#include "StandardErrorBox.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>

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
                GroupBox4->setTitle(
                    OutcomeRecorder::removeFromQueue(*ClientDataSet2, directoryUrl));
                CloseTab1Click();
            }));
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
