#pragma once
// The handlers of the browser commands on the active tab: the hidden Browser, Edit and Settings
// menu items, the "Go Top"/"Go Bottom" buttons, and the keys a browser user expects (Ctrl+F,
// Ctrl+P, Ctrl+Plus, Ctrl+Minus, Ctrl+0), which reach the same handlers.
#include "MainMenuItems.h"

#include <QObject>
#include <functional>

class QWidget;
class TWebbrowser;

class BrowserCommandMenus : public QObject
{
public:
    // The internet options dialog, shown by the window that keeps the program's settings.
    using ShowOptions = std::function<void()>;

    BrowserCommandMenus(const MainMenuItems &items, QWidget *window,
                        std::function<TWebbrowser *()> activeBrowser, ShowOptions showOptions);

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

    MainMenuItems m_items;
    std::function<TWebbrowser *()> m_activeBrowser;
    ShowOptions m_showOptions;
    QAction *m_checkedCharset = nullptr; // the encoding item checked last
};
