// The main menu's own commands: the About box, the maker's pages and the menus that enable their
// items when they open.
#include "MainMenus.h"

#include "BrowserTabs.h"
#include "MainActions.h"
#include "MakerSite.h"
#include "StandardErrorBox.h"
#include "TabBrowserAccess.h"

#include <QAction>
#include <QDesktopServices>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QUrl>

namespace {
const QString AboutText = QStringLiteral(
    "Quorvane\n"
    "Directory submission assistant\n\n"
    "This is a BETA release. Use it at your own risk.\n\n"
    "Copyright (c) the makers of Quorvane. All rights reserved.\n\n"
    "This software is provided \"as is\", without warranty of any kind, express or implied, "
    "including but not limited to the warranties of merchantability and fitness for a "
    "particular purpose. In no event shall the makers be liable for any claim, damages or other "
    "liability arising from the use of this software.\n\n"
    "You may use this copy for your own web sites. You may not resell, rent or redistribute "
    "it, nor remove this notice.");
} // namespace

MainMenus::MainMenus(MainActions &actions, BrowserTabs &tabs, QMenuBar *menuBar,
                     QWidget *dialogParent)
    : QObject(dialogParent), m_actions(actions), m_tabs(tabs), m_dialogParent(dialogParent)
{
    actions.fillMenuBar(menuBar);
    m_actions.connectCommand("ContactMe1", this, &MainMenus::ContactMe1Click);
    m_actions.connectCommand("Visittheforum1", this, &MainMenus::Visittheforum1Click);
    m_actions.connectCommand("About1", this, &MainMenus::N9Click);
    m_actions.connectCommand("HomePage1", this, &MainMenus::HomePage1Click);
    // "Program Settings" does nothing.
    connect(actions.menu(QStringLiteral("Browser1")), &QMenu::aboutToShow, this,
            guarded([this] { File1Click(); }));
    connect(actions.menu(QStringLiteral("Extras1")), &QMenu::aboutToShow, this,
            guarded([this] { Extras1Click(); }));
}

void MainMenus::N9Click()
{
    QMessageBox::information(m_dialogParent, QStringLiteral("About Quorvane"), AboutText);
}

void MainMenus::ContactMe1Click()
{
    QDesktopServices::openUrl(QUrl(MakerSite::ContactPage));
}

void MainMenus::Visittheforum1Click()
{
    QDesktopServices::openUrl(QUrl(MakerSite::ForumPage));
}

void MainMenus::HomePage1Click()
{
    QDesktopServices::openUrl(QUrl(MakerSite::HomePage));
}

void MainMenus::EnableIfDocument(TWebbrowser *browser, QAction *item)
{
    item->setEnabled(browser && browserHasDocument(browser));
}

void MainMenus::File1Click()
{
    TWebbrowser *browser = m_tabs.ActiveBrowser();
    for (const char *name : {"Print1", "PrintPreview1", "PageSetup1"})
        EnableIfDocument(browser, m_actions.action(QString::fromLatin1(name)));
}

void MainMenus::Extras1Click()
{
    EnableIfDocument(m_tabs.ActiveBrowser(), m_actions.action(QStringLiteral("InternetOptions1")));
}
