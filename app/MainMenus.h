#pragma once
// The main menu: File, Browser, Edit, Settings and Help. The Help menu's own items (About box,
// the maker's pages) and the enabling of items when a menu opens are handled here; every other
// item runs the command the window hands in.
#include "MainMenuItems.h"

#include <QObject>

#include <functional>

class QMenuBar;
class QWidget;
class TWebbrowser;

class MainMenus : public QObject
{
public:
    // The commands of the items whose work belongs to other parts of the window.
    struct Commands
    {
        std::function<void()> newProject, openProject, projectSettings, closeProject;
        std::function<void()> exportDirList, databaseManager, exit;
        std::function<void()> verifyListings;
        std::function<void()> newTab, openLocalFile, closeTab;
        std::function<void()> help, checkForUpdates;
        std::function<TWebbrowser *()> activeBrowser;
    };

    // Fills menuBar; message boxes show over dialogParent. Items the window keeps hidden are
    // still created (disabled and invisible), so that their commands can be wired to them.
    MainMenus(QMenuBar *menuBar, QWidget *dialogParent, Commands commands);

    const MainMenuItems &items() const { return m_items; }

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
    void createFileMenu(QMenuBar *menuBar);
    void createBrowserMenu(QMenuBar *menuBar);
    void createEditMenu(QMenuBar *menuBar);
    void createSettingsMenu(QMenuBar *menuBar);
    void createHelpMenu(QMenuBar *menuBar);
    void wire(QAction *item, const std::function<void()> &command);

    QWidget *m_dialogParent;
    Commands m_commands;
    MainMenuItems m_items;
};
