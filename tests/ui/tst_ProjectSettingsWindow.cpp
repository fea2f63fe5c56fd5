// The project settings window, offscreen, on a project created in a temporary projects folder:
// the text-file imports, deleting result rows, OK saving the project and Cancel keeping the
// edits in memory.
#include "FieldEditorWindow.h"
#include "GuiDialogs.h"
#include "ProjectSettingsWindow.h"
#include "RecordTable.h"
#include "tst_windows_support.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

using windowstest::columnValues;
using windowstest::ModalAnswer;

namespace {

// Exercises the project settings window on a project saved and loaded again by SetUp(), looking at
// both its tables in memory and the files on disk. The imports take their path from chosenFile
// through an installed chooser, so a test sets that member first and then clicks the button. Edits
// go straight into the window's tables and boxes; OK writes them out, while Cancel leaves them in
// memory. Row order is not part of what some imports promise, and those results are passed through
// this helper before they are compared.
QStringList sorted(QStringList values)
{
    values.sort();
    return values;
}

class ProjectSettings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ProjectData data;
        ProjectStore::resetForNewProject(data);
        const QString folder =
            ProjectStore::createProject(strings.projectsFolder, QStringLiteral("Site1"), data);
        ASSERT_TRUE(settings.LoadProject(folder, QStringLiteral("Site1")));
        // The chooser reads the member at the moment of the click, so a test can change the file
        // between two imports. An empty path stands for a cancelled dialog.
        settings.setFileChooser([this](QWidget *) { return chosenFile; });
        settings.setProgress(progress.progress());
    }

    // A text file in the temporary folder holding exactly these bytes.
    QString textFile(const QByteArray &bytes)
    {
        const QString path = strings.programFolder + QStringLiteral("list%1.txt").arg(++files);
        EXPECT_TRUE(testfiles::writeAll(path, bytes));
        return path;
    }
    // Returns the raw bytes, so line ends and empty files can be checked without a parser
    // smoothing them over.
    QByteArray projectFile(const QString &name) const
    {
        return testfiles::readAll(strings.projectFolder() + name);
    }

    // Declared before the settings window, as is the editor below, because its constructor takes
    // references to the one and a pointer to the other. Members are built in the order they are
    // declared.
    windowstest::ProgramFolderStrings strings;
    windowstest::ProgressLog progress;
    TfieldEditor editor;
    TProject settings{strings.refs(), &editor};
    QString chosenFile;
    int files = 0;
};

} // namespace

TEST_F(ProjectSettings, TitleImportAddsEachLineOnceAndASecondImportAddsNothing)
{
    chosenFile = testfiles::fixturePath(QStringLiteral("windows/titles-aba.txt"));
    settings.valuePages().btnTitleImport->click();
    EXPECT_EQ(sorted(columnValues(settings.cdsTitle)),
              QStringList({QStringLiteral("Title A"), QStringLiteral("Title B")}));

    // The same file again: both titles are known by now, so the count stays at two.
    settings.valuePages().btnTitleImport->click();
    EXPECT_EQ(settings.cdsTitle.recordCount(), 2);

    // A cancelled dialog imports nothing.
    chosenFile.clear();
    settings.valuePages().btnTitleImport->click();
    EXPECT_EQ(settings.cdsTitle.recordCount(), 2);
}

TEST_F(ProjectSettings, DescriptionLinesAreAppendedUntrimmedWithEmptyLinesIncluded)
{
    settings.cdsDescription.appendRecord({QStringLiteral("A")});
    // Lines are compared exactly, blanks included. Starting from "A", the line " A" is new, "A" is
    // known, the empty line is new, "A " is new, and the last " A" repeats the first line. That
    // makes four rows in all, in file order.
    chosenFile = textFile(" A\r\nA\r\n\r\nA \r\n A\r\n");
    settings.valuePages().btnDescImport->click();
    EXPECT_EQ(
        columnValues(settings.cdsDescription),
        QStringList({QStringLiteral("A"), QStringLiteral(" A"), QString(), QStringLiteral("A ")}));
}

