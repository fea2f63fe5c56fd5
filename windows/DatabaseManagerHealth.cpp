// The database manager's health check: the run, its progress window, the report and "BAD".
#include "CheckProgressWindow.h"
#include "CheckRun.h"
#include "DatabaseManagerWindow.h"
#include "DirectoryDatabase.h"
#include "DirectoryDatabaseUpdates.h"
#include "HealthReportWindow.h"
#include "StandardErrorBox.h"

void TDatabaseEditor::setCheckSetup(const CheckOptions &options,
                                    std::shared_ptr<const NameResolver> resolver)
{
    m_checkOptions = options;
    m_resolver = std::move(resolver);
}

void TDatabaseEditor::checkHealth()
{
    if (m_health)
        return;
    m_healthResults.clear();
    m_health = new HealthChecker(m_checkOptions, m_resolver, this);
    connect(m_health, &HealthChecker::checked, this,
            [this](const HealthResult &result) { m_healthResults.append(result); });
    connect(m_health, &CheckRun::finished, this, guarded([this](bool cancelled) {
                m_health->deleteLater();
                m_health = nullptr;
                if (!isVisible())
                    return; // the manager closed: its table is gone with it
                auto *report = new THealthReport(
                    m_healthResults, cancelled, [this](const QStringList &dead) { markBad(dead); },
                    this);
                report->setAttribute(Qt::WA_DeleteOnClose);
                healthReport = report;
                report->open();
            }));
    // Closing the manager stops the run.
    connect(this, &QDialog::finished, m_health, &CheckRun::cancel);
    auto *progress = new TCheckProgress(QStringLiteral("Checking Directories..."), this);
    progress->setAttribute(Qt::WA_DeleteOnClose);
    healthProgress = progress;
    progress->watch(m_health);
    // The walk over the table moves its current row; the grid keeps its place otherwise.
    const int row = ClientDataSet1.recNo();
    const QList<HealthTarget> targets = CheckTargets::healthTargets(ClientDataSet1);
    ClientDataSet1.setRecNo(row);
    m_health->start(targets);
}

void TDatabaseEditor::markBad(const QStringList &directoryUrls)
{
    if (!m_loaded)
        return;
    const auto markAll = [&directoryUrls](RecordTable &table) {
        const int row = table.recNo();
        for (const QString &url : directoryUrls) {
            if (DirectoryDatabase::findByAddress(table, url))
                DirectoryDatabase::setFlag(table, DirectoryDatabase::badSite);
        }
        table.setRecNo(row);
    };
    // Only the marks go to the file, under its lock and onto the file as it is now (another
    // window or copy of the program may have changed it since the manager read it): the
    // manager's other edits stay its own until "Save Changes" or Cancel.
    RecordTable saved; // what a file gone meanwhile is written anew from
    saved.copyFrom(m_asRead);
    DirectoryDatabase::updateFile(m_databasePath, saved, markAll);
    // The manager's copy and the table it merges against carry the marks too, so that a later
    // save neither drops them nor takes them for a change of its own.
    markAll(m_asRead);
    markAll(ClientDataSet1);
}
