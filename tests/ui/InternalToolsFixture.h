#pragma once
// The main window with its tools window connected, a project open and the directory database of
// tests/fixtures/internal/dBase.xml loaded from the temporary program folder.
#include "DirectoryDatabase.h"
#include "GuiWait.h"
#include "InternalToolsActions.h"
#include "InternalToolsWindow.h"
#include "MainWindowFixture.h"
#include "QueuePanel.h"
#include "RecordTable.h"
#include "SetupMode.h"

#include <QListWidget>
#include <QTabWidget>

class InternalToolsTest : public MainWindowTest
{
protected:
    // Starts the window with the fixture database and a connected, visible tools window.
    void startWithTools()
    {
        ASSERT_TRUE(testfiles::writeAll(dbasePath(), testfiles::readAll(testfiles::fixturePath(
                                                         QStringLiteral("internal/dBase.xml")))));
        startWithWelcomePage();
        createTools();
        openEmptyProject(QStringLiteral("Site"));
        window->queue().LoadDatabase();
        tools->show();
    }

    QString dbasePath() const { return folder.filePath(DirectoryDatabase::fileName); }

    // The directory table as dBase.xml holds it now.
    std::unique_ptr<RecordTable> databaseOnDisk() const
    {
        auto table = std::make_unique<RecordTable>();
        table->loadFromFile(dbasePath());
        return table;
    }

    // A column of the directory with that URL in dBase.xml as it is on disk.
    QString columnOnDisk(const QString &url, const QString &column) const
    {
        auto table = databaseOnDisk();
        if (!DirectoryDatabase::findByAddress(*table, url))
            return QStringLiteral("<no such directory>");
        return table->fieldByName(column).asString();
    }

    QString current(const QString &column) const
    {
        return directories().fieldByName(column).asString();
    }

    static QStringList lines(const QListWidget *list) { return TspecialForm::entries(list); }
};
