#pragma once
// The outcome buttons: "Submitted", "Listed" and "Bad Site" on the main tool bar record what came
// of the directory in the active tab; the hidden "BAD" and "Login Required" buttons flag it in
// the directory database; the statistics button shows the project's counts.
#include <QObject>

class BrowserTabs;
class MainActions;
class ProgramState;
class QToolBar;
class QWidget;
class TopPanel;

class OutcomeBar : public QObject
{
    Q_OBJECT

public:
    // Adds the outcome buttons to the main tool bar and the flag and statistics buttons to the
    // top panel's button row; message boxes show over dialogParent.
    OutcomeBar(ProgramState &state, MainActions &actions, BrowserTabs &tabs, TopPanel &topPanel,
               QToolBar *mainToolBar, QWidget *dialogParent);

    // The three outcome buttons act only on a directory's tab.
    void setOutcomeButtonsEnabled(bool enabled);

    void ToolBtnFavoritesClick(); // "Submitted"
    void ToolButton7Click();      // "Listed"
    void ToolButton2Click();      // "Bad Site"
    void SpeedButton6Click();     // "BAD": flags the active tab's directory
    void SpeedButton7Click();     // "Login Required": flags the active tab's directory
    void SpeedButton8Click();     // statistics
    // Saves the outcome for the active tab's directory, then reports it as recorded.
    void recordOutcome(int outcome);

Q_SIGNALS:
    // Around a recording: the queue lets go of its grid, and takes it back whatever happened.
    void recordingStarted();
    void recordingFinished();
    // The outcome is saved: the directory leaves the queue and its tab closes.
    void outcomeRecorded(const QString &directoryKey);

private:
    void setDirectoryFlag(const QString &flagColumn);

    ProgramState &m_state;
    MainActions &m_actions;
    BrowserTabs &m_tabs;
    TopPanel &m_topPanel;
    QWidget *m_dialogParent;
};
