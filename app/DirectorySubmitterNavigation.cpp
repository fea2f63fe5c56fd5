// The main tool bar's navigation buttons, acting on the active tab's browser.
#include "DirectorySubmitter.h"

#include "TWebbrowser.h"
#include "TabBrowserAccess.h"
#include "WBFuncs.h"

#include <QTabWidget>
#include <QToolButton>

void TDirectorySubmitter::connectNavigationButtons()
{
    connect(ToolbtnBack, &QToolButton::clicked, this, [this] { ToolbtnBackClick(); });
    connect(ToolBtnForward, &QToolButton::clicked, this, [this] { ToolBtnForwardClick(); });
    connect(ToolBtnStop, &QToolButton::clicked, this, [this] { ToolBtnStopClick(); });
    connect(ToolBtnRefresh, &QToolButton::clicked, this, [this] { ToolBtnRefreshClick(); });
    connect(ToolBtnHome, &QToolButton::clicked, this, [this] { ToolBtnHomeClick(); });
    connect(ToolButton14, &QToolButton::clicked, this, [this] { CloseTab1Click(); });
}

void TDirectorySubmitter::ToolbtnBackClick()
{
    BrowserGoBack(ActiveBrowser());
}

void TDirectorySubmitter::ToolBtnForwardClick()
{
    BrowserGoForward(ActiveBrowser());
}

void TDirectorySubmitter::ToolBtnStopClick()
{
    BrowserStop(ActiveBrowser());
}

void TDirectorySubmitter::ToolBtnRefreshClick()
{
    BrowserRefresh(ActiveBrowser());
    ToolBtnStop->setEnabled(true);
}

void TDirectorySubmitter::ToolBtnHomeClick()
{
    // A directory tab's caption is the directory's own address.
    const QString caption = PageControl->tabText(PageControl->currentIndex());
    if (caption != QStringLiteral("Browser"))
        navigateBrowser(ActiveBrowser(), caption);
}
