#pragma once
// The main window's part behind the tools window's batch and database tools: the record view
// ("get curr record"), "delete bad sites!", "Login Required?", the known-site lists ("batch
// search PHPLD& cpLinks", "Mark in DB"), saving dBase.xml, the keywords list's double-click and
// the web search. The work is done by store/ (DirectoryMaintenance, KnownSiteLists,
// DirectoryDatabase); this part reads the tools window's controls and writes the results back.
#include "WebSearch.h"

#include <QObject>
#include <QString>
#include <functional>

class ProgramState;
class QWidget;
class RecordTable;
class TWebbrowser;
class TspecialForm;
class BrowserTabs;
class QueuePanel;
class ToolsWindowLink;

class InternalToolsActions : public QObject
{
    Q_OBJECT

public:
    // `window` is the main window: its caption shows the batch tools' progress, and the count
    // messages show over it.
    // Connects the tools window's controls whenever a tools window is attached to the link.
    InternalToolsActions(ProgramState &state, BrowserTabs &tabs, QueuePanel &queue,
                         ToolsWindowLink &tools, QWidget *window);

    // Connects the tools window's buttons, lists and search field (once per tools window).
    void connectControls(TspecialForm *tools);

    void Button1Click(); // "get curr record"
    // The tools that change the directory database change dBase.xml as it is on disk now and
    // save it at once (DirectoryDatabase::updateFile); the table here then shows the result.
    void Button3Click(); // "delete bad sites!"
    void Button4Click(); // "Login Required?"
    void Button5Click(); // "batch search PHPLD&& cpLinks"
    void Button6Click(); // "Mark in DB"
    void Button7Click(); // "save dBase.xml" and "save dbase"
    void eKeywordsDblClick(const QString &selected);
    void btnSearchClick();
    // The batch search's step for one directory: a browser and a script name, and no work.
    void batchSearchSave(TWebbrowser *browser, const QString &scriptName);

    // The search service the web search uses; WebSearch::Host unless a test points it at its
    // own server.
    QString webSearchHost = WebSearch::Host;

Q_SIGNALS:
    // "reload variant": the candidate lists are to be read again from the directory table.
    void candidateListsReloadRequested();

private:
    QString programFile(const QString &name) const;
    QString databasePath() const;
    // Loads the two known-site files into the tools window's lists; `quiet` leaves a list as it
    // was when its file cannot be read, else the failure is thrown before any list changes.
    void loadKnownSiteLists(bool quiet);
    void showCount(const QString &text, int count);

    ProgramState &m_state;
    BrowserTabs &m_tabs;
    QueuePanel &m_queue;
    ToolsWindowLink &m_tools;
    QWidget *m_window;
};
