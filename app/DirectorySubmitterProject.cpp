// Opening a project in the main window and loading the directory database behind its queue.
#include "DirectorySubmitter.h"

#include "DBGrid.h"
#include "DirectoryDatabase.h"
#include "ProgramState.h"
#include "QueueRules.h"
#include "QuorvaneError.h"
#include "RecordTable.h"
#include "StandardErrorBox.h"
#include "frmProject.h"
#include "progress_bar.h"

#include <QGroupBox>
#include <QTableView>
#include <QToolBar>

namespace {
void attachGrid(QTableView *grid, RecordTable *table)
{
    if (auto *dbGrid = qobject_cast<DBGrid *>(grid))
        dbGrid->setTable(table);
}
} // namespace

bool TDirectorySubmitter::OpenCurrentProject(const QString &folder, const QString &name)
{
    if (!Project)
        return false;
    try {
        // A project that fails to load never becomes the open one: the project that was open
        // (or none) stays, with its folder, name, tables and queue.
        if (!Project->LoadProject(folder, name))
            return false;
    } catch (const QuorvaneError &error) {
        showStandardErrorBox(error.message());
        return false;
    }
    Refresh_Values();
    try {
        LoadDatabase();
    } catch (const QuorvaneError &error) {
        // Without the directory table there is nothing to work: no queue, no side panel, and
        // no project to write outcomes into.
        clearQueue();
        m_state.closeProject();
        setSidePageVisible(false);
        showStandardErrorBox(error.message());
        return false;
    }
    setSidePageVisible(true);
    ToolBar1->setVisible(true);
    return true;
}

void TDirectorySubmitter::LoadDatabase()
{
    attachQueueGrid(false);
    attachGrid(DBGrid1, nullptr);

    // Every load starts from a new table owned by the queue's group box (no active index).
    delete ClientDataSet1;
    ClientDataSet1 = new RecordTable(GroupBox4);
    try {
        ClientDataSet1->loadFromFile(DirectoryDatabase::filePath(m_state.programFolder()));
    } catch (const QuorvaneError &) {
        ClientDataSet1->setLogChanges(false);
        throw;
    }
    // Edits go straight into the data, so later saves write no change log.
    ClientDataSet1->setLogChanges(false);
    DirectoryDatabase::normaliseRanks(*ClientDataSet1);
    ClientDataSet1->first();
    DBGrid1->setEnabled(false);
    DBGrid1->hide();

    ClientDataSet2->copyFrom(*ClientDataSet1);
    Refresh_Input_Names();
    CleearDirectoryList();

    attachQueueGrid(true);
    attachGrid(DBGrid1, ClientDataSet1);
}

void TDirectorySubmitter::clearQueue()
{
    ClientDataSet2->emptyTable();
    GroupBox4->setTitle(QueueRules::directoriesCaption(0));
    attachQueueGrid(true);
}

void TDirectorySubmitter::CleearDirectoryList()
{
    ProjectProgress progress;
    if (frm_progressbar)
        progress = frm_progressbar->progress();
    if (!Project) {
        GroupBox4->setTitle(QueueRules::directoriesCaption(ClientDataSet2->recordCount()));
        return;
    }
    const ProjectData &project = m_state.project();
    GroupBox4->setTitle(QueueRules::CleearDirectoryList(
        *ClientDataSet2, project.cdsSubmittted, project.cdsListed, project.cdsErrors, progress));
}
