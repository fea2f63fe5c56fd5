// Auto Fill, Fill Search and Test Fill on the active tab with the Site Info panel's values, and
// the candidate lists they fall back to. Filling never shows a message: the engine swallows
// every page failure.
#include "AutoFillBar.h"

#include "BrowserTabs.h"
#include "CandidateLists.h"
#include "DirectoryDatabase.h"
#include "DirectoryDatabaseUpdates.h"
#include "FillReport.h"
#include "FillReportWindows.h"
#include "MainActions.h"
#include "ProgramState.h"
#include "ProjectValues.h"
#include "QuorvaneError.h"
#include "RecordTable.h"
#include "SiteInfoPanel.h"
#include "StandardErrorBox.h"
#include "TWebbrowser.h"
#include "WBFuncs.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QWebEnginePage>
#include <QWebEngineProfile>

AutoFillBar::AutoFillBar(ProgramState &state, MainActions &actions, BrowserTabs &tabs,
                         SiteInfoPanel &siteInfo, QWidget *parent, QWidget *dialogParent)
    : QObject(parent), m_state(state), m_actions(actions), m_tabs(tabs), m_siteInfo(siteInfo),
      m_dialogParent(dialogParent)
{
    m_toolBar = new QToolBar(parent);
    m_toolBar->setObjectName(QStringLiteral("ToolBar2"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto *menu = m_menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("PopupMenu3"));
    // Radio items that may also both be unchecked: choosing the checked one toggles it off,
    // and Auto Fill then searches with the title.
    auto *group = new QActionGroup(menu);
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (const char *name : {"SearchURL1", "SearchTitle1"}) {
        QAction *item = actions.action(QString::fromLatin1(name));
        group->addAction(item);
        menu->addAction(item);
    }
    actions.action(QStringLiteral("SearchURL1"))->setChecked(true);
    menu->addSeparator();
    menu->addAction(actions.action(QStringLiteral("ShowFillReport1")));
    menu->addAction(actions.action(QStringLiteral("SaveMapping1")));
    actions.addMenuButton(m_toolBar, QStringLiteral("AutoFill"), menu);
    // Text only, so that both buttons fit the narrow side panel.
    actions.addMenuButton(m_toolBar, QStringLiteral("ReloadValues"), nullptr)
        ->setToolButtonStyle(Qt::ToolButtonTextOnly);

    m_actions.connectCommand("AutoFill", this, &AutoFillBar::AutoFillClick);
    m_actions.connectCommand("SearchURL1", this, &AutoFillBar::SearchURL1Click);
    m_actions.connectCommand("SearchTitle1", this, &AutoFillBar::SearchTitle1Click);
    m_actions.connectCommand("SpeedButton5", this, &AutoFillBar::SpeedButton5Click);
    m_actions.connectCommand("ShowFillReport1", this, &AutoFillBar::ShowFillReport1Click);
    m_actions.connectCommand("SaveMapping1", this, &AutoFillBar::SaveMapping1Click);
    connect(actions.action(QStringLiteral("ReloadValues")), &QAction::triggered, this,
            guarded([this] { m_siteInfo.Refresh_Values(); }));
}

void AutoFillBar::Refresh_Input_Names()
{
    m_state.candidateLists().Refresh_Input_Names(m_state.directories());
    publishCandidateLists();
}

void AutoFillBar::publishCandidateLists()
{
    // Directory pages opened from now on hold the lists, so a fill need not carry them.
    if (TWebbrowser *browser = m_tabs.firstBrowser())
        FormFilling::publishCandidateLists(browser->page()->profile(), m_state.candidateLists());
}

RecordTable &AutoFillBar::mappingOfActiveDirectory(RecordTable &none) const
{
    const QString key = m_tabs.activeDirectory();
    RecordTable &directories = m_state.directories();
    if (key.isEmpty() || directories.isEmpty() ||
        !DirectoryDatabase::findByAddress(directories, key))
        return none;
    return directories;
}

void AutoFillBar::AutoFillClick()
{
    m_state.commands().run(m_actions.action(QStringLiteral("AutoFill"))->text(),
                           [this] { autoFillActivePage(); });
}

void AutoFillBar::autoFillActivePage()
{
    // The search input and every role go to the page as one plan; then the panel gets new
    // values for the next fill. The status bar says what the fill did.
    TWebbrowser *browser = m_tabs.ActiveBrowser();
    LastFill fill;
    fill.browser = browser;
    fill.pageAddress = browser ? browser->LocationURL() : QString();
    // A mapping learned here is saved for the page's own directory.
    fill.directoryKey = m_tabs.activeDirectory();
    RecordTable none;
    m_siteInfo.show(FormFilling::autoFill(
        browser, mappingOfActiveDirectory(none), m_state.project(), m_siteInfo.shown(),
        m_state.candidateLists(), m_actions.action(QStringLiteral("SearchURL1"))->isChecked(),
        std::nullopt, &fill.report));
    if (browser)
        emit statusMessage(FillReport::statusText(fill.report));
    m_lastFill = fill;
    // The page the fill reported on is gone once its browser navigates.
    disconnect(m_lastFillPageLeft);
    if (browser)
        m_lastFillPageLeft =
            connect(browser, &TWebbrowser::NavigateComplete2, this, [this] { m_lastFill = {}; });
}

QList<FilledRole> AutoFillBar::activeFillReport() const
{
    TWebbrowser *browser = m_tabs.ActiveBrowser();
    if (!browser || m_lastFill.browser != browser ||
        m_lastFill.pageAddress != browser->LocationURL())
        return {};
    return m_lastFill.report;
}

void AutoFillBar::ShowFillReport1Click()
{
    QList<FillReportRow> rows;
    const QList<FilledRole> report = activeFillReport();
    for (const FilledRole &role : report) {
        const QString source = FillReport::sourceOf(role);
        rows.append({role.role, FillReport::elementText(role),
                     source.isEmpty() ? QStringLiteral("not filled") : source,
                     source.isEmpty() ? QString() : role.value});
    }
    showFillReport(m_dialogParent, rows, FillReport::recognisedScript(report));
}

void AutoFillBar::SaveMapping1Click()
{
    const QList<FilledRole> report = activeFillReport();
    const QList<QPair<QString, QString>> learned = FillReport::learnedMapping(report);
    if (learned.isEmpty()) {
        showNothingToSave(m_dialogParent);
        return;
    }
    const QString key = m_lastFill.directoryKey;
    if (key.isEmpty())
        throw InputRefused(QStringLiteral("This page belongs to no directory of the database, so "
                                          "there is no mapping to save it in."));
    RecordTable &directories = m_state.directories();
    if (directories.isEmpty() || !DirectoryDatabase::findByAddress(directories, key))
        throw InputRefused(
            QStringLiteral("The directory \"%1\" is no longer in the database.").arg(key));
    if (!confirmSaveMapping(m_dialogParent, key, learned, FillReport::recognisedScript(report)))
        return;
    // The mapping goes into that directory's row of the file as it is now.
    DirectoryDatabase::updateDirectory(DirectoryDatabase::filePath(m_state.programFolder()),
                                       directories, key, [&](RecordTable &directory) {
                                           directory.writeCurrent([&] {
                                               for (const auto &[role, name] : learned)
                                                   directory.fieldByName(role).setValue(name);
                                           });
                                       });
    Refresh_Input_Names();
    emit statusMessage(
        QStringLiteral("Mapping saved: %1 input names for %2").arg(learned.size()).arg(key));
}

void AutoFillBar::SearchURL1Click()
{
    RecordTable none;
    FormFilling::fillSearchWithUrl(m_tabs.ActiveBrowser(), mappingOfActiveDirectory(none),
                                   m_siteInfo.shown(), m_state.candidateLists());
}

void AutoFillBar::SearchTitle1Click()
{
    RecordTable none;
    FormFilling::fillSearchWithTitle(m_tabs.ActiveBrowser(), mappingOfActiveDirectory(none),
                                     m_siteInfo.shown(), m_state.candidateLists());
}

void AutoFillBar::SpeedButton5Click()
{
    RecordTable none;
    FormFilling::testFill(m_tabs.ActiveBrowser(), mappingOfActiveDirectory(none));
}
