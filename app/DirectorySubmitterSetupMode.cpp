// The main window's setup mode and the tools window's batch tools: creating the two parts and
// the application-wide event filter, connecting the tools window's controls to them, and the
// window's handler names forwarding to them.
#include "BrowserTabs.h"
#include "DirectoryDatabaseUpdates.h"
#include "DirectorySubmitter.h"
#include "InternalToolsActions.h"
#include "InternalToolsWindow.h"
#include "ProgramState.h"
#include "QueueRules.h"
#include "SetupMode.h"
#include "SetupModeEventFilter.h"
#include "StandardErrorBox.h"
#include "TWebbrowser.h"

#include <QCheckBox>

void TDirectorySubmitter::createSetupMode()
{
    SetupMode::Sources sources;
    sources.activeBrowser = [this] { return ActiveBrowser(); };
    sources.activeDirectory = [this] { return activeTabDirectory(); };
    sources.rewriteRecordView = [this] { Button1Click(); };
    m_setupMode = new SetupMode(m_state, m_shared, edURL, sources, this);
    SET_MODE_MENU = m_setupMode->SET_MODE_MENU;
    SET_MODE_MENU_2 = m_setupMode->SET_MODE_MENU_2;
    Timer1 = m_setupMode->Timer1;

    SetupModeEventFilter::Client client;
    client.activeBrowser = [this] { return ActiveBrowser(); };
    client.setupModeOn = [this] { return m_setupMode->isOn(); };
    client.openRoleMenu = [this](const QPoint &globalPos) {
        runGuarded([&] { m_setupMode->openRoleMenu(globalPos); });
    };
    client.newBlankTab = [this] {
        runGuarded(
            [this] { NewTabNoFocus(QStringLiteral("about:blank"), QStringLiteral("Browser")); });
    };
    m_eventFilter = new SetupModeEventFilter(client, this);

    InternalToolsActions::Sources tools;
    tools.queue = [this] { return ClientDataSet2; };
    tools.activeBrowser = [this] { return ActiveBrowser(); };
    tools.firstTabBrowser = [this] { return browserOfTab(0); };
    tools.refreshInputNames = [this] { Refresh_Input_Names(); };
    m_internalTools = new InternalToolsActions(m_state, m_shared, tools, this);
}

void TDirectorySubmitter::connectInternalTools()
{
    specialForm->showCandidateLists(m_state.candidateLists());
    connect(specialForm->chkDisablePopupMenu, &QCheckBox::clicked, this,
            guarded([this] { chkDisablePopupMenuClick(); }));
    m_internalTools->connectControls(specialForm);
}

QString TDirectorySubmitter::activeTabDirectory() const
{
    // A directory's tab carries the directory's URL as its identity; a free tab's page belongs
    // to the directory whose address it shows, if any.
    const QString caption = m_tabs->activeTabCaption();
    if (caption != QueueRules::freeTabCaption)
        return caption;
    TWebbrowser *browser = ActiveBrowser();
    if (!browser || !ClientDataSet1)
        return QString();
    return DirectoryDatabase::directoryOfPage(*ClientDataSet1, browser->LocationURL());
}

void TDirectorySubmitter::chkDisablePopupMenuClick()
{
    m_setupMode->chkDisablePopupMenuClick();
}

void TDirectorySubmitter::Timer1Timer()
{
    m_setupMode->Timer1Timer();
}

void TDirectorySubmitter::SetSEARCH1Click(const QString &roleColumn)
{
    m_setupMode->SetSEARCH1Click(roleColumn);
}

void TDirectorySubmitter::SClick(const QString &column)
{
    m_setupMode->SClick(column);
}

void TDirectorySubmitter::phpLDq1Click()
{
    m_setupMode->applyPreset(QStringLiteral("phpLD + q"));
}

void TDirectorySubmitter::phpLDsearch1Click()
{
    m_setupMode->applyPreset(QStringLiteral("phpLD + search"));
}

void TDirectorySubmitter::cpLinks1Click()
{
    m_setupMode->applyPreset(QStringLiteral("cpLinks"));
}

void TDirectorySubmitter::ADP1Click()
{
    m_setupMode->applyPreset(QStringLiteral("ADP"));
}

void TDirectorySubmitter::Button1Click()
{
    m_internalTools->Button1Click();
}
