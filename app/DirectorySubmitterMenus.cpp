// The main menu and the tab strip's context menu. Items the window keeps hidden are still
// created (disabled and invisible) so that their handlers can be wired to them.
#include "DirectorySubmitter.h"
#include "MakerSite.h"
#include "StandardErrorBox.h"

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

namespace {
// Creates the menu bar's menus and the tab strip's context menu, and connects items to the
// window's handlers through guarded lambdas. addItem makes and names an entry; hideAndDisable
// withdraws one that is not offered, and bringing it back takes both setVisible and setEnabled. A
// whole menu is withdrawn through its menuAction, which leaves its entries in existence. The item
// pointers are kept in window members that other code connects to, so the menus have to be built
// before that code runs.
void hideAndDisable(QAction *item)
{
    item->setVisible(false);
    item->setEnabled(false);
}

// The menu owns the new action; callers keep a plain pointer that is good as long as the menu
// lives. The object name identifies the item independently of its caption.
QAction *addItem(QMenu *menu, const QString &caption, const QString &objectName)
{
    QAction *item = menu->addAction(caption);
    item->setObjectName(objectName);
    return item;
}
} // namespace

// The call order is the order on the menu bar, and the withdrawn Edit and Settings menus keep
// their places in it. Run this once: a second run would append the menus again and leave the
// members pointing at the newer set.
void TDirectorySubmitter::createMainMenu()
{
    createFileMenu();
    createBrowserMenu();
    createEditMenu();
    createSettingsMenu();
    createHelpMenu();
    createTabPopup();
}

void TDirectorySubmitter::createFileMenu()
{
    File1 = menuBar()->addMenu(QStringLiteral("&File"));
    DirectorySubmitterroject1 =
        addItem(File1, QStringLiteral("&New Project"), QStringLiteral("DirectorySubmitterroject1"));
    OpenProject1 = addItem(File1, QStringLiteral("Open Project"), QStringLiteral("OpenProject1"));
    ProjectSettings1 =
        addItem(File1, QStringLiteral("Project Settings"), QStringLiteral("ProjectSettings1"));
    CloseProject1 =
        addItem(File1, QStringLiteral("Close Project"), QStringLiteral("CloseProject1"));
    ExportDirList1 =
        addItem(File1, QStringLiteral("Export Dir List"), QStringLiteral("ExportDirList1"));
    // Its command is connected in connectOutcomeButtons, which uses this pointer, so this menu
    // must be built before that runs.
    hideAndDisable(ExportDirList1);
    DatabaseManager1 =
        addItem(File1, QStringLiteral("Database Manager"), QStringLiteral("DatabaseManager1"));
    File1->addSeparator();
    Exit1 = addItem(File1, QStringLiteral("&Exit"), QStringLiteral("Exit1"));

    connect(DirectorySubmitterroject1, &QAction::triggered, this,
            guarded([this] { ToolButton8Click(); }));
    connect(OpenProject1, &QAction::triggered, this, guarded([this] { OpenProject(); }));
    connect(ProjectSettings1, &QAction::triggered, this, guarded([this] { ToolButton12Click(); }));
    connect(CloseProject1, &QAction::triggered, this, guarded([this] { CloseProject(); }));
    connect(DatabaseManager1, &QAction::triggered, this,
            guarded([this] { DatabaseManager1Click(); }));
    // Exit goes through close(), so it passes the same closeEvent as the window's own close
    // button.
    connect(Exit1, &QAction::triggered, this, guarded([this] { close(); }));
}

