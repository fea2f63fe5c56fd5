// The main menu: its items, their wiring, the Help menu's own commands and the menus that
// enable their items when they open.
#include "MainMenus.h"

#include "MakerSite.h"
#include "StandardErrorBox.h"
#include "TabBrowserAccess.h"

#include <QAction>
#include <QActionGroup>
#include <QDesktopServices>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QUrl>

namespace {
void hideAndDisable(QAction *item)
{
    item->setVisible(false);
    item->setEnabled(false);
}

QAction *addItem(QMenu *menu, const QString &caption, const QString &objectName)
{
    QAction *item = menu->addAction(caption);
    item->setObjectName(objectName);
    return item;
}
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

MainMenus::MainMenus(QMenuBar *menuBar, QWidget *dialogParent, Commands commands)
    : QObject(dialogParent), m_dialogParent(dialogParent), m_commands(std::move(commands))
{
    createFileMenu(menuBar);
    createBrowserMenu(menuBar);
    createEditMenu(menuBar);
    createSettingsMenu(menuBar);
    createHelpMenu(menuBar);
}

void MainMenus::wire(QAction *item, const std::function<void()> &command)
{
    connect(item, &QAction::triggered, this, guarded([command] { command(); }));
}

void MainMenus::createFileMenu(QMenuBar *menuBar)
{
    m_items.File1 = menuBar->addMenu(QStringLiteral("&File"));
    m_items.DirectorySubmitterroject1 = addItem(m_items.File1, QStringLiteral("&New Project"),
                                                QStringLiteral("DirectorySubmitterroject1"));
    m_items.OpenProject1 =
        addItem(m_items.File1, QStringLiteral("Open Project"), QStringLiteral("OpenProject1"));
    m_items.ProjectSettings1 = addItem(m_items.File1, QStringLiteral("Project Settings"),
                                       QStringLiteral("ProjectSettings1"));
    m_items.VerifyListings1 = addItem(m_items.File1, QStringLiteral("Verify Listings"),
                                      QStringLiteral("VerifyListings1"));
    m_items.CloseProject1 =
        addItem(m_items.File1, QStringLiteral("Close Project"), QStringLiteral("CloseProject1"));
    m_items.ExportDirList1 =
        addItem(m_items.File1, QStringLiteral("Export Dir List"), QStringLiteral("ExportDirList1"));
    hideAndDisable(m_items.ExportDirList1);
    m_items.DatabaseManager1 = addItem(m_items.File1, QStringLiteral("Database Manager"),
                                       QStringLiteral("DatabaseManager1"));
    m_items.File1->addSeparator();
    m_items.Exit1 = addItem(m_items.File1, QStringLiteral("&Exit"), QStringLiteral("Exit1"));

    wire(m_items.DirectorySubmitterroject1, m_commands.newProject);
    wire(m_items.OpenProject1, m_commands.openProject);
    wire(m_items.ProjectSettings1, m_commands.projectSettings);
    wire(m_items.VerifyListings1, m_commands.verifyListings);
    wire(m_items.CloseProject1, m_commands.closeProject);
    wire(m_items.ExportDirList1, m_commands.exportDirList);
    wire(m_items.DatabaseManager1, m_commands.databaseManager);
    wire(m_items.Exit1, m_commands.exit);
}

void MainMenus::createBrowserMenu(QMenuBar *menuBar)
{
    m_items.Browser1 = menuBar->addMenu(QStringLiteral("&Browser"));
    m_items.NewTabBlank =
        addItem(m_items.Browser1, QStringLiteral("&New Tab"), QStringLiteral("NewTabBlank"));
    m_items.Open1 =
        addItem(m_items.Browser1, QStringLiteral("&Open Local File"), QStringLiteral("Open1"));
    hideAndDisable(m_items.Open1);
    m_items.CloseCurrentTab1 = addItem(m_items.Browser1, QStringLiteral("&Close Current Tab"),
                                       QStringLiteral("CloseCurrentTab1"));
    m_items.Print1 =
        addItem(m_items.Browser1, QStringLiteral("&Print..."), QStringLiteral("Print1"));
    m_items.PrintPreview1 = addItem(m_items.Browser1, QStringLiteral("Print Previe&w"),
                                    QStringLiteral("PrintPreview1"));
    m_items.PageSetup1 =
        addItem(m_items.Browser1, QStringLiteral("Page &Setup"), QStringLiteral("PageSetup1"));
    for (QAction *item : {m_items.Print1, m_items.PrintPreview1, m_items.PageSetup1})
        hideAndDisable(item);

    m_items.CharacterSet1 = m_items.Browser1->addMenu(QStringLiteral("Encoding"));
    m_items.CharacterSet1->setObjectName(QStringLiteral("CharacterSet1"));
    hideAndDisable(m_items.CharacterSet1->menuAction());
    m_items.CharacterSetGroup = new QActionGroup(m_items.CharacterSet1);
    m_items.CharacterSetGroup->setExclusive(true);
    struct Charset
    {
        const char *name, *caption, *charset;
    };
    static const Charset charsets[] = {
        {"CharSetAutomatic", "Automatic", "_autodetect_all"},
        {"N23", nullptr, nullptr},
        {"CentralEuropeanISO1", "Central European (ISO)", "iso-8859-2"},
        {"WesternEuropeanISO1", "Western European (ISO)", "iso-8859-1"},
        {"UnicodeUTF81", "Unicode (UTF-8)", "utf-8"},
        {"N6", nullptr, nullptr},
        {"ArabicWindows1", "Arabic (Windows)", "windows-1256"},
        {"BalticWindows1", "Baltic (Windows)", "windows-1257"},
        {"ChineseSimplifiedGB2312", "Chinese Simplified (GB2312)", "gb2312"},
        {"ChineseTraditionalBIG51", "Chinese Traditional (Big5)", ""},
        {"GreekWindows1", "Greek (Windows)", "windows-1253"},
        {"Korean1", "Korean (ISO)", "iso-2022-kr"},
        {"haiWindows1", "Thai (Windows)", "windows-874"},
        {"urkishWindows1", "Turkish (Windows)", "windows-1254"},
    };
    for (const Charset &c : charsets) {
        QAction *item = c.caption ? m_items.CharacterSet1->addAction(QString::fromLatin1(c.caption))
                                  : m_items.CharacterSet1->addSeparator();
        item->setObjectName(QString::fromLatin1(c.name));
        if (!c.caption)
            continue;
        // The charset name travels in the hint, as the encoding command reads it from there.
        item->setToolTip(QString::fromLatin1(c.charset));
        item->setStatusTip(QString::fromLatin1(c.charset));
        item->setCheckable(true);
        item->setActionGroup(m_items.CharacterSetGroup);
        item->setChecked(qstrcmp(c.name, "CharSetAutomatic") == 0);
    }

    m_items.Zoom1 = m_items.Browser1->addMenu(QStringLiteral("Text Size"));
    m_items.Zoom1->setObjectName(QStringLiteral("Zoom1"));
    hideAndDisable(m_items.Zoom1->menuAction());
    QAction **sizes[] = {&m_items.Largest1, &m_items.Large1, &m_items.Medium1, &m_items.Small1,
                         &m_items.Smallest1};
    const char *sizeNames[] = {"Largest", "Large", "Medium", "Small", "Smallest"};
    for (int i = 0; i < 5; ++i) {
        QAction *item = addItem(m_items.Zoom1, QString::fromLatin1(sizeNames[i]),
                                QString::fromLatin1(sizeNames[i]) + QLatin1Char('1'));
        item->setCheckable(true);
        item->setData(4 - i); // the text-size level
        *sizes[i] = item;
    }

    m_items.DesignMode1 = addItem(m_items.Browser1, QStringLiteral("&Design Mode (beta)"),
                                  QStringLiteral("DesignMode1"));
    m_items.DesignMode1->setCheckable(true);
    hideAndDisable(m_items.DesignMode1);

    connect(m_items.Browser1, &QMenu::aboutToShow, this, guarded([this] { File1Click(); }));
    wire(m_items.NewTabBlank, m_commands.newTab);
    wire(m_items.Open1, m_commands.openLocalFile);
    wire(m_items.CloseCurrentTab1, m_commands.closeTab);
}

void MainMenus::createEditMenu(QMenuBar *menuBar)
{
    m_items.Edit2 = menuBar->addMenu(QStringLiteral("&Edit"));
    m_items.Edit2->setObjectName(QStringLiteral("Edit2"));
    hideAndDisable(m_items.Edit2->menuAction());
    m_items.Cut1 = addItem(m_items.Edit2, QStringLiteral("&Cut"), QStringLiteral("Cut1"));
    m_items.Copy1 = addItem(m_items.Edit2, QStringLiteral("Cop&y"), QStringLiteral("Copy1"));
    m_items.Paste1 = addItem(m_items.Edit2, QStringLiteral("&Paste"), QStringLiteral("Paste1"));
    m_items.SelectAll1 =
        addItem(m_items.Edit2, QStringLiteral("Select &All"), QStringLiteral("SelectAll1"));
    hideAndDisable(m_items.SelectAll1);
    m_items.Search1 = addItem(m_items.Edit2, QStringLiteral("&Search (Current Tab)..."),
                              QStringLiteral("Search1"));
}

void MainMenus::createSettingsMenu(QMenuBar *menuBar)
{
    m_items.Extras1 = menuBar->addMenu(QStringLiteral("&Settings"));
    m_items.Extras1->setObjectName(QStringLiteral("Extras1"));
    hideAndDisable(m_items.Extras1->menuAction());
    m_items.settings =
        addItem(m_items.Extras1, QStringLiteral("Program Settings"), QStringLiteral("settings"));
    m_items.InternetOptions1 = addItem(m_items.Extras1, QStringLiteral("Internet &Options..."),
                                       QStringLiteral("InternetOptions1"));
    connect(m_items.Extras1, &QMenu::aboutToShow, this, guarded([this] { Extras1Click(); }));
    // "Program Settings" does nothing.
}

void MainMenus::createHelpMenu(QMenuBar *menuBar)
{
    m_items.N9 = menuBar->addMenu(QStringLiteral("Help"));
    m_items.N9->setObjectName(QStringLiteral("N9"));
    m_items.Help1 = addItem(m_items.N9, QStringLiteral("&Help"), QStringLiteral("Help1"));
    hideAndDisable(m_items.Help1);
    m_items.Feedback1 = m_items.N9->addMenu(QStringLiteral("Feedback"));
    m_items.Feedback1->setObjectName(QStringLiteral("Feedback1"));
    m_items.ContactMe1 =
        addItem(m_items.Feedback1, QStringLiteral("Contact Me"), QStringLiteral("ContactMe1"));
    m_items.Visittheforum1 = addItem(m_items.Feedback1, QStringLiteral("Visit the forum"),
                                     QStringLiteral("Visittheforum1"));
    m_items.CheckforUpdates1 = addItem(m_items.N9, QStringLiteral("Check for Updates"),
                                       QStringLiteral("CheckforUpdates1"));
    m_items.About1 = addItem(m_items.N9, QStringLiteral("About"), QStringLiteral("About1"));
    m_items.N9->addSeparator();
    m_items.HomePage1 =
        addItem(m_items.N9, MakerSite::HomePageCaption, QStringLiteral("HomePage1"));

    wire(m_items.Help1, m_commands.help);
    wire(m_items.CheckforUpdates1, m_commands.checkForUpdates);
    connect(m_items.ContactMe1, &QAction::triggered, this, guarded([this] { ContactMe1Click(); }));
    connect(m_items.Visittheforum1, &QAction::triggered, this,
            guarded([this] { Visittheforum1Click(); }));
    connect(m_items.About1, &QAction::triggered, this, guarded([this] { N9Click(); }));
    connect(m_items.HomePage1, &QAction::triggered, this, guarded([this] { HomePage1Click(); }));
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
    TWebbrowser *browser = m_commands.activeBrowser();
    for (QAction *item : {m_items.Print1, m_items.PrintPreview1, m_items.PageSetup1})
        EnableIfDocument(browser, item);
}

void MainMenus::Extras1Click()
{
    EnableIfDocument(m_commands.activeBrowser(), m_items.InternetOptions1);
}
