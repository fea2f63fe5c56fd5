// Recording what came of the directory in the active tab, the two flags the hidden buttons set
// in the directory database, and the project's counts.
#include "OutcomeBar.h"

#include "BrowserTab.h"
#include "BrowserTabs.h"
#include "DirectoryDatabase.h"
#include "MainActions.h"
#include "OutcomeRecorder.h"
#include "ProgramState.h"
#include "QuorvaneError.h"
#include "RecordTable.h"
#include "StandardErrorBox.h"
#include "TopPanel.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QScopeGuard>
#include <QToolBar>
#include <QToolButton>

OutcomeBar::OutcomeBar(ProgramState &state, MainActions &actions, BrowserTabs &tabs,
                       TopPanel &topPanel, QToolBar *mainToolBar, QWidget *dialogParent)
    : QObject(dialogParent), m_state(state), m_actions(actions), m_tabs(tabs), m_topPanel(topPanel),
      m_dialogParent(dialogParent)
{
    for (const char *name : {"ToolButton2", "ToolButton7", "ToolBtnFavorites"})
        actions.addLargeButton(mainToolBar, QString::fromLatin1(name));
    for (const char *name : {"SpeedButton6", "SpeedButton7", "SpeedButton8"})
        actions.addSmallButton(topPanel.buttonRow(), QString::fromLatin1(name));
    m_actions.connectCommand("ToolBtnFavorites", this, &OutcomeBar::ToolBtnFavoritesClick);
    m_actions.connectCommand("ToolButton7", this, &OutcomeBar::ToolButton7Click);
    m_actions.connectCommand("ToolButton2", this, &OutcomeBar::ToolButton2Click);
    m_actions.connectCommand("SpeedButton6", this, &OutcomeBar::SpeedButton6Click);
    m_actions.connectCommand("SpeedButton7", this, &OutcomeBar::SpeedButton7Click);
    m_actions.connectCommand("SpeedButton8", this, &OutcomeBar::SpeedButton8Click);
    // The three outcome buttons act only on a directory's tab.
    connect(&tabs, &BrowserTabs::currentTabChanged, this, guarded([this](BrowserTab *tab) {
        if (tab && tab->browser())
            setOutcomeButtonsEnabled(!tab->isFreeTab());
    }));
}

void OutcomeBar::setOutcomeButtonsEnabled(bool enabled)
{
    for (const char *name : {"ToolButton2", "ToolButton7", "ToolBtnFavorites"})
        m_actions.action(QString::fromLatin1(name))->setEnabled(enabled);
}

void OutcomeBar::ToolBtnFavoritesClick()
{
    recordOutcome(int(Outcome::Submitted));
}

void OutcomeBar::ToolButton7Click()
{
    recordOutcome(int(Outcome::Listed));
}

void OutcomeBar::ToolButton2Click()
{
    recordOutcome(int(Outcome::BadSite));
}

void OutcomeBar::recordOutcome(int outcome)
{
    BrowserTab *tab = m_tabs.currentTab();
    if (!tab || tab->isFreeTab() || !m_state.hasOpenProject())
        return;
    // The outcome is the active tab's directory's, looked up by its key.
    const QString key = tab->directoryKey();
    // Whatever fails below, the queue grid shows the queue again; a failure leaves the row
    // posted in memory and the tab open.
    emit recordingStarted();
    const auto finish = qScopeGuard([this] { emit recordingFinished(); });

    OutcomeRecorder::DirectoryOutcome directory;
    directory.tabCaption = key;
    directory.shownAddress = m_topPanel.shownAddress();
    directory.today = QDate::currentDate();
    RecordTable &directories = m_state.directories();
    if (!directories.isEmpty() && DirectoryDatabase::findByAddress(directories, key))
        directory.rank = directories.fieldByName(QStringLiteral("PR")).asString();
    OutcomeRecorder::recordOutcome(m_state.project(), m_state.projectFolder(), Outcome(outcome),
                                   directory);
    emit outcomeRecorded(key);
}

void OutcomeBar::SpeedButton6Click()
{
    setDirectoryFlag(DirectoryDatabase::badSite);
}

void OutcomeBar::SpeedButton7Click()
{
    setDirectoryFlag(DirectoryDatabase::loginRequired);
}

void OutcomeBar::setDirectoryFlag(const QString &flagColumn)
{
    // The flag goes to the page's directory, whatever row the table was left on.
    const QString directory = m_tabs.activeDirectory();
    if (directory.isEmpty())
        throw InputRefused(QStringLiteral("This page belongs to no directory of the database, "
                                          "so no directory was marked."));
    OutcomeRecorder::setDirectoryFlag(m_state.directories(), directory, flagColumn,
                                      m_state.programFolder());
}

void OutcomeBar::SpeedButton8Click()
{
    if (!m_state.hasOpenProject())
        return;
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(),
                    OutcomeRecorder::statisticsText(m_state.project()), QMessageBox::Ok,
                    m_dialogParent);
    box.exec();
}