void TDirectorySubmitter::createBrowserMenu()
{
    Browser1 = menuBar()->addMenu(QStringLiteral("&Browser"));
    NewTabBlank = addItem(Browser1, QStringLiteral("&New Tab"), QStringLiteral("NewTabBlank"));
    Open1 = addItem(Browser1, QStringLiteral("&Open Local File"), QStringLiteral("Open1"));
    hideAndDisable(Open1);
    CloseCurrentTab1 =
        addItem(Browser1, QStringLiteral("&Close Current Tab"), QStringLiteral("CloseCurrentTab1"));
    Print1 = addItem(Browser1, QStringLiteral("&Print..."), QStringLiteral("Print1"));
    PrintPreview1 =
        addItem(Browser1, QStringLiteral("Print Previe&w"), QStringLiteral("PrintPreview1"));
    PageSetup1 = addItem(Browser1, QStringLiteral("Page &Setup"), QStringLiteral("PageSetup1"));
    for (QAction *item : {Print1, PrintPreview1, PageSetup1})
        hideAndDisable(item);

    CharacterSet1 = Browser1->addMenu(QStringLiteral("Encoding"));
    CharacterSet1->setObjectName(QStringLiteral("CharacterSet1"));
    hideAndDisable(CharacterSet1->menuAction());
    CharacterSetGroup = new QActionGroup(CharacterSet1);
    CharacterSetGroup->setExclusive(true);
    struct Charset
    {
        const char *name, *caption, *charset;
    };
    // A row with a caption becomes a checkable charset item; one without is a separator and uses
    // just its name. The first row gives an item captioned Automatic that carries
    // "_autodetect_all", and the N23 row puts a dividing line under it.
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
        QAction *item = c.caption ? CharacterSet1->addAction(QString::fromLatin1(c.caption))
                                  : CharacterSet1->addSeparator();
        item->setObjectName(QString::fromLatin1(c.name));
        // Separators stop here, so they neither join the exclusive group nor become checkable.
        if (!c.caption)
            continue;
        // The charset name travels in the hint, as the encoding command reads it from there.
        item->setToolTip(QString::fromLatin1(c.charset));
        item->setStatusTip(QString::fromLatin1(c.charset));
        item->setCheckable(true);
        item->setActionGroup(CharacterSetGroup);
        // Automatic starts ticked. The test goes by the row's name, so renaming that row would
        // leave the group with nothing ticked.
        item->setChecked(qstrcmp(c.name, "CharSetAutomatic") == 0);
    }

    Zoom1 = Browser1->addMenu(QStringLiteral("Text Size"));
    Zoom1->setObjectName(QStringLiteral("Zoom1"));
    hideAndDisable(Zoom1->menuAction());
    // Holds the addresses of the five members so that the loop can fill them by index. It must
    // stay in step with the captions in the next array.
    QAction **sizes[] = {&Largest1, &Large1, &Medium1, &Small1, &Smallest1};
    const char *sizeNames[] = {"Largest", "Large", "Medium", "Small", "Smallest"};
    for (int i = 0; i < 5; ++i) {
        QAction *item = addItem(Zoom1, QString::fromLatin1(sizeNames[i]),
                                QString::fromLatin1(sizeNames[i]) + QLatin1Char('1'));
        item->setCheckable(true);
        // Counts down because the captions run from large to small: Largest (i = 0) gets 4, Medium
        // (i = 2) gets 2 and Smallest (i = 4) gets 0.
        item->setData(4 - i); // the text-size level
        *sizes[i] = item;
    }

    DesignMode1 =
        addItem(Browser1, QStringLiteral("&Design Mode (beta)"), QStringLiteral("DesignMode1"));
    DesignMode1->setCheckable(true);
    hideAndDisable(DesignMode1);

    // aboutToShow comes before the menu is drawn, so what File1Click changes on the items shows in
    // that same opening. Despite its name, the handler is tied to the Browser menu here.
    connect(Browser1, &QMenu::aboutToShow, this, guarded([this] { File1Click(); }));
    connect(NewTabBlank, &QAction::triggered, this, guarded([this] { NewTabBlankClick(); }));
    connect(CloseCurrentTab1, &QAction::triggered, this, guarded([this] { CloseTab1Click(); }));
}

