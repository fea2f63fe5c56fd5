#pragma once
// The top panel: the address edit "edURL" with "GO", the "INTERNAL" button that shows the tools
// window, a hidden list that keeps the exported directory lines, and the small button row
// "ProjectSelected" (the other parts add their buttons there). The panel stays hidden and
// disabled unless the run shows it (--internal); edURL holds the active tab's address either way.
#include <QObject>
#include <QStringList>

class BrowserTab;
class BrowserTabs;
class MainActions;
class ProgramState;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

class TopPanel : public QObject
{
    Q_OBJECT

public:
    TopPanel(ProgramState &state, MainActions &actions, BrowserTabs &tabs, QWidget *parent);

    QWidget *panel() const { return m_panel; }                 // "Panel1"
    QWidget *buttonRow() const { return m_buttonRow; }         // "ProjectSelected"
    QLineEdit *addressEdit() const { return m_edURL; }         // "edURL"
    QListWidget *exportedLines() const { return m_list; }      // "ListBox1"
    QPushButton *goButton() const { return m_btnGo; }          // "GO"
    QPushButton *internalButton() const { return m_internal; } // "INTERNAL"
    QString shownAddress() const;

    // "GO" and Enter in the address edit: loads its address in the active tab, waited for.
    void btnGoClick();
    void edURLDblClick();
    // Shows the panel for the whole run, or keeps it hidden and disabled.
    void showForRun(bool shown);
    // Hides and disables the panel again, unless the run shows it.
    void reset();
    void showExportedLines(const QStringList &lines);

Q_SIGNALS:
    // "INTERNAL": the tools window is wanted.
    void toolsWindowRequested();

private:
    void showTab(BrowserTab *tab);

    ProgramState &m_state;
    BrowserTabs &m_tabs;
    QWidget *m_panel = nullptr;
    QWidget *m_buttonRow = nullptr;
    QLineEdit *m_edURL = nullptr;
    QPushButton *m_btnGo = nullptr;
    QPushButton *m_internal = nullptr;
    QListWidget *m_list = nullptr;
    bool m_shownForRun = false;
};
