// The main window's browser commands: the menu items and keys (BrowserCommandMenus), and the
// tools window's search and highlight and body switches, all on the active tab.
#include "BrowserCommandMenus.h"
#include "BrowserCommands.h"
#include "DirectorySubmitter.h"
#include "InternalToolsWindow.h"
#include "InternetOptionsDialog.h"
#include "ProgramState.h"
#include "StandardErrorBox.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QToolButton>
#include <QWebEngineProfile>

// Runs the window's browser commands on whichever tab is active at that moment. The object made in
// createBrowserCommands receives callbacks, not a browser, so a tab switch needs no rewiring. The
// methods that forward to it use the pointer without a null check, so it must be created before
// one of them can run. The tools window's search and body switches bypass that object: they pass
// the edit's text or the check boxes' state straight on, and do nothing while there is no tools
// window.
void TDirectorySubmitter::createBrowserCommands()
{
    m_browserCommands = new BrowserCommandMenus(
        *this, this, [this] { return ActiveBrowser(); }, [this] { showInternetOptions(); });
    // "Go Top" and "Go Bottom" on the hidden top panel.
    connect(SpeedButton2, &QToolButton::clicked, this,
            guarded([this] { SpeedButtonScrollTopClick(); }));
    connect(SpeedButton1, &QToolButton::clicked, this,
            guarded([this] { SpeedButtonScrollBottomClick(); }));
}

// Needs specialForm to be set already; without it nothing is wired. Each call adds connections, so
// a second one would run the handlers twice per click.
void TDirectorySubmitter::connectToolsWindow()
{
    if (!specialForm)
        return;
    connectDocInfoPages();
    connectInternalTools();
    connect(specialForm->btnSearchAndHighlight, &QToolButton::clicked, this,
            guarded([this] { btnSearchAndHighlightClick(); }));
    connect(specialForm->edSearchAndHighlight, &QLineEdit::returnPressed, this,
            guarded([this] { btnSearchAndHighlightClick(); }));
    // clicked, unlike toggled, is not sent when code calls setChecked, so only the user's own
    // action gets through.
    connect(specialForm->chk3DBorderStyle, &QCheckBox::clicked, this,
            guarded([this] { chk3DBorderStyleClick(); }));
    connect(specialForm->chkNoScrollBars, &QCheckBox::clicked, this,
            guarded([this] { chkNoScrollBarsClick(); }));
}

void TDirectorySubmitter::btnSearchAndHighlightClick()
{
    if (specialForm)
        SearchAndHighlight(ActiveBrowser(), specialForm->edSearchAndHighlight->text());
}

// A ticked box sends 0 and a cleared one 1, the inverse of its bool. applyBodySwitches has to keep
// the same mapping.
void TDirectorySubmitter::chk3DBorderStyleClick()
{
    if (specialForm)
        SetBodyBorder(ActiveBrowser(), specialForm->chk3DBorderStyle->isChecked() ? 0 : 1);
}

void TDirectorySubmitter::chkNoScrollBarsClick()
{
    if (specialForm)
        SetBodyScrollBars(ActiveBrowser(), specialForm->chkNoScrollBars->isChecked());
}

void TDirectorySubmitter::applyBodySwitches()
{
    if (specialForm)
        ApplyBodySwitches(ActiveBrowser(), specialForm->chk3DBorderStyle->isChecked() ? 0 : 1,
                          specialForm->chkNoScrollBars->isChecked());
}

void TDirectorySubmitter::Print1Click()
{
    m_browserCommands->Print1Click();
}

void TDirectorySubmitter::PrintPreview1Click()
{
    m_browserCommands->PrintPreview1Click();
}

void TDirectorySubmitter::PageSetup1Click()
{
    m_browserCommands->PageSetup1Click();
}

void TDirectorySubmitter::Copy1Click()
{
    m_browserCommands->Copy1Click();
}

void TDirectorySubmitter::Paste1Click()
{
    m_browserCommands->Paste1Click();
}

void TDirectorySubmitter::Cut1Click()
{
    m_browserCommands->Cut1Click();
}

void TDirectorySubmitter::SelectAll1Click()
{
    m_browserCommands->SelectAll1Click();
}

void TDirectorySubmitter::Search1Click()
{
    m_browserCommands->Search1Click();
}

void TDirectorySubmitter::InternetOptions1Click()
{
    m_browserCommands->InternetOptions1Click();
}

void TDirectorySubmitter::SpeedButtonScrollTopClick()
{
    m_browserCommands->SpeedButtonScrollTopClick();
}

void TDirectorySubmitter::SpeedButtonScrollBottomClick()
{
    m_browserCommands->SpeedButtonScrollBottomClick();
}

void TDirectorySubmitter::Zoom1Click()
{
    m_browserCommands->Zoom1Click();
}

void TDirectorySubmitter::Smallest1Click(QAction *item)
{
    m_browserCommands->Smallest1Click(item);
}

void TDirectorySubmitter::urkishWindows1Click(QAction *item)
{
    m_browserCommands->urkishWindows1Click(item);
}

void TDirectorySubmitter::DesignMode1Click()
{
    m_browserCommands->DesignMode1Click();
}

void TDirectorySubmitter::Edit2Click()
{
    m_browserCommands->Edit2Click();
}

// The dialog lives on the stack and exec blocks until it closes, so it is gone on return. It works
// on the default web profile and a settings file located from the program folder, not on the
// active tab.
void TDirectorySubmitter::showInternetOptions()
{
    InternetOptionsDialog dialog(QWebEngineProfile::defaultProfile(),
                                 InternetOptionsDialog::settingsFileIn(m_state.programFolder()),
                                 this);
    dialog.exec();
}