void TDirectorySubmitter::createEditMenu()
{
    Edit2 = menuBar()->addMenu(QStringLiteral("&Edit"));
    Edit2->setObjectName(QStringLiteral("Edit2"));
    // This withdraws the menu as a whole; its entries are still created, so their pointers are
    // valid for code that uses them.
    hideAndDisable(Edit2->menuAction());
    Cut1 = addItem(Edit2, QStringLiteral("&Cut"), QStringLiteral("Cut1"));
    Copy1 = addItem(Edit2, QStringLiteral("Cop&y"), QStringLiteral("Copy1"));
    Paste1 = addItem(Edit2, QStringLiteral("&Paste"), QStringLiteral("Paste1"));
    SelectAll1 = addItem(Edit2, QStringLiteral("Select &All"), QStringLiteral("SelectAll1"));
    // Hidden on its own as well, so showing the Edit menu again would not bring it back.
    hideAndDisable(SelectAll1);
    Search1 = addItem(Edit2, QStringLiteral("&Search (Current Tab)..."), QStringLiteral("Search1"));
}

void TDirectorySubmitter::createSettingsMenu()
{
    Extras1 = menuBar()->addMenu(QStringLiteral("&Settings"));
    Extras1->setObjectName(QStringLiteral("Extras1"));
    hideAndDisable(Extras1->menuAction());
    settings = addItem(Extras1, QStringLiteral("Program Settings"), QStringLiteral("settings"));
    InternetOptions1 = addItem(Extras1, QStringLiteral("Internet &Options..."),
                               QStringLiteral("InternetOptions1"));
    connect(Extras1, &QMenu::aboutToShow, this, guarded([this] { Extras1Click(); }));
    // "Program Settings" does nothing.
}

void TDirectorySubmitter::createHelpMenu()
{
    N9 = menuBar()->addMenu(QStringLiteral("Help"));
    N9->setObjectName(QStringLiteral("N9"));
    Help1 = addItem(N9, QStringLiteral("&Help"), QStringLiteral("Help1"));
    // The handler is still connected below, so making the item visible and enabled is enough to
    // offer it.
    hideAndDisable(Help1);
    Feedback1 = N9->addMenu(QStringLiteral("Feedback"));
    Feedback1->setObjectName(QStringLiteral("Feedback1"));
    ContactMe1 = addItem(Feedback1, QStringLiteral("Contact Me"), QStringLiteral("ContactMe1"));
    Visittheforum1 =
        addItem(Feedback1, QStringLiteral("Visit the forum"), QStringLiteral("Visittheforum1"));
    CheckforUpdates1 =
        addItem(N9, QStringLiteral("Check for Updates"), QStringLiteral("CheckforUpdates1"));
    About1 = addItem(N9, QStringLiteral("About"), QStringLiteral("About1"));
    N9->addSeparator();
    HomePage1 = addItem(N9, MakerSite::HomePageCaption, QStringLiteral("HomePage1"));

    connect(Help1, &QAction::triggered, this, guarded([this] { Help1Click(); }));
    connect(CheckforUpdates1, &QAction::triggered, this,
            guarded([this] { CheckforUpdates1Click(); }));
    connect(ContactMe1, &QAction::triggered, this, guarded([this] { ContactMe1Click(); }));
    connect(Visittheforum1, &QAction::triggered, this, guarded([this] { Visittheforum1Click(); }));
    // N9Click answers the About item, not the opening of the menu called N9.
    connect(About1, &QAction::triggered, this, guarded([this] { N9Click(); }));
    connect(HomePage1, &QAction::triggered, this, guarded([this] { HomePage1Click(); }));
}

// The popup belongs to the window and is not part of the menu bar; it is filled here but not
// shown. Its item ends in the same CloseTab1Click as Close Current Tab.
void TDirectorySubmitter::createTabPopup()
{
    PCPopup = new QMenu(this);
    CloseTab1 = addItem(PCPopup, QStringLiteral("Close Tab"), QStringLiteral("CloseTab1"));
    connect(CloseTab1, &QAction::triggered, this, guarded([this] { CloseTab1Click(); }));
}
