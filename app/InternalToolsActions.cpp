/*
 * Runs the tools window's batch jobs on the directory database and on two lists of known sites.
 * Control enters through the link: each attached tools window gets its controls connected here,
 * and a handler that needs the window asks the link for it again and does nothing when there is
 * none. Jobs that change the database pass a callback to DirectoryDatabase::updateFile, which
 * hands them the table from disk, while views and counts read the table in memory. The known-site
 * jobs first load their files into the window's list widgets and then work from the widgets'
 * entries.
 */
#include "InternalToolsActions.h"

#include "BrowserTabs.h"
#include "DirectoryDatabase.h"
#include "DirectoryDatabaseUpdates.h"
#include "DirectoryMaintenance.h"
#include "InternalToolsWindow.h"
#include "KnownSiteLists.h"
#include "ProgramState.h"
#include "QueuePanel.h"
#include "RecordTable.h"
#include "StandardErrorBox.h"
#include "ToolsWindowLink.h"
#include "WBFuncs.h"

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

InternalToolsActions::InternalToolsActions(ProgramState &state, BrowserTabs &tabs,
                                           QueuePanel &queue, ToolsWindowLink &tools,
                                           QWidget *window)
    : QObject(window), m_state(state), m_tabs(tabs), m_queue(queue), m_tools(tools),
      m_window(window)
{
    // The connection reacts to later attachments, so a tools window attached before this object
    // was made is not connected by it.
    connect(&tools, &ToolsWindowLink::attached, this,
            [this](TspecialForm *toolsWindow) { connectControls(toolsWindow); });
}

void InternalToolsActions::connectControls(TspecialForm *tools)
{
    // The "Addons" page lists the candidate names of each role: the program's own lists, which
    // every rebuild refills in place.
    tools->showCandidateLists(m_state.candidateLists());
    // Ties a button to a member function. Nothing removes or detects an earlier connection, so a
    // second connectControls call for the same window would make one click run its action twice.
    const auto onClick = [this](QPushButton *button, void (InternalToolsActions::*action)()) {
        connect(button, &QPushButton::clicked, this,
                guarded([this, action] { (this->*action)(); }));
    };
    onClick(tools->Button1, &InternalToolsActions::Button1Click);
    onClick(tools->Button3, &InternalToolsActions::Button3Click);
    onClick(tools->Button4, &InternalToolsActions::Button4Click);
    onClick(tools->Button5, &InternalToolsActions::Button5Click);
    onClick(tools->Button6, &InternalToolsActions::Button6Click);
    onClick(tools->Button7, &InternalToolsActions::Button7Click);
    // Two buttons share this handler on purpose: both save the database.
    onClick(tools->Button8, &InternalToolsActions::Button7Click);
    // Reloading is left to whoever listens to the signal; nothing is read here.
    connect(tools->Button2, &QPushButton::clicked, this,
            guarded([this] { emit candidateListsReloadRequested(); }));
    connect(tools->btnSearch, &QToolButton::clicked, this, guarded([this] { btnSearchClick(); }));
    connect(tools->edSearch, &QLineEdit::returnPressed, this,
            guarded([this] { btnSearchClick(); }));
    connect(tools->eKeywords, &QListView::doubleClicked, this,
            guarded([this](const QModelIndex &index) {
                eKeywordsDblClick(index.data(Qt::DisplayRole).toString());
            }));
}

QString InternalToolsActions::programFile(const QString &name) const
{
    // The parts are joined without a separator, so the program folder must end with one.
    return m_state.programFolder() + name;
}

void InternalToolsActions::Button1Click()
{
    TspecialForm *tools = m_tools.toolsWindow();
    if (!tools)
        return;
    RecordTable *table = &m_state.directories();
    // With no record to show, the view is emptied, so the lines of an earlier record do not stay
    // on screen.
    if (table->isEmpty()) {
        tools->showRecordLines({});
        return;
    }
    tools->showRecordLines(DirectoryMaintenance::recordLines(*table));
}

// The number follows the text directly, so the text brings its own colon and space: "Bad sites: "
// with 7 shows "Bad sites: 7".
void InternalToolsActions::showCount(const QString &text, int count)
{
    QMessageBox::information(m_window, QApplication::applicationName(),
                             text + QString::number(count));
}

void InternalToolsActions::Button3Click()
{
    RecordTable *table = &m_state.directories();
    // Filled by the callback while updateFile runs. The message comes after that call, so if it
    // throws, no count is shown.
    int deleted = 0;
    DirectoryDatabase::updateFile(databasePath(), *table, [&](RecordTable &onDisk) {
        deleted = DirectoryMaintenance::deleteBadSites(onDisk);
    });
    showCount(QStringLiteral("Bad sites: "), deleted);
}

void InternalToolsActions::Button4Click()
{
    // Counting changes nothing, so the table in memory is enough and the file is not touched.
    RecordTable *table = &m_state.directories();
    showCount(QStringLiteral("Login Required: "), DirectoryMaintenance::countLoginRequired(*table));
}

