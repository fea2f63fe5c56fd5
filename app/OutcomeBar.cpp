// Recording what came of the directory in the active tab, the two flags the hidden buttons set
// in the directory database, and the project's counts.
#include "OutcomeBar.h"

#include "DirectoryDatabase.h"
#include "OutcomeRecorder.h"
#include "ProgramState.h"
#include "QueueRules.h"
#include "QuorvaneError.h"
#include "RecordTable.h"
#include "StandardErrorBox.h"
#include "SubmitterContext.h"
#include "ToolBarButtons.h"

#include <QApplication>
#include <QMessageBox>
#include <QScopeGuard>
#include <QToolButton>

OutcomeBar::OutcomeBar(ProgramState &state, SubmitterContext &shared, QToolBar *mainToolBar,
                       QWidget *flagPanel, QWidget *dialogParent, Sources sources)
    : QObject(dialogParent), m_state(state), m_shared(shared), m_dialogParent(dialogParent),
      m_sources(std::move(sources))
{
    m_badSite = addMainToolBarButton(mainToolBar, QStringLiteral("Bad Site"), QString(),
                                     QStyle::SP_MessageBoxCritical, true);
    m_listed = addMainToolBarButton(mainToolBar, QStringLiteral("Listed"), QString(),
                                    QStyle::SP_DialogApplyButton, true);
    m_submitted = addMainToolBarButton(mainToolBar, QStringLiteral("Submitted"), QString(),
                                       QStyle::SP_DialogSaveButton, true);

    m_badFlag = addSmallButton(flagPanel, QStringLiteral("BAD"), QStringLiteral("Mark BAD SITE"));
    m_loginFlag = addSmallButton(flagPanel, QStringLiteral("Login Required"),
                                 QStringLiteral("Site REQUIRES LOGIN"));
    m_statistics = addSmallButton(flagPanel, QString(), QString());
    m_statistics->setIcon(flagPanel->style()->standardIcon(QStyle::SP_FileDialogInfoView));
    connectButtons();
}

void OutcomeBar::connectButtons()
{
    connect(m_submitted, &QToolButton::clicked, this, guarded([this] { ToolBtnFavoritesClick(); }));
    connect(m_listed, &QToolButton::clicked, this, guarded([this] { ToolButton7Click(); }));
    connect(m_badSite, &QToolButton::clicked, this, guarded([this] { ToolButton2Click(); }));
    connect(m_badFlag, &QToolButton::clicked, this, guarded([this] { SpeedButton6Click(); }));
    connect(m_loginFlag, &QToolButton::clicked, this, guarded([this] { SpeedButton7Click(); }));
    connect(m_statistics, &QToolButton::clicked, this, guarded([this] { SpeedButton8Click(); }));
}

void OutcomeBar::setOutcomeButtonsEnabled(bool enabled)
{
    for (QToolButton *button : {m_badSite, m_listed, m_submitted})
        button->setEnabled(enabled);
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
    const QString caption = m_sources.activeTabCaption();
    if (caption == QueueRules::freeTabCaption || !m_shared.Project)
        return;
    // Whatever fails below, the queue grid shows the queue again; a failure leaves the row
    // posted in memory and the tab open.
    emit recordingStarted();
    const auto finish = qScopeGuard([this] { emit recordingFinished(); });

    OutcomeRecorder::DirectoryOutcome directory;
    directory.tabCaption = caption;
    directory.shownAddress = m_sources.shownAddress();
    directory.today = QDate::currentDate();
    RecordTable *directories = m_shared.ClientDataSet1;
    if (directories && !directories->isEmpty()) {
        // The tab change located the tab's directory; locate it again should that not hold.
        if (directories->field(DirectoryDatabase::posURL).asString() != caption)
            DirectoryDatabase::findByAddress(*directories, caption);
        directory.rank = directories->fieldByName(QStringLiteral("PR")).asString();
    }
    OutcomeRecorder::recordOutcome(m_state.project(), m_state.projectFolder(), Outcome(outcome),
                                   directory);
    emit outcomeRecorded(caption);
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
    RecordTable *directories = m_shared.ClientDataSet1;
    if (!directories)
        return;
    // The flag goes to the page's directory, whatever row the table was left on.
    const QString directory = m_sources.activeDirectory();
    if (directory.isEmpty())
        throw InputRefused(QStringLiteral("This page belongs to no directory of the database, "
                                          "so no directory was marked."));
    OutcomeRecorder::setDirectoryFlag(*directories, directory, flagColumn, m_state.programFolder());
}

void OutcomeBar::SpeedButton8Click()
{
    if (!m_shared.Project)
        return;
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(),
                    OutcomeRecorder::statisticsText(m_state.project()), QMessageBox::Ok,
                    m_dialogParent);
    box.exec();
}
