#pragma once
// Setup mode: teaching a directory's field mapping by pointing at its page. While the tools
// window's "SETUP SITES MODE" is checked, a right-click in the active tab's page opens the role
// menu for the element under the mouse (SetupModeEventFilter catches the click before the page
// sees it); a role item stores the element's name in the role column of the active tab's
// directory, a preset item writes a whole mapping (DirectoryPresets). The address field then
// carries a second menu that stores the shown address as the directory's submission page,
// search page or _URL. Every item changes that one directory in dBase.xml as the file is now
// (DirectoryDatabase::updateDirectory) and saves it; a page that belongs to no directory is
// refused with a message and nothing is written. Also the element probe: once a second, while "Show
// Element under Mouse Cursor:" is checked, the element under the mouse is read into the tools
// window's fields with one page-script call.
#include "ReentryGuard.h"

#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>

class ProgramState;
class QAction;
class QLineEdit;
class QMenu;
class QTimer;
class RecordTable;
class TWebbrowser;
class BrowserTabs;
class ToolsWindowLink;

class SetupMode : public QObject
{
    Q_OBJECT

public:
    // The menus and the timer belong to `window`; edURL is the main window's address field.
    SetupMode(ProgramState &state, BrowserTabs &tabs, ToolsWindowLink &tools, QLineEdit *edURL,
              QWidget *window);

    QMenu *SET_MODE_MENU = nullptr;   // the role menu: the name item, the roles, the presets
    QMenu *SET_MODE_MENU_2 = nullptr; // the address menu: "SubmitLink", "SearchLink", "_URL"
    QTimer *Timer1 = nullptr;         // the element probe's timer, 1000 ms, always running

    // True while the tools window's "SETUP SITES MODE" box is checked.
    bool isOn() const;

    // "SETUP SITES MODE" clicked: checking it also checks "Show Element under Mouse Cursor:"
    // and gives the address field its menu; unchecking takes the menu away.
    void chkDisablePopupMenuClick();
    // The element probe at the mouse's position now.
    void Timer1Timer();
    // Reads the element at a screen position of the active tab's page into the element
    // fields; nothing without a browser with a document, or with no element there. The name
    // and href fields keep their text when the element has no such value.
    void probeAt(const QPoint &globalPos);
    // Opens the role menu at a screen position (the right-click's), after SET_MODE_MENUPopup.
    void openRoleMenu(const QPoint &globalPos);
    // Before the role menu shows: probes the element at the position, hands its name over in
    // the tools window's caption and shows it in the menu's first item.
    void SET_MODE_MENUPopup(const QPoint &globalPos);
    // A role item: stores the picked name in the role's column of the active tab's directory,
    // saves dBase.xml and rewrites the record view.
    void SetSEARCH1Click(const QString &roleColumn);
    // An address menu item: stores the address field's text in that column of the active tab's
    // directory and saves dBase.xml.
    void SClick(const QString &column);
    // A preset item ("phpLD + q", "phpLD + search", "cpLinks", "ADP"): writes its mapping into
    // the active tab's directory and saves dBase.xml.
    void applyPreset(const QString &caption);

    // The refusal shown for a page of no directory.
    static QString noDirectoryMessage();

Q_SIGNALS:
    // A directory of dBase.xml was changed: the record view shows it again.
    void directoryChanged();

private:
    void createRoleMenu(QWidget *window);
    void createAddressMenu(QWidget *window);
    // Changes the active tab's directory in dBase.xml with `change` (its row current), then
    // shows it in the record view. A page of no directory is refused.
    void changeActiveDirectory(const std::function<void(RecordTable &)> &change);

    ProgramState &m_state;
    BrowserTabs &m_tabs;
    ToolsWindowLink &m_tools;
    QLineEdit *m_edURL;
    QAction *m_nameItem = nullptr;
    ReentryGuard m_probing; // a probe waits for the page; the timer must not start another
};
