#pragma once
// The outcome buttons: "Submitted", "Listed" and "Bad Site" on the main tool bar record what came
// of the directory in the active tab; the hidden "BAD" and "Login Required" buttons flag it in
// the directory database; the statistics button shows the project's counts.
#include <QObject>

#include <functional>

class ProgramState;
class QToolBar;
class QToolButton;
class QWidget;
struct SubmitterContext;

class OutcomeBar : public QObject
{
    Q_OBJECT

public:
    // What the bar reads from the rest of the window when it records an outcome.
    struct Sources
    {
        std::function<QString()> activeTabCaption; // the directory's URL, or "Browser"
        std::function<QString()> activeDirectory;  // the page's directory; empty for none
        std::function<QString()> shownAddress;     // the address edit's text
    };

    // Adds the outcome buttons to the main tool bar and the flag and statistics buttons to the
    // top panel's button row; message boxes show over dialogParent.
    OutcomeBar(ProgramState &state, SubmitterContext &shared, QToolBar *mainToolBar,
               QWidget *flagPanel, QWidget *dialogParent, Sources sources);

    QToolButton *submittedButton() const { return m_submitted; }
    QToolButton *listedButton() const { return m_listed; }
    QToolButton *badSiteButton() const { return m_badSite; }
    QToolButton *badFlagButton() const { return m_badFlag; }
    QToolButton *loginFlagButton() const { return m_loginFlag; }
    QToolButton *statisticsButton() const { return m_statistics; }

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
    void outcomeRecorded(const QString &directoryUrl);

private:
    void connectButtons();
    void setDirectoryFlag(const QString &flagColumn);

    ProgramState &m_state;
    SubmitterContext &m_shared;
    QWidget *m_dialogParent;
    Sources m_sources;
    QToolButton *m_badSite = nullptr, *m_listed = nullptr, *m_submitted = nullptr;
    QToolButton *m_badFlag = nullptr, *m_loginFlag = nullptr, *m_statistics = nullptr;
};
