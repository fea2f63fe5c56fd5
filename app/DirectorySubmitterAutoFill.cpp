// Auto Fill, Fill Search and Test Fill on the active tab with the Site Info panel's values, and
// the candidate lists they fall back to. Filling never shows a message: the engine swallows
// every page failure.
#include "DirectorySubmitter.h"

#include "CandidateLists.h"
#include "FormFilling.h"
#include "ProgramState.h"
#include "ProjectValues.h"
#include "SiteInfoPanel.h"
#include "StandardErrorBox.h"
#include "TWebbrowser.h"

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
}

void TDirectorySubmitter::connectSiteInfo()
{
    connect(AutoFill, &QToolButton::clicked, this, guarded([this] { AutoFillClick(); }));
    connect(ReloadValues, &QToolButton::clicked, this, guarded([this] { Refresh_Values(); }));
    connect(SearchURL1, &QAction::triggered, this, guarded([this] { SearchURL1Click(); }));
    connect(SearchTitle1, &QAction::triggered, this, guarded([this] { SearchTitle1Click(); }));
    connect(SpeedButton5, &QToolButton::clicked, this, guarded([this] { SpeedButton5Click(); }));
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
    // The search input and every role go to the page as one plan; then the panel gets new
    // values for the next fill.
    m_siteInfo->show(FormFilling::autoFill(ActiveBrowser(), *ClientDataSet1, m_state.project(),
                                           m_siteInfo->shown(), m_state.candidateLists(),
                                           SearchURL1->isChecked()));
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
