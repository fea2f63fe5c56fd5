// Opening a project in the main window: the project, its Site Info values, the queue.
#include "DirectorySubmitter.h"

#include "ProgramState.h"
#include "QueuePanel.h"
#include "QuorvaneError.h"
#include "StandardErrorBox.h"
#include "frmProject.h"

#include <QGroupBox>
#include <QToolBar>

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
        m_queue->clearQueue();
        m_state.closeProject();
        setSidePageVisible(false);
        showStandardErrorBox(error.message());
        return false;
    }
    setSidePageVisible(true);
    ToolBar1->setVisible(true);
    return true;
}
