#pragma once
// The handlers of the browser commands on the active tab: the hidden Browser, Edit and Settings
// menu items, the "Go Top"/"Go Bottom" buttons, and the keys a browser user expects (Ctrl+F,
// Ctrl+P, Ctrl+Plus, Ctrl+Minus, Ctrl+0), which reach the same handlers.
#include <QObject>
#include <functional>

class BrowserTabs;
class MainActions;
class ProgramState;
class QAction;
class QWidget;
class TWebbrowser;

class BrowserCommandMenus : public QObject
{
public:
    // Wires the named actions; the keys and dialogs belong to window. The Internet options
    // dialog keeps its settings in the program folder.
    BrowserCommandMenus(ProgramState &state, MainActions &actions, BrowserTabs &tabs,
                        QWidget *window);

    void Print1Click();
    void PrintPreview1Click();
    void PageSetup1Click();
    void Copy1Click();
    void Paste1Click();
    void Cut1Click();
    void SelectAll1Click();
    void Search1Click();
    void InternetOptions1Click();
    void SpeedButtonScrollTopClick();
    void SpeedButtonScrollBottomClick();
    // Checks the text size item of the page's current level.
    void Zoom1Click();
    // Sets the level of the clicked item and makes it the only one checked.
    void Smallest1Click(QAction *item);
    // Shows the page in the item's charset (its hint, kept as the status tip, which unlike the
    // tool tip does not fall back to the caption); the item is checked only when that worked.
    void urkishWindows1Click(QAction *item);
    void DesignMode1Click();
    void Edit2Click();
    // One text size up (+1) or down (-1), or back to the middle (0), from the keyboard.
    void stepTextSize(int step);

private:
    void wireMenus();
    void addShortcuts(QWidget *window);
    QList<QAction *> textSizeItems() const;
    QAction *item(const QString &name) const;
    void showInternetOptions();

    ProgramState &m_state;
    MainActions &m_actions;
    BrowserTabs &m_tabs;
    QWidget *m_window;
    QAction *m_checkedCharset = nullptr; // the encoding item checked last
};
