#pragma once
// The main tool bar's navigation half: "Back", "Forward", " Stop", "Reload", "Dir Home",
// "Submit Page" and "Close Tab", acting on the active tab. The bar follows the active tab only
// (ActiveTabConnections): a background tab's history or load never changes these buttons.
// The outcome bar adds its buttons to the same tool bar.
#include "ActiveTabConnections.h"

#include <QObject>

class BrowserTab;
class BrowserTabs;
class MainActions;
class ProgramState;
class QToolBar;
class QWidget;

class NavigationBar : public QObject
{
public:
    // Builds the tool bar (object name "ToolBar1") inside a panel that is a child of parent.
    NavigationBar(ProgramState &state, MainActions &actions, BrowserTabs &tabs, QWidget *parent);

    QWidget *panel() const { return m_panel; } // "Panel12", holding the tool bar
    QToolBar *toolBar() const { return m_toolBar; }

    void ToolbtnBackClick();
    void ToolBtnForwardClick();
    void ToolBtnStopClick();
    void ToolBtnRefreshClick();
    // "Dir Home": the active tab's directory's own address.
    void ToolBtnHomeClick();
    // "Submit Page": the submission page of the active tab's directory.
    void DirectorySubmitPage();

    // Shows tab: its history state and which directory buttons apply, and follows its browser.
    void showTab(BrowserTab *tab);

private:
    void follow(TWebbrowser *browser);
    void setEnabled(const char *name, bool enabled);

    ProgramState &m_state;
    MainActions &m_actions;
    BrowserTabs &m_tabs;
    QWidget *m_panel = nullptr;
    QToolBar *m_toolBar = nullptr;
    ActiveTabConnections m_active;
};
