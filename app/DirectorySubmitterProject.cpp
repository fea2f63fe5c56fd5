// Opening a project in the main window and loading the directory database behind its queue.
#include "DirectorySubmitter.h"

#include "DBGrid.h"
#include "DirectoryDatabase.h"
#include "ProgramStrings.h"
#include "QueueRules.h"
#include "QuorvaneApplication.h"
#include "QuorvaneError.h"
#include "RecordTable.h"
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

bool TDirectorySubmitter::OpenCurrentProject()
{
    if (!Project)
        return false;
    try {
        if (!Project->LoadProject())
            return false;
        Refresh_Values();
        LoadDatabase();
    } catch (const QuorvaneError &error) {
        // A file that cannot be read stops the opening; the side panel stays as it was.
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
        ClientDataSet1->loadFromFile(DirectoryDatabase::filePath(ProgramFolder));
    } catch (...) {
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

void TDirectorySubmitter::CleearDirectoryList()
{
    ProjectProgress progress;
    if (frm_progressbar)
        progress = frm_progressbar->progress();
    if (!Project) {
        GroupBox4->setTitle(QueueRules::directoriesCaption(ClientDataSet2->recordCount()));
        return;
    }
    GroupBox4->setTitle(QueueRules::CleearDirectoryList(
        *ClientDataSet2, Project->cdsSubmittted, Project->cdsListed, Project->cdsErrors, progress));
}
