// The main window's command table: every menu item and tool button as one named action.
#include "MainActions.h"

#include "MakerSite.h"

#include <QAction>
#include <QActionGroup>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

namespace {
// Bits that can be combined, so they are tested with & and not compared: Hidden | Checkable gives
// 5, which counts as both. A new flag needs the next free power of two, 8.
enum Flag : unsigned {
    Plain = 0,
    Hidden = 1,    // created disabled and invisible; nothing shows it
    Disabled = 2,  // disabled until its part enables it
    Checkable = 4, // a check mark or radio item
};

// One command as plain data. The name is both the lookup key and the object name, so it must be
// unique across this table and the charset table: a second action under the same name would take
// the first one's place in the lookup.
struct ActionRow
{
    const char *name;
    const char *caption;
    const char *hint; // empty: the caption is the hint
    unsigned flags;
    QStyle::StandardPixmap icon; // SP_CustomBase: none
};
constexpr QStyle::StandardPixmap NoIcon = QStyle::SP_CustomBase;

// Every command, by the name the program knows it under.
const ActionRow Actions[] = {
    // File
    {"DirectorySubmitterroject1", "&New Project", "", Plain, NoIcon},
    {"OpenProject1", "Open Project", "", Plain, NoIcon},
    {"ProjectSettings1", "Project Settings", "", Plain, NoIcon},
    {"VerifyListings1", "Verify Listings", "", Plain, NoIcon},
    {"CloseProject1", "Close Project", "", Plain, NoIcon},
    {"ExportDirList1", "Export Dir List", "", Hidden, NoIcon},
    {"DatabaseManager1", "Database Manager", "", Plain, NoIcon},
    {"Exit1", "&Exit", "", Plain, NoIcon},
    // Browser
    {"NewTabBlank", "&New Tab", "", Plain, NoIcon},
    {"Open1", "&Open Local File", "", Hidden, NoIcon},
    {"CloseCurrentTab1", "&Close Current Tab", "", Plain, NoIcon},
    {"Print1", "&Print...", "", Hidden, NoIcon},
    {"PrintPreview1", "Print Previe&w", "", Hidden, NoIcon},
    {"PageSetup1", "Page &Setup", "", Hidden, NoIcon},
    {"Largest1", "Largest", "", Checkable, NoIcon},
    {"Large1", "Large", "", Checkable, NoIcon},
    {"Medium1", "Medium", "", Checkable, NoIcon},
    {"Small1", "Small", "", Checkable, NoIcon},
    {"Smallest1", "Smallest", "", Checkable, NoIcon},
    {"DesignMode1", "&Design Mode (beta)", "", Hidden | Checkable, NoIcon},
    // Edit
    {"Cut1", "&Cut", "", Plain, NoIcon},
    {"Copy1", "Cop&y", "", Plain, NoIcon},
    {"Paste1", "&Paste", "", Plain, NoIcon},
    {"SelectAll1", "Select &All", "", Hidden, NoIcon},
    {"Search1", "&Search (Current Tab)...", "", Plain, NoIcon},
    // Settings
    {"settings", "Program Settings", "", Plain, NoIcon},
    {"InternetOptions1", "Internet &Options...", "", Plain, NoIcon},
    // Help
    {"Help1", "&Help", "", Hidden, NoIcon},
    {"ContactMe1", "Contact Me", "", Plain, NoIcon},
    {"Visittheforum1", "Visit the forum", "", Plain, NoIcon},
    {"CheckforUpdates1", "Check for Updates", "", Plain, NoIcon},
    {"About1", "About", "", Plain, NoIcon},
    {"HomePage1", "", "", Plain, NoIcon}, // captioned with the maker's address below
    // The main tool bar
    {"ToolbtnBack", "Back", "Go Back", Disabled, QStyle::SP_ArrowBack},
    {"ToolBtnForward", "Forward", "Go Forward", Disabled, QStyle::SP_ArrowForward},
    {"ToolBtnStop", " Stop", "Cancel", Disabled, QStyle::SP_BrowserStop},
    {"ToolBtnRefresh", "Reload", "Reload Page", Plain, QStyle::SP_BrowserReload},
    {"ToolBtnHome", "Dir Home", "Directory Home Page", Plain, QStyle::SP_DirHomeIcon},
    {"DirSubmitBtn", "Submit Page", "Directory Submit Page", Disabled,
     QStyle::SP_FileDialogDetailedView},
    {"ToolButton14", "Close Tab", "Close active browser", Plain, QStyle::SP_DialogCloseButton},
    {"ToolButton2", "Bad Site", "", Plain, QStyle::SP_MessageBoxCritical},
    {"ToolButton7", "Listed", "", Plain, QStyle::SP_DialogApplyButton},
    {"ToolBtnFavorites", "Submitted", "", Plain, QStyle::SP_DialogSaveButton},
    // The top panel's small buttons
    {"SpeedButton2", "", "Go Top", Plain, QStyle::SP_ArrowUp},
    {"SpeedButton1", "", "Go Bottom", Plain, QStyle::SP_ArrowDown},
    {"SpeedButton4", "db", "Load dBase", Plain, NoIcon},
    {"SpeedButton5", "t-Fill", "Test Fill", Plain, NoIcon},
    {"SpeedButton6", "BAD", "Mark BAD SITE", Plain, NoIcon},
    {"SpeedButton7", "Login Required", "Site REQUIRES LOGIN", Plain, NoIcon},
    {"SpeedButton8", "", "", Plain, QStyle::SP_FileDialogInfoView},
    // The tab strip's menu
    {"CloseTab1", "Close Tab", "", Plain, NoIcon},
    // The queue: "Next" with its menu, and the grid's menu
    {"ToolButton3", "Next", "", Plain, QStyle::SP_MediaSkipForward},
    {"OpenNext51", "Open Next 5", "", Plain, NoIcon},
    {"OpenNext101", "Open Next 10", "", Plain, NoIcon},
    {"OpenSelected1", "Open Selected", "", Plain, NoIcon},
    {"N12", "Open in new tab", "", Plain, NoIcon},
    // Auto Fill with its menu, and reloading the Site Info values
    {"AutoFill", "Auto Fill", "", Plain, QStyle::SP_DialogApplyButton},
    {"ReloadValues", "Reload", "", Plain, NoIcon},
    {"SearchURL1", "Fill Search - URL", "", Checkable, NoIcon},
    {"SearchTitle1", "Fill Search - Title", "", Checkable, NoIcon},
    {"ShowFillReport1", "Show fill report", "", Plain, NoIcon},
    {"SaveMapping1", "Save Mapping", "", Plain, NoIcon},
};

// The "Encoding" items: the charset name travels in the hint, as the encoding command reads it
// from there. A row without a caption is a separator.
struct CharsetRow
{
    // The charset may be null only where the caption is null too, because createCharacterSets
    // leaves such a row before it reads the charset.
    const char *name, *caption, *charset;
};
const CharsetRow Charsets[] = {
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

// The main menu: each menu's name, caption and items in order ("-" a separator, ">Name" a
// sub-menu made before).
struct MenuRow
{
    // An item name must match an action's name exactly, and a name after ">" must belong to a row
    // of SubMenus; neither is checked when the program is built.
    const char *name;
    const char *caption;
    bool hidden;
    QList<const char *> items;
};
// These are filled before the main menus, which refer to them by name. "Encoding" has no items
// here because the constructor adds them from the charset table.
const MenuRow SubMenus[] = {
    {"CharacterSet1", "Encoding", true, {}},
    {"Zoom1", "Text Size", true, {"Largest1", "Large1", "Medium1", "Small1", "Smallest1"}},
    {"Feedback1", "Feedback", false, {"ContactMe1", "Visittheforum1"}},
};
// The order of the rows is the order on the menu bar. A hidden menu is still built and added, so
// its items exist and can be used by buttons.
const MenuRow Menus[] = {
    {"File1",
     "&File",
     false,
     {"DirectorySubmitterroject1", "OpenProject1", "ProjectSettings1", "VerifyListings1",
      "CloseProject1", "ExportDirList1", "DatabaseManager1", "-", "Exit1"}},
    {"Browser1",
     "&Browser",
     false,
     {"NewTabBlank", "Open1", "CloseCurrentTab1", "Print1", "PrintPreview1", "PageSetup1",
      ">CharacterSet1", ">Zoom1", "DesignMode1"}},
    {"Edit2", "&Edit", true, {"Cut1", "Copy1", "Paste1", "SelectAll1", "Search1"}},
    {"Extras1", "&Settings", true, {"settings", "InternetOptions1"}},
    {"N9", "Help", false, {"Help1", ">Feedback1", "CheckforUpdates1", "About1", "-", "HomePage1"}},
};

constexpr int LargeButtonWidth = 66;
constexpr int LargeButtonHeight = 37;

// Both states are set, so making an item visible again is not enough to bring it back: it must be
// enabled as well. Given a menu's own action, this takes the whole menu out of sight.
void hideAndDisable(QAction *item)
{
    item->setVisible(false);
    item->setEnabled(false);
}

// Table texts must stay within Latin-1. A character saved as two UTF-8 bytes would come out as two
// wrong characters.
QString text(const char *latin1)
{
    return QString::fromLatin1(latin1);
}
} // namespace

// Builds the actions first, then the menus that refer to them. The order matters: a menu row looks
// up its actions by name, and a main menu looks up its sub-menus, so each must be registered
// before the row that uses it.
MainActions::MainActions(QWidget *window) : QObject(window)
{
    createActions(window);
    createCharacterSets();
    const auto fill = [this, window](const MenuRow &row) {
        QMenu *menu = addMenu(window, text(row.name), text(row.caption));
        for (const char *item : row.items) {
            // The contents are compared; == would compare the addresses of two string literals.
            if (qstrcmp(item, "-") == 0)
                menu->addSeparator();
            else if (item[0] == '>')
                menu->addMenu(m_menus.value(text(item + 1)));
            else
                menu->addAction(action(text(item)));
        }
        // This hides the menu's entry in its parent and leaves the items alone: "Copy" keeps its
        // enabled state although the "Edit" menu is hidden.
        if (row.hidden)
            hideAndDisable(menu->menuAction());
    };
    for (const MenuRow &row : SubMenus)
        fill(row);
    // Done between the two loops, when the "Encoding" menu exists and before it is placed in the
    // "Browser" menu.
    for (QAction *item : characterSetItems())
        m_menus.value(QStringLiteral("CharacterSet1"))->addAction(item);
    for (const MenuRow &row : Menus)
        fill(row);
}

void MainActions::createActions(QWidget *window)
{
    for (const ActionRow &row : Actions) {
        auto *item = new QAction(text(row.caption), window);
        item->setObjectName(text(row.name));
        const QString hint = text(row.hint);
        // An empty hint falls back to the caption without outer spaces: "Bad Site" is its own
        // hint, while " Stop" has the hint "Cancel".
        item->setToolTip(hint.isEmpty() ? item->text().trimmed() : hint);
        if (row.icon != NoIcon)
            item->setIcon(window->style()->standardIcon(row.icon));
        item->setCheckable(row.flags & Checkable);
        // Hidden and Disabled are handled separately: a Disabled item stays visible and greyed, so
        // the user can see that it exists.
        if (row.flags & Hidden)
            hideAndDisable(item);
        if (row.flags & Disabled)
            item->setEnabled(false);
        // From here on action() can find the item. The later steps, here and in the constructor,
        // rely on this.
        m_actions.insert(item->objectName(), item);
    }
    // The caption comes from a constant outside the table, so it is set once the loop has made the
    // action.
    action(QStringLiteral("HomePage1"))->setText(MakerSite::HomePageCaption);
    const QList<QAction *> sizes = textSizes();
    // Largest1 is first and gets 4, Medium1 gets 2 and Smallest1 gets 0. The levels follow from
    // the position in textSizes, so its order must not change, and a sixth size would need a new
    // starting number.
    for (int i = 0; i < sizes.size(); ++i)
        sizes[i]->setData(4 - i); // the text-size level
}

void MainActions::createCharacterSets()
{
    // Exclusive, so choosing one encoding unticks the one before.
    m_characterSets = new QActionGroup(this);
    m_characterSets->setExclusive(true);
    for (const CharsetRow &row : Charsets) {
        // A separator row has a null caption, which is tested here so that its action simply gets
        // an empty text.
        auto *item = new QAction(row.caption ? text(row.caption) : QString(), this);
        item->setObjectName(text(row.name));
        // Registered before the separator test because characterSetItems looks up every row of the
        // table by name, the separators included.
        m_actions.insert(item->objectName(), item);
        if (!row.caption) {
            item->setSeparator(true);
            continue;
        }
        item->setToolTip(text(row.charset));
        item->setStatusTip(text(row.charset));
        item->setCheckable(true);
        item->setActionGroup(m_characterSets);
        // One row has this name, so exactly one item starts ticked, and the group keeps it that
        // way as the user chooses.
        item->setChecked(qstrcmp(row.name, "CharSetAutomatic") == 0);
    }
}

// Makes a menu and registers it under its name. Registering is what lets a later ">" row and
// menu() find it; the parent owns the menu.
QMenu *MainActions::addMenu(QWidget *parent, const QString &name, const QString &caption)
{
    auto *menu = new QMenu(caption, parent);
    menu->setObjectName(name);
    m_menus.insert(name, menu);
    return menu;
}

// Finds a command by name. An unknown name is a programming error: a debug build stops with the
// name in the message, while a build without assertions returns null, which callers do not test
// for.
QAction *MainActions::action(const QString &name) const
{
    QAction *item = m_actions.value(name);
    Q_ASSERT_X(item, "MainActions::action", qPrintable(name));
    return item;
}

QMenu *MainActions::menu(const QString &name) const
{
    // An unknown name is treated as in action(): an assertion in debug builds, otherwise null.
    QMenu *found = m_menus.value(name);
    Q_ASSERT_X(found, "MainActions::menu", qPrintable(name));
    return found;
}

// Lists the sizes from largest to smallest; createActions derives each level from this order.
QList<QAction *> MainActions::textSizes() const
{
    QList<QAction *> sizes;
    for (const char *name : {"Largest1", "Large1", "Medium1", "Small1", "Smallest1"})
        sizes.append(action(text(name)));
    return sizes;
}

// Keeps the table's order and includes the separators, so the menu is grouped just as the table
// is.
QList<QAction *> MainActions::characterSetItems() const
{
    QList<QAction *> items;
    for (const CharsetRow &row : Charsets)
        items.append(action(text(row.name)));
    return items;
}

// Adds the top-level menus only, since the sub-menus already hang inside their parents. Hidden
// menus are added as well but stay out of sight, as their own actions are invisible.
void MainActions::fillMenuBar(QMenuBar *menuBar)
{
    for (const MenuRow &row : Menus)
        menuBar->addMenu(menu(text(row.name)));
}

// Puts a command on the main tool bar. The button takes its text, icon, hint and enabled state
// from the action, so enabling or disabling the action also updates the button and a menu item
// that shares it.
QToolButton *MainActions::addLargeButton(QToolBar *toolBar, const QString &name) const
{
    auto *button = new QToolButton(toolBar);
    button->setObjectName(name);
    button->setDefaultAction(action(name));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // A minimum and not a fixed size, so short captions give buttons of equal width while long
    // ones are not cut off.
    button->setMinimumSize(LargeButtonWidth, LargeButtonHeight); // wider for long captions
    toolBar->addWidget(button);
    return button;
}

// Puts a command in a panel that must already have a layout, because the layout is used without a
// test. No button style is set, so Qt shows just the icon, or the text when the action has none,
// as with "db".
QToolButton *MainActions::addSmallButton(QWidget *panel, const QString &name) const
{
    auto *button = new QToolButton(panel);
    button->setObjectName(name);
    button->setDefaultAction(action(name));
    panel->layout()->addWidget(button);
    return button;
}

// Makes a button with its text beside the icon and, if a menu is given, an arrow that opens it. A
// null menu is allowed and gives a plain button.
QToolButton *MainActions::addMenuButton(QToolBar *toolBar, const QString &name, QMenu *menu) const
{
    auto *button = new QToolButton(toolBar);
    button->setObjectName(name);
    button->setDefaultAction(action(name));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    if (menu) {
        button->setMenu(menu);
        // This mode splits the button: the main part runs the command at once and the arrow opens
        // the menu. With Qt's default mode the user would have to hold the button down to see the
        // menu.
        button->setPopupMode(QToolButton::MenuButtonPopup);
    }
    toolBar->addWidget(button);
    return button;
}