void InternalToolsActions::loadKnownSiteLists(bool quiet)
{
    TspecialForm *tools = m_tools.toolsWindow();
    if (!tools)
        return;
    const QString phpLdPath = programFile(KnownSiteLists::phpLdFileName);
    const QString cpLinksPath = programFile(KnownSiteLists::cpLinksFileName);
    if (!quiet) {
        // Both files are read before either list changes.
        const QStringList phpLd = KnownSiteLists::load(phpLdPath);
        const QStringList cpLinks = KnownSiteLists::load(cpLinksPath);
        TspecialForm::setEntries(tools->phpLD, phpLd);
        TspecialForm::setEntries(tools->cpLinks, cpLinks);
        return;
    }
    // Each file has its own try block, so failing to read the first does not keep the second from
    // loading. Errors of other types still leave the function.
    const auto loadInto = [](QListWidget *list, const QString &path) {
        try {
            TspecialForm::setEntries(list, KnownSiteLists::load(path));
        } catch (const QuorvaneError &) {
            // A file that cannot be read leaves its list as it was.
        }
    };
    loadInto(tools->phpLD, phpLdPath);
    loadInto(tools->cpLinks, cpLinksPath);
}

void InternalToolsActions::Button5Click()
{
    TspecialForm *tools = m_tools.toolsWindow();
    RecordTable *queue = m_queue.queueTable();
    if (!tools || !queue)
        return;
    loadKnownSiteLists(true);
    // The entries are copied out before the walk, which therefore works on fixed lists whatever
    // happens to the widgets meanwhile.
    const QStringList phpLd = TspecialForm::entries(tools->phpLD);
    const QStringList cpLinks = TspecialForm::entries(tools->cpLinks);
    // The callback runs for each directory visited and shows its record number as progress in the
    // main window's caption. The returned count decides below whether the files are written; with
    // nothing visited they stay untouched.
    const int visited = KnownSiteLists::walkUnknownSites(*queue, phpLd, cpLinks, [&](int recNo) {
        batchSearchSave(m_tabs.browserOfTab(0), QStringLiteral("phpld"));
        m_window->setWindowTitle(QString::number(recNo));
    });
    // The step changes neither list, so one save after the walk writes what a save after
    // every directory would.
    if (visited > 0) {
        KnownSiteLists::save(programFile(KnownSiteLists::cpLinksFileName),
                             TspecialForm::entries(tools->cpLinks));
        KnownSiteLists::save(programFile(KnownSiteLists::phpLdFileName),
                             TspecialForm::entries(tools->phpLD));
    }
}

void InternalToolsActions::batchSearchSave(TWebbrowser *, const QString &)
{
    // No behaviour: the step only marks where a per-directory script search would run.
}

void InternalToolsActions::Button6Click()
{
    TspecialForm *tools = m_tools.toolsWindow();
    RecordTable *table = &m_state.directories();
    if (!tools)
        return;
    // Not quiet here: an unreadable file throws before the database is opened for change, so
    // directories are never marked from a list left over from earlier.
    loadKnownSiteLists(false);
    const QStringList phpLd = TspecialForm::entries(tools->phpLD);
    DirectoryDatabase::updateFile(databasePath(), *table, [&](RecordTable &onDisk) {
        KnownSiteLists::markPhpLdSubmitLinks(
            onDisk, phpLd, [this](int recNo) { m_window->setWindowTitle(QString::number(recNo)); });
    });
}

void InternalToolsActions::Button7Click()
{
    // Every change of the tools is saved when it is made; "save dbase" writes the ranks as the
    // main window reads them into the file as it is now, never the table held here.
    {
        RecordTable *table = &m_state.directories();
        DirectoryDatabase::updateFile(databasePath(), *table, [](RecordTable &onDisk) {
            DirectoryDatabase::normaliseRanks(onDisk);
        });
    }
}

QString InternalToolsActions::databasePath() const
{
    return DirectoryDatabase::filePath(m_state.programFolder());
}

void InternalToolsActions::eKeywordsDblClick(const QString &selected)
{
    // The current record moves even when no tools window is attached; only the switch of page
    // needs one. The result of the search is not used, so the page changes whether or not the
    // keyword was found.
    m_state.directories().locate(QStringLiteral("_Keywords"), selected);
    if (TspecialForm *tools = m_tools.toolsWindow())
        tools->PageControl1->setCurrentWidget(tools->TabSheet12);
}

void InternalToolsActions::btnSearchClick()
{
    // The results load in the active tab and replace the page shown there. The host is read at
    // each search, so a changed webSearchHost counts from the next one.
    if (TspecialForm *tools = m_tools.toolsWindow())
        NavigateAndWait(m_tabs.ActiveBrowser(),
                        WebSearch::address(tools->edSearch->text(), webSearchHost));
}
