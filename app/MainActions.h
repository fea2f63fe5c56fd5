#pragma once
// Every command of the main window's menus and tool buttons, created once from one table and
// reached by name: "ToolButton3" is "Next", "CloseProject1" is "Close Project", and so on. The
// parts that own a command connect its action and keep its enabled state; menus and tool bars
// only show the actions (a tool button takes its action as its default action, and carries the
// action's name as its object name).
#include "StandardErrorBox.h"

#include <QAction>
#include <QHash>
#include <QObject>
#include <QString>

class QActionGroup;
class QMenu;
class QMenuBar;
class QToolBar;
class QToolButton;
class QWidget;

class MainActions : public QObject
{
public:
    // The actions belong to `window` (their shortcuts and icons come from it).
    explicit MainActions(QWidget *window);

    // The action of that name; a name the table does not hold is a programming error.
    QAction *action(const QString &name) const;
    // The menus of the main menu and their sub-menus, by name ("File1", "CharacterSet1", ...).
    QMenu *menu(const QString &name) const;
    // The exclusive group of the "Encoding" items.
    QActionGroup *characterSets() const { return m_characterSets; }
    // The "Encoding" menu's items in order, with its two separators.
    QList<QAction *> characterSetItems() const;
    // "Largest" down to "Smallest"; each item's data is its text-size level (4 to 0).
    QList<QAction *> textSizes() const;

    // Runs receiver's handler whenever the named action is triggered (a failure reaches the
    // standard error box).
    template <class Receiver>
    void connectCommand(const char *name, Receiver *receiver, void (Receiver::*handler)()) const
    {
        QObject::connect(action(QString::fromLatin1(name)), &QAction::triggered, receiver,
                         guarded([receiver, handler] { (receiver->*handler)(); }));
    }

    // Fills the window's menu bar with File, Browser, Edit, Settings and Help.
    void fillMenuBar(QMenuBar *menuBar);

    // A large tool button (icon over caption) showing the named action, added to toolBar.
    QToolButton *addLargeButton(QToolBar *toolBar, const QString &name) const;
    // A small button showing the named action, added to the layout of panel.
    QToolButton *addSmallButton(QWidget *panel, const QString &name) const;
    // A button beside its caption showing the named action, added to toolBar; a menu given
    // drops down from the button's arrow.
    QToolButton *addMenuButton(QToolBar *toolBar, const QString &name, QMenu *menu) const;

private:
    void createActions(QWidget *window);
    void createCharacterSets();
    QMenu *addMenu(QWidget *parent, const QString &name, const QString &caption);

    QHash<QString, QAction *> m_actions;
    QHash<QString, QMenu *> m_menus;
    QActionGroup *m_characterSets = nullptr;
};
