// Recording what came of the directory in the active tab ("Submitted", "Listed", "Bad Site"),
// the two flags the hidden buttons set in the directory database, and the project's counts.
#include "DirectorySubmitter.h"

#include "DirectoryDatabase.h"
#include "OutcomeRecorder.h"
#include "ProgramState.h"
#include "QueueRules.h"
#include "RecordTable.h"
#include "StandardErrorBox.h"
#include "frmProject.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTabWidget>
#include <QToolButton>

void TDirectorySubmitter::connectOutcomeButtons()
{
    connect(ToolBtnFavorites, &QToolButton::clicked, this,
            guarded([this] { ToolBtnFavoritesClick(); }));
    connect(ToolButton7, &QToolButton::clicked, this, guarded([this] { ToolButton7Click(); }));
    connect(ToolButton2, &QToolButton::clicked, this, guarded([this] { ToolButton2Click(); }));
    connect(SpeedButton4, &QToolButton::clicked, this, guarded([this] { LoadDatabase(); }));
    connect(SpeedButton6, &QToolButton::clicked, this, guarded([this] { SpeedButton6Click(); }));
    connect(SpeedButton7, &QToolButton::clicked, this, guarded([this] { SpeedButton7Click(); }));
    connect(SpeedButton8, &QToolButton::clicked, this, guarded([this] { SpeedButton8Click(); }));
    connect(ExportDirList1, &QAction::triggered, this, guarded([this] { ExportDirList1Click(); }));
}

void TDirectorySubmitter::ToolBtnFavoritesClick()
{
    recordOutcome(int(Outcome::Submitted));
}

void TDirectorySubmitter::ToolButton7Click()
{
    recordOutcome(int(Outcome::Listed));
}

void TDirectorySubmitter::ToolButton2Click()
{
    recordOutcome(int(Outcome::BadSite));
}

void TDirectorySubmitter::recordOutcome(int outcome)
{
    const QString caption = PageControl->tabText(PageControl->currentIndex());
    if (caption == QueueRules::freeTabCaption || !Project)
        return;
    // Whatever fails below, the queue grid shows the queue again; a failure leaves the row
    // posted in memory and the tab open.
    attachQueueGrid(false);
    const auto reattach = qScopeGuard([this] { attachQueueGrid(true); });

    OutcomeRecorder::DirectoryOutcome directory;
    directory.tabCaption = caption;
    directory.shownAddress = edURL->text();
    directory.today = QDate::currentDate();
    if (ClientDataSet1 && !ClientDataSet1->isEmpty()) {
        // The tab change located the tab's directory; locate it again should that not hold.
        if (ClientDataSet1->field(DirectoryDatabase::posURL).asString() != caption)
            DirectoryDatabase::findByAddress(*ClientDataSet1, caption);
        directory.rank = ClientDataSet1->fieldByName(QStringLiteral("PR")).asString();
    }
    OutcomeRecorder::recordOutcome(m_state.project(), m_state.projectFolder(), Outcome(outcome),
                                   directory);
    GroupBox4->setTitle(OutcomeRecorder::removeFromQueue(*ClientDataSet2, caption));
    CloseTab1Click();
}

void TDirectorySubmitter::SpeedButton6Click()
{
    setDirectoryFlag(DirectoryDatabase::badSite);
}

void TDirectorySubmitter::SpeedButton7Click()
{
    setDirectoryFlag(DirectoryDatabase::loginRequired);
}

void TDirectorySubmitter::setDirectoryFlag(const QString &flagColumn)
{
    if (!ClientDataSet1 || ClientDataSet1->isEmpty())
        return;
    OutcomeRecorder::setDirectoryFlag(*ClientDataSet1, flagColumn, m_state.programFolder());
}

void TDirectorySubmitter::SpeedButton8Click()
{
    if (!Project)
        return;
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(),
                    OutcomeRecorder::statisticsText(m_state.project()), QMessageBox::Ok, this);
    box.exec();
}
