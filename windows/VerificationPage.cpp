#include "VerificationPage.h"

#include "CheckProgressWindow.h"
#include "CheckRun.h"
#include "DirectoryDatabase.h"
#include "ProgramState.h"
#include "QuorvaneError.h"
#include "StandardErrorBox.h"
#include "VerificationRecords.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

VerificationPage::VerificationPage(ProgramState &state, QWidget *parent)
    : QWidget(parent), m_state(state), m_resolver(std::make_shared<SystemNameResolver>())
{
    results.setColumns(VerificationResults::columns());
    resultsBox = makeTableBox(QStringLiteral(" Listing checks"), &results, this,
                              {DBNavigator::Moves, true, true, {}, true});
    btnVerify = resultsBox.addButton(QStringLiteral("Verify Listings"),
                                     QStringLiteral("Look for the site's link on each directory"));
    chkIncludeListed = new QCheckBox(QStringLiteral("also the listed ones"), this);
    resultsBox.buttons->addWidget(chkIncludeListed);
    btnMoveToListed = resultsBox.addButton(QStringLiteral("Move Live to Listed"),
                                           QStringLiteral("Record the live ones as listed"));
    (new QVBoxLayout(this))->addWidget(resultsBox.group);

    connect(btnVerify, &QPushButton::clicked, this, guarded([this] { startVerification(); }));
    connect(btnMoveToListed, &QPushButton::clicked, this, guarded([this] { offerMoveToListed(); }));
    // A run outlives no project: what it found so far goes to the project it was started on,
    // never into the table of the project that is shown next.
    connect(&m_state, &ProgramState::projectOpened, this, guarded([this] {
        if (m_run && m_state.projectFolder() != m_runFolder)
            stopVerification();
        loadResults();
    }));
    connect(&m_state, &ProgramState::projectClosed, this, guarded([this] {
        stopVerification();
        results.emptyTable();
    }));
}

VerificationPage::~VerificationPage()
{
    stopVerification();
}

void VerificationPage::stopVerification()
{
    if (m_run)
        m_run->cancel();
}

bool VerificationPage::eventFilter(QObject *watched, QEvent *event)
{
    // The project window closing takes its run with it (a minimised window hides spontaneously
    // and keeps it).
    if (watched == m_runWindow && event->type() == QEvent::Hide && !event->spontaneous())
        runGuarded([this] { stopVerification(); });
    return QWidget::eventFilter(watched, event);
}

bool VerificationPage::showsRunProject() const
{
    return m_state.hasOpenProject() && m_state.projectFolder() == m_runFolder;
}

void VerificationPage::setCheckSetup(const CheckOptions &options,
                                     std::shared_ptr<const NameResolver> resolver)
{
    m_options = options;
    m_resolver = std::move(resolver);
}

void VerificationPage::loadResults()
{
    results.setColumns(VerificationResults::columns());
    VerificationResults::load(results, m_state.projectFolder());
    // The run's own project opened again: its checks so far show too.
    if (m_run && showsRunProject()) {
        for (const VerificationResults::Row &row : m_found)
            VerificationResults::upsert(results, row);
    }
}

void VerificationPage::startVerification()
{
    if (m_run)
        return;
    if (!m_state.hasOpenProject())
        throw QuorvaneError(ProjectStore::noProjectMessage);
    DirectoryDatabase::loadForManager(m_directories,
                                      DirectoryDatabase::filePath(m_state.programFolder()));
    m_run = new ListingVerifier(m_options, m_resolver, this);
    m_runFolder = m_state.projectFolder();
    m_found.clear();
    connect(m_run, &ListingVerifier::checked, this, [this](const VerifyResult &result) {
        const VerificationResults::Row row = VerificationRecords::rowOf(result);
        m_found.append(row);
        if (showsRunProject())
            VerificationResults::upsert(results, row);
    });
    connect(m_run, &CheckRun::finished, this, guarded([this](bool cancelled) {
                runEnded();
                emit verificationFinished(cancelled);
                if (!cancelled && showsRunProject())
                    offerMoveToListed();
            }));
    m_runWindow = window();
    if (m_runWindow != this)
        m_runWindow->installEventFilter(this);
    m_progress = new TCheckProgress(QStringLiteral("Verifying Listings..."), window());
    m_progress->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_progress, &QObject::destroyed, this, [this] { m_progress = nullptr; });
    m_progress->watch(m_run);
    m_run->start(CheckTargets::verifyTargets(m_state.project(), m_directories,
                                             chkIncludeListed->isChecked()),
                 CheckTargets::projectAddresses(m_state.project()));
}

void VerificationPage::runEnded()
{
    m_run->deleteLater();
    m_run = nullptr;
    if (m_runWindow && m_runWindow != this)
        m_runWindow->removeEventFilter(this);
    const QList<VerificationResults::Row> found = std::exchange(m_found, {});
    if (showsRunProject()) {
        VerificationResults::keep(results, found, m_runFolder);
        return;
    }
    RecordTable runProject; // the run's project is no longer shown: only its file changes
    VerificationResults::load(runProject, m_runFolder);
    VerificationResults::keep(runProject, found, m_runFolder);
}

void VerificationPage::offerMoveToListed()
{
    if (!m_state.hasOpenProject())
        return;
    const auto rows = VerificationRecords::liveNotListed(results, m_state.project());
    if (rows.isEmpty())
        return;
    const auto answer = QMessageBox::question(
        this, QApplication::applicationName(),
        QStringLiteral("%1 directories link to the site. Move them to \"Listed\"?")
            .arg(rows.size()),
        QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    if (m_directories.columnCount() == 0)
        DirectoryDatabase::loadForManager(m_directories,
                                          DirectoryDatabase::filePath(m_state.programFolder()));
    VerificationRecords::moveToListed(m_state.project(), m_state.projectFolder(), m_directories,
                                      rows, QDate::currentDate());
}
