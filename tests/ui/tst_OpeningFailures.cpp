// What a failed opening leaves behind, and the queue actions that wait for pages while other
// handlers run: the real main window over a real program folder.
#include "WorkflowFixture.h"

#include "DBGrid.h"
#include "GuiDialogs.h"
#include "ProgramState.h"
#include "tst_windows_support.h"

#include <QAction>
#include <QDirIterator>
#include <QItemSelectionModel>
#include <QMap>
#include <QPushButton>
#include <QTimer>

namespace {

// Every file of a folder with its bytes.
QMap<QString, QByteArray> folderBytes(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QFileInfo(path).fileName(), testfiles::readAll(path));
    }
    return files;
}

} // namespace

class OpeningFailures : public WorkflowFixture
{
protected:
    // Site1 opens; Site2's submitted.xml is damaged, so Site2 cannot open.
    void SetUp() override
    {
        writeDatabase(3);
        site1 = createProject(QStringLiteral("Site1"));
        site2 = createProject(QStringLiteral("Site2"));
        ASSERT_TRUE(testfiles::writeAll(site2 + QStringLiteral("submitted.xml"), "<DATAPACKET"));
        site2Before = folderBytes(site2);
        startWindow();
    }

    // Opens Site2 and answers the error box it shows.
    void failToOpenSite2()
    {
        gui::MessageBoxAnswerer boxes;
        EXPECT_FALSE(openProject(QStringLiteral("Site2")));
        ASSERT_EQ(boxes.seen().size(), 1);
        EXPECT_EQ(boxes.seen().first().icon, QMessageBox::Critical);
    }

    // Opens the first queued directory and records each outcome on a tab of it, then saves the
    // project settings with OK (the window shows only while a project is open); any message box
    // is answered.
    void recordEveryOutcomeAndSaveSettings()
    {
        gui::MessageBoxAnswerer boxes;
        for (const char *name : {"ToolBtnFavorites", "ToolButton7", "ToolButton2"}) {
            window->queue().setCurrentDirectory(directoryUrl(0), directoryUrl(0));
            window->queue().N12Click();
            ASSERT_TRUE(waitForActivePage());
            ASSERT_EQ(activeCaption(), directoryUrl(0));
            QAction *button = window->actions().action(QString::fromLatin1(name));
            button->setEnabled(true);
            button->trigger();
        }
        windowstest::ModalAnswer<TProject> ok([](TProject *shown) { shown->btnOK->click(); });
        window->actions().action(QStringLiteral("ProjectSettings1"))->trigger();
    }

    QString site1, site2;
    QMap<QString, QByteArray> site2Before;
};

TEST_F(OpeningFailures, AFailedOpeningLeavesThePreviousProjectOpenAndWritesNothingIntoTheFailedOne)
{
    ASSERT_TRUE(openProject(QStringLiteral("Site1")));
    const int queued = queueCount();
    failToOpenSite2();

    EXPECT_EQ(state->projectFolder(), site1);
    EXPECT_EQ(state->projectName(), QStringLiteral("Site1"));
    EXPECT_EQ(queueCount(), queued);
    EXPECT_TRUE(window->sidePage()->isVisible());

    recordEveryOutcomeAndSaveSettings();
    EXPECT_EQ(folderBytes(site2), site2Before);
    // The outcomes went where they belong.
    RecordTable listed;
    listed.loadFromFile(site1 + QStringLiteral("listed.xml"));
    EXPECT_EQ(listed.recordCount(), 1);
}

TEST_F(OpeningFailures, AFailedFirstOpeningLeavesNoProjectOpen)
{
    failToOpenSite2();
    EXPECT_FALSE(state->hasOpenProject());
    EXPECT_FALSE(window->sidePage()->isVisible());

    recordEveryOutcomeAndSaveSettings();
    EXPECT_EQ(folderBytes(site2), site2Before);
}

TEST_F(OpeningFailures, ADatabaseThatCannotBeReadLeavesNoQueueAndNoProject)
{
    ASSERT_TRUE(openProject(QStringLiteral("Site1")));
    ASSERT_EQ(queueCount(), 3);
    const QMap<QString, QByteArray> site1Before = folderBytes(site1);
    ASSERT_TRUE(testfiles::writeAll(folder.filePath(QStringLiteral("dBase.xml")), "not a packet"));

    {
        gui::MessageBoxAnswerer boxes;
        EXPECT_FALSE(openProject(QStringLiteral("Site1")));
        EXPECT_EQ(boxes.seen().size(), 1);
    }
    EXPECT_EQ(queueCount(), 0);
    EXPECT_EQ(queueCaption(), QStringLiteral("Directories (0)"));
    EXPECT_FALSE(window->sidePage()->isVisible());
    EXPECT_FALSE(state->hasOpenProject());

    recordEveryOutcomeAndSaveSettings();
    EXPECT_EQ(folderBytes(site1), site1Before);
}

class QueueWaits : public WorkflowFixture
{
protected:
    void SetUp() override
    {
        writeDatabase(4);
        createProject(QStringLiteral("Site1"));
        startWindow();
        ASSERT_TRUE(openProject(QStringLiteral("Site1")));
        ASSERT_EQ(queueCount(), 4);
    }
};

// An outcome recorded while the first page loads shrinks the queue; the directories that were
// selected are still the ones that open.
TEST_F(QueueWaits, OpenSelectedOpensTheDirectoriesThatWereSelected)
{
    QItemSelectionModel *selection = window->queue().queueGrid()->selectionModel();
    const QAbstractItemModel *model = window->queue().queueGrid()->model();
    selection->select(model->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    selection->select(model->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QTimer::singleShot(0, window.get(), [this] {
        window->queue().queueTable()->setRecNo(1);
        window->queue().queueTable()->remove();
    });
    window->queue().OpenSelected1Click();
    ASSERT_TRUE(waitForActivePage());
    EXPECT_EQ(window->tabs().tabCaptions(),
              QStringList({QStringLiteral("Browser"), directoryUrl(0), directoryUrl(2)}));
}

// A failure while the outcome looks up the directory's rank reaches the error box, and the
// queue grid still shows the queue.
TEST_F(QueueWaits, AFailingRankLookUpLeavesTheQueueGridAttached)
{
    window->queue().ToolButton3Click();
    ASSERT_TRUE(waitForActivePage());
    ASSERT_EQ(activeCaption(), directoryUrl(0));
    // A directory table without the rank column, holding the tab's directory.
    auto noRanks = std::make_unique<RecordTable>();
    noRanks->setColumns({FieldDef{QStringLiteral("URL"), FieldType::String, 300}});
    noRanks->appendRecord({QStringLiteral("http://elsewhere.example/")});
    noRanks->appendRecord({directoryUrl(0)});
    state->replaceDirectories(std::move(noRanks));

    gui::MessageBoxAnswerer boxes;
    QAction *submitted = window->actions().action(QStringLiteral("ToolBtnFavorites"));
    submitted->setEnabled(true);
    submitted->trigger();
    ASSERT_TRUE(boxes.waitForBoxes(1));
    auto *grid = qobject_cast<DBGrid *>(window->queue().queueGrid());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->table(), window->queue().queueTable());
    EXPECT_EQ(queueCount(), 4);
    EXPECT_EQ(activeCaption(), directoryUrl(0));
}
