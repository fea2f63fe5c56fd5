#pragma once
// The main menu: File, Browser, Edit, Settings and Help shown from the window's actions. The Help
// menu's own items (About box, the maker's pages) and the enabling of items when a menu opens are
// handled here; the other items belong to the parts that own their commands.
#include <QObject>

class BrowserTabs;
class MainActions;
class QMenuBar;
class QWidget;
class QAction;
class TWebbrowser;

class MainMenus : public QObject
{
public:
    // Fills menuBar; message boxes show over dialogParent.
    MainMenus(MainActions &actions, BrowserTabs &tabs, QMenuBar *menuBar, QWidget *dialogParent);

    void N9Click(); // "About"
    void ContactMe1Click();
    void Visittheforum1Click();
    void HomePage1Click();
    // The Browser menu's print items and the Settings menu's Internet Options are enabled
    // when they open, while the active tab holds a document.
    void File1Click();
    void Extras1Click();
    static void EnableIfDocument(TWebbrowser *browser, QAction *item);

private:
    MainActions &m_actions;
    BrowserTabs &m_tabs;
    QWidget *m_dialogParent;
};