TEST_F(ProjectSettings, ResultImportsAddUnknownAddressesAndLeaveKnownRowsAlone)
{
    struct Case
    {
        RecordTable *table;
        QPushButton *button;
    };
    for (const Case &c : {Case{&settings.cdsSubmittted, settings.btnSubmittedImport},
                          Case{&settings.cdsListed, settings.btnListedImport}}) {
        RecordTable &results = *c.table;
        // The known row is given a rank of 5, so that an import which replaced or reset it would
        // be noticed.
        results.append();
        results.fieldByName(QStringLiteral("directory_url")).setValue(QStringLiteral("www.x.test"));
        results.fieldByName(QStringLiteral("directory_PR")).setValue(5);
        results.post();

        // Of the four lines, the first is already in the table, the second is new, the third
        // repeats it, and the fourth differs in case alone and still counts as another address.
        // The table ends with three rows.
        chosenFile = textFile("www.x.test\nwww.y.test\nwww.y.test\nWWW.Y.TEST\n");
        c.button->click();
        EXPECT_EQ(sorted(columnValues(results)),
                  QStringList({QStringLiteral("WWW.Y.TEST"), QStringLiteral("www.x.test"),
                               QStringLiteral("www.y.test")}));
        ASSERT_TRUE(results.locate(QStringLiteral("directory_url"), QStringLiteral("www.x.test")));
        EXPECT_EQ(results.fieldByName(QStringLiteral("directory_PR")).asInteger(), 5);
        ASSERT_TRUE(results.locate(QStringLiteral("directory_url"), QStringLiteral("www.y.test")));
        // Column 0 is the address, so the loop starts at 1: an imported row has nothing else
        // filled in, not even a default.
        for (int column = 1; column < results.columnCount(); ++column)
            EXPECT_TRUE(results.field(column).isNull()) << column;
    }
}

TEST_F(ProjectSettings, AnUnreadableFileIsReportedAndChangesNoTable)
{
    settings.show();
    gui::MessageBoxAnswerer errors;
    chosenFile = strings.programFolder + QStringLiteral("missing.txt");
    // Real mouse clicks on a shown window, so the failure takes the path of a user's click and
    // ends in a message box. One title import and one result import show that both kinds report
    // it.
    QTest::mouseClick(settings.valuePages().btnTitleImport, Qt::LeftButton);
    QTest::mouseClick(settings.btnSubmittedImport, Qt::LeftButton);
    ASSERT_TRUE(errors.waitForBoxes(2));
    // Just the start of the text is compared, because the reason after the path may differ between
    // systems.
    for (const gui::SeenMessageBox &box : errors.seen())
        EXPECT_TRUE(box.text.startsWith(QStringLiteral("Cannot open file \"") + chosenFile +
                                        QStringLiteral("\". ")))
            << qPrintable(box.text);
    EXPECT_TRUE(settings.cdsTitle.isEmpty());
    EXPECT_TRUE(settings.cdsSubmittted.isEmpty());
}

