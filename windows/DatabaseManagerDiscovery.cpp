// The database manager's Discover: the addresses, the run with its progress window, the report
// and the merge of the rows the user keeps.
#include "CheckProgressWindow.h"
#include "DatabaseManagerWindow.h"
#include "DirectoryDiscovery.h"
#include "DiscoveryAddressesWindow.h"
#include "DiscoveryMerge.h"
#include "DiscoveryReportWindow.h"
#include "QuorvaneError.h"
#include "StandardErrorBox.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>
#include <utility>

namespace {

// The program's progress window following a discovery run: its count, and Cancel (or closing
// it) cancels the run.
void followRun(TCheckProgress *progress, DirectoryDiscovery *run, int total)
{
    const auto show = [progress](int done, int all) {
        progress->bar->setRange(0, std::max(all, 1));
        progress->bar->setValue(done);
        progress->countLabel->setText(
            QStringLiteral("%1 of %2 directories discovered").arg(done).arg(all));
    };
    show(0, total);
    QObject::connect(run, &DirectoryDiscovery::progress, progress, show);
    QObject::connect(run, &DirectoryDiscovery::finished, progress, &QDialog::close);
    QObject::connect(progress->btnCancel, &QPushButton::clicked, run, &DirectoryDiscovery::cancel);
    QObject::connect(progress, &QDialog::rejected, run, &DirectoryDiscovery::cancel);
    progress->show();
}

} // namespace

void TDatabaseEditor::discoverClick()
{
    // One at a time; a dialog that closed may still wait for its deletion.
    if (m_discovery || (discoverAddresses && discoverAddresses->isVisible()))
        return;
    if (!m_loaded)
        throw QuorvaneError(QStringLiteral("The directory database could not be read, so "
                                           "nothing can be added to it."));
    auto *ask = new TDiscoverAddresses(m_chooseFile, this);
    ask->setAttribute(Qt::WA_DeleteOnClose);
    discoverAddresses = ask;
    connect(ask, &QDialog::accepted, this, guarded([this, ask] { discover(ask->addresses()); }));
    ask->open();
}

void TDatabaseEditor::discover(const QStringList &addresses)
{
    if (m_discovery || addresses.isEmpty())
        return;
    m_discoveryResults.clear();
    DiscoveryOptions options;
    options.fetching = m_checkOptions;
    m_discovery = new DirectoryDiscovery(options, m_resolver, this);
    connect(m_discovery, &DirectoryDiscovery::discovered, this,
            [this](const DiscoveryResult &result) { m_discoveryResults.append(result); });
    connect(
        m_discovery, &DirectoryDiscovery::finished, this,
        guarded([this, addresses](bool cancelled) {
            m_discovery->deleteLater();
            m_discovery = nullptr;
            QList<DiscoveryResult> results = std::exchange(m_discoveryResults, {});
            // A cancelled run keeps nothing, and a closed manager has no table to fill.
            if (cancelled || !isVisible())
                return;
            // The results came as each address ended; the report follows the list.
            std::stable_sort(results.begin(), results.end(),
                             [&addresses](const DiscoveryResult &a, const DiscoveryResult &b) {
                                 return addresses.indexOf(a.address) < addresses.indexOf(b.address);
                             });
            auto *report = new TDiscoveryReport(
                results, [this](const QList<DiscoveredDirectory> &rows) { applyDiscovered(rows); },
                this);
            report->setAttribute(Qt::WA_DeleteOnClose);
            discoveryReport = report;
            report->open();
        }));
    // Closing the manager stops the run.
    connect(this, &QDialog::finished, m_discovery, &DirectoryDiscovery::cancel);
    auto *progress = new TCheckProgress(QStringLiteral("Discovering Directories..."), this);
    progress->setAttribute(Qt::WA_DeleteOnClose);
    discoveryProgress = progress;
    followRun(progress, m_discovery, int(addresses.size()));
    m_discovery->start(addresses);
}

void TDatabaseEditor::applyDiscovered(const QList<DiscoveredDirectory> &rows)
{
    attachViews(false);
    try {
        for (const DiscoveredDirectory &row : rows)
            DiscoveryMerge::merge(ClientDataSet1, row);
    } catch (const QuorvaneError &) {
        attachViews(true);
        throw;
    }
    attachViews(true);
}
