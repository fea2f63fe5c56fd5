// Auto Fill, Fill Search and Test Fill on the active tab with the Site Info panel's values, and
// the candidate lists they fall back to. Filling never shows a message: the engine swallows
// every page failure.
#include "DirectorySubmitter.h"

#include "CandidateLists.h"
#include "DirectoryDatabase.h"
#include "DirectoryDatabaseUpdates.h"
#include "FillReport.h"
#include "FillReportWindows.h"
#include "FormFilling.h"
#include "ProgramState.h"
#include "ProjectValues.h"
#include "QuorvaneError.h"
#include "SiteInfoPanel.h"
#include "StandardErrorBox.h"
#include "TStatusBar.h"
#include "TWebbrowser.h"
#include "WBFuncs.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QToolButton>
#include <QWebEnginePage>
#include <QWebEngineProfile>

void TDirectorySubmitter::createAutoFillMenu()
{
    // Radio items that may also both be unchecked: choosing the checked one toggles it off,
    // and Auto Fill then searches with the title.
    auto *group = new QActionGroup(PopupMenu3);
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    SearchURL1 = PopupMenu3->addAction(QStringLiteral("Fill Search - URL"));
    SearchTitle1 = PopupMenu3->addAction(QStringLiteral("Fill Search - Title"));
    for (QAction *item : {SearchURL1, SearchTitle1}) {
        item->setCheckable(true);
        group->addAction(item);
    }
    SearchURL1->setChecked(true);
    PopupMenu3->addSeparator();
    ShowFillReport1 = PopupMenu3->addAction(QStringLiteral("Show fill report"));
    SaveMapping1 = PopupMenu3->addAction(QStringLiteral("Save Mapping"));
}

void TDirectorySubmitter::connectSiteInfo()
{
    connect(AutoFill, &QToolButton::clicked, this, guarded([this] { AutoFillClick(); }));
    connect(ReloadValues, &QToolButton::clicked, this, guarded([this] { Refresh_Values(); }));
    connect(SearchURL1, &QAction::triggered, this, guarded([this] { SearchURL1Click(); }));
    connect(SearchTitle1, &QAction::triggered, this, guarded([this] { SearchTitle1Click(); }));
    connect(SpeedButton5, &QToolButton::clicked, this, guarded([this] { SpeedButton5Click(); }));
    connect(ShowFillReport1, &QAction::triggered, this,
            guarded([this] { ShowFillReport1Click(); }));
    connect(SaveMapping1, &QAction::triggered, this, guarded([this] { SaveMapping1Click(); }));
}

void TDirectorySubmitter::Refresh_Input_Names()
{
    if (!ClientDataSet1)
        return;
    m_state.candidateLists().Refresh_Input_Names(*ClientDataSet1);
    // Directory pages opened from now on hold the lists, so a fill need not carry them.
    if (WebBrowser1)
        FormFilling::publishCandidateLists(WebBrowser1->page()->profile(),
                                           m_state.candidateLists());
}

void TDirectorySubmitter::AutoFillClick()
{
    m_state.commands().run(AutoFill->text(), [this] { autoFillActivePage(); });
}

void TDirectorySubmitter::autoFillActivePage()
{
    // The search input and every role go to the page as one plan; then the panel gets new
    // values for the next fill. The status bar says what the fill did.
    TWebbrowser *browser = ActiveBrowser();
    LastFill fill;
    fill.browser = browser;
    fill.pageAddress = browser ? browser->LocationURL() : QString();
    // A mapping learned here is saved for the page's own directory, not the table's current row.
    fill.directoryAddress = activeTabDirectory();
    m_siteInfo->show(FormFilling::autoFill(browser, *ClientDataSet1, m_state.project(),
                                           m_siteInfo->shown(), m_state.candidateLists(),
                                           SearchURL1->isChecked(), std::nullopt, &fill.report));
    if (browser)
        StatusBar1->setPanelText(1, FillReport::statusText(fill.report));
    m_lastFill = fill;
}

QList<FilledRole> TDirectorySubmitter::activeFillReport() const
{
    TWebbrowser *browser = const_cast<TDirectorySubmitter *>(this)->ActiveBrowser();
    if (!browser || m_lastFill.browser != browser ||
        m_lastFill.pageAddress != browser->LocationURL())
        return {};
    return m_lastFill.report;
}

void TDirectorySubmitter::ShowFillReport1Click()
{
    QList<FillReportRow> rows;
    const QList<FilledRole> report = activeFillReport();
    for (const FilledRole &role : report) {
        const QString source = FillReport::sourceOf(role);
        rows.append({role.role, FillReport::elementText(role),
                     source.isEmpty() ? QStringLiteral("not filled") : source,
                     source.isEmpty() ? QString() : role.value});
    }
    showFillReport(this, rows, FillReport::recognisedScript(report));
}

void TDirectorySubmitter::SaveMapping1Click()
{
    const QList<FilledRole> report = activeFillReport();
    const QList<QPair<QString, QString>> learned = FillReport::learnedMapping(report);
    if (learned.isEmpty() || !ClientDataSet1) {
        showNothingToSave(this);
        return;
    }
    if (m_lastFill.directoryAddress.isEmpty())
        throw InputRefused(QStringLiteral("This page belongs to no directory of the database, so "
                                          "there is no mapping to save it in."));
    RecordTable &directories = *ClientDataSet1;
    if (!DirectoryDatabase::findByAddress(directories, m_lastFill.directoryAddress))
        throw InputRefused(QStringLiteral("The directory \"%1\" is no longer in the database.")
                               .arg(m_lastFill.directoryAddress));
    if (!confirmSaveMapping(this, m_lastFill.directoryAddress, learned,
                            FillReport::recognisedScript(report)))
        return;
    // The mapping goes into that directory's row of the file as it is now.
    DirectoryDatabase::updateDirectory(DirectoryDatabase::filePath(m_state.programFolder()),
                                       directories, m_lastFill.directoryAddress,
                                       [&](RecordTable &directory) {
                                           directory.writeCurrent([&] {
                                               for (const auto &[role, name] : learned)
                                                   directory.fieldByName(role).setValue(name);
                                           });
                                       });
    Refresh_Input_Names();
    StatusBar1->setPanelText(1, QStringLiteral("Mapping saved: %1 input names for %2")
                                    .arg(learned.size())
                                    .arg(m_lastFill.directoryAddress));
}

void TDirectorySubmitter::SearchURL1Click()
{
    FormFilling::fillSearchWithUrl(ActiveBrowser(), *ClientDataSet1, m_siteInfo->shown(),
                                   m_state.candidateLists());
}

void TDirectorySubmitter::SearchTitle1Click()
{
    FormFilling::fillSearchWithTitle(ActiveBrowser(), *ClientDataSet1, m_siteInfo->shown(),
                                     m_state.candidateLists());
}

void TDirectorySubmitter::SpeedButton5Click()
{
    FormFilling::testFill(ActiveBrowser(), *ClientDataSet1);
}