TEST_F(ProjectSettings, DeleteRemovesTheCurrentResultRowOnlyOnYes)
{
    for (const char *url : {"www.a.test", "www.b.test"}) {
        settings.cdsErrors.append();
        settings.cdsErrors.field(0).setValue(QString::fromLatin1(url));
        settings.cdsErrors.post();
    }
    settings.cdsErrors.first();
    for (const auto answer : {QMessageBox::No, QMessageBox::Cancel, QMessageBox::Yes}) {
        gui::MessageBoxAnswerer box(answer);
        settings.btnErrorsDelete->click();
        ASSERT_EQ(box.seen().size(), 1);
        EXPECT_EQ(box.seen().first().text, QStringLiteral("Delete selected record?"));
        EXPECT_EQ(box.seen().first().buttons,
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    }
    EXPECT_EQ(columnValues(settings.cdsErrors), QStringList{QStringLiteral("www.b.test")});
}

TEST_F(ProjectSettings, OkSavesTheTwelveFilesWithItsProgressAndCloses)
{
    // Both rows are added before the window is shown, and the keywords while it is up, so the save
    // has to gather tables and text boxes alike.
    settings.cdsTitle.appendRecord({QStringLiteral("Saved title")});
    settings.cdsListed.appendRecord({QStringLiteral("www.listed.test")});
    ModalAnswer<TProject> answer([](TProject *shown) {
        shown->memoKW->setPlainText(QStringLiteral("k1\nk2"));
        shown->btnOK->click();
    });
    EXPECT_TRUE(settings.showModalSettings());
    EXPECT_TRUE(answer.answered());
    EXPECT_FALSE(settings.isVisible());

    EXPECT_EQ(progress.captions, QStringList{QStringLiteral("Saving Project...")});
    // One run of progress with one maximum and one end, so the save reports as a single job and
    // not once per file.
    EXPECT_EQ(progress.maximums, QList<int>{110});
    EXPECT_EQ(progress.ends, 1);
    // The box holds a bare line feed, but the file gets a carriage return and line feed. It holds
    // the plain text, in spite of its extension.
    EXPECT_EQ(projectFile(QStringLiteral("metakeywords.xml")), "k1\r\nk2");
    ProjectData saved;
    ProjectStore::loadProject(strings.projectFolder(), saved);
    EXPECT_EQ(columnValues(saved.cdsTitle), QStringList{QStringLiteral("Saved title")});
    EXPECT_EQ(columnValues(saved.cdsListed), QStringList{QStringLiteral("www.listed.test")});
    EXPECT_EQ(columnValues(saved.cdsURL), QStringList{QStringLiteral("http://")});
}

TEST_F(ProjectSettings, CancelKeepsTheEditsInMemoryAndWritesNothing)
{
    // Taken before the edits, for comparison with the file after Cancel.
    const QByteArray titles = projectFile(QStringLiteral("title.xml"));
    ModalAnswer<TProject> answer([](TProject *shown) {
        shown->cdsTitle.appendRecord({QStringLiteral("Unsaved title")});
        shown->MemoDESC->setPlainText(QStringLiteral("d1\nd2"));
        shown->btnCancel->click();
    });
    settings.showModalSettings();
    EXPECT_TRUE(answer.answered());
    EXPECT_EQ(projectFile(QStringLiteral("title.xml")), titles);
    // The description file was created empty with the project and stays so, although the box now
    // holds two lines.
    EXPECT_TRUE(projectFile(QStringLiteral("metadescription.xml")).isEmpty());
    EXPECT_TRUE(progress.captions.isEmpty());
    // What the main window reads keeps the edits.
    EXPECT_EQ(columnValues(settings.tables().cdsTitle),
              QStringList{QStringLiteral("Unsaved title")});
    EXPECT_EQ(settings.tables().MemoDESC, QStringLiteral("d1\r\nd2"));
}

TEST_F(ProjectSettings, ShowingNamesTheProjectAndStartsOnTheFirstPagesOnlyWhileOneIsOpen)
{
    // Both page controls are moved away from the first page, so finding them at 0 shows that the
    // showing itself resets them.
    settings.PageControl->setCurrentIndex(2);
    settings.ProgressPages->setCurrentIndex(2);
    QString caption;
    // No page has the index -1, so a handler that did not run cannot be taken for a reset to page
    // 0.
    int page = -1, innerPage = -1;
    ModalAnswer<TProject> answer([&](TProject *shown) {
        caption = shown->windowTitle();
        page = shown->PageControl->currentIndex();
        innerPage = shown->ProgressPages->currentIndex();
        shown->btnCancel->click();
    });
    EXPECT_TRUE(settings.showModalSettings());
    EXPECT_EQ(caption, QStringLiteral("Project: Site1"));
    EXPECT_EQ(page, 0);
    EXPECT_EQ(innerPage, 0);

    strings.state.closeProject(); // no project open: nothing shows
    // No ModalAnswer is needed, as the call must return false without entering a modal loop.
    EXPECT_FALSE(settings.showModalSettings());
    EXPECT_FALSE(settings.isVisible());
}

TEST_F(ProjectSettings, LoadingReplacesTheMetaBoxesAndTheirTexts)
{
    // The files are replaced behind the window's back, so their new content can come only from
    // loading again. LoadProject() is called for a project that is already open and must not keep
    // the old texts.
    testfiles::writeAll(strings.projectFolder() + QStringLiteral("metakeywords.xml"), "a\nb");
    testfiles::writeAll(strings.projectFolder() + QStringLiteral("metadescription.xml"), "desc");
    ASSERT_TRUE(settings.LoadProject(strings.projectFolder(), QStringLiteral("Site1")));
    EXPECT_EQ(settings.memoKW->toPlainText(), QStringLiteral("a\nb"));
    EXPECT_EQ(settings.MemoDESC->toPlainText(), QStringLiteral("desc"));
    // The text read from the file has a bare line feed, and so does the box, while tables() gives
    // "a\r\nb". The one-line description comes through unchanged.
    EXPECT_EQ(settings.tables().memoKW, QStringLiteral("a\r\nb"));
    EXPECT_EQ(settings.tables().MemoDESC, QStringLiteral("desc"));
}
