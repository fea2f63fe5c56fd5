// The Help menu's items (About box, the maker's pages) and the menus that enable their items
// when they open.
#include "DirectorySubmitter.h"

#include "MakerSite.h"
#include "TabBrowserAccess.h"

#include <QAction>
#include <QDesktopServices>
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

void TDirectorySubmitter::N9Click()
{
    QMessageBox::information(this, QStringLiteral("About Quorvane"), AboutText);
}

void TDirectorySubmitter::ContactMe1Click()
{
    QDesktopServices::openUrl(QUrl(MakerSite::ContactPage));
}

void TDirectorySubmitter::Visittheforum1Click()
{
    QDesktopServices::openUrl(QUrl(MakerSite::ForumPage));
}

void TDirectorySubmitter::HomePage1Click()
{
    QDesktopServices::openUrl(QUrl(MakerSite::HomePage));
}

void TDirectorySubmitter::EnableIfDocument(TWebbrowser *browser, QAction *item)
{
    item->setEnabled(browser && browserHasDocument(browser));
}

void TDirectorySubmitter::File1Click()
{
    TWebbrowser *browser = ActiveBrowser();
    for (QAction *item : {Print1, PrintPreview1, PageSetup1})
        EnableIfDocument(browser, item);
}

void TDirectorySubmitter::Extras1Click()
{
    EnableIfDocument(ActiveBrowser(), InternetOptions1);
}
