#pragma once
// The main window with a directory table of its own and, when asked, a visible tools window,
// for the tab tests.
#include "DirectoryDatabase.h"
#include "GuiWait.h"
#include "InternalToolsWindow.h"
#include "MainWindowFixture.h"
#include "RecordTable.h"

#include <QGroupBox>
#include <QListWidget>
#include <QTabWidget>
#include <QToolButton>

class TabsTest : public MainWindowTest
{
protected:
    // Loads the small directory table of the tab fixtures as the window's directory table.
    void loadDirectories()
    {
        auto table = std::make_unique<RecordTable>();
        DirectoryDatabase::loadForMainWindow(
            *table, testfiles::fixturePath(QStringLiteral("tabs/dBase.xml")));
        state->replaceDirectories(std::move(table));
    }

    void showTools()
    {
        createTools();
        tools->show();
    }

    QString currentDirectoryURL() const
    {
        return directories().fieldByName(QStringLiteral("URL")).asString();
    }

    QString activeCaption() const { return tabStrip()->tabText(tabStrip()->currentIndex()); }

    QStringList eventLog() const
    {
        QStringList lines;
        for (int i = 0; i < tools->lvEventLog->count(); ++i)
            lines << tools->lvEventLog->item(i)->text();
        return lines;
    }

    static QString tabsUrl(const QString &name)
    {
        return QUrl::fromLocalFile(testfiles::fixturePath(QStringLiteral("tabs/") + name))
            .toString();
    }
};
