// The database manager and its import window, offscreen, on a dBase.xml in a temporary program
// folder: the import of a directory list, deleting all directories, saving, dropping changes and
// the failures that are reported only once a window has closed.
#include "DBGrid.h"
#include "DBNavigator.h"
#include "DatabaseManagerWindow.h"
#include "GuiDialogs.h"
#include "GuiPaintedText.h"
#include "ImportWindow.h"
#include "QuorvaneError.h"
#include "RecordTable.h"
#include "tst_windows_support.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using windowstest::columnValues;
using windowstest::ModalAnswer;

namespace {

// Runs the database manager and its import window as real modal windows and compares three things:
// the table in memory, the file on disk and the messages shown. A test puts a dBase.xml in place,
// queues an answer for the window, and then opens it; the answer does its work inside the window
// and has to close it, since the opening call returns only then. Imports nest a second window and
// a second answer in the first. The table can still be read after closing, so what was dropped and
// what was saved are told apart by reading the file again.
QString fixture(const QString &name)
{
    return testfiles::fixturePath(QStringLiteral("windows/") + name);
}

class DatabaseManager : public ::testing::Test
{
protected:
    void SetUp() override
    {
        manager.setProgress(progress.progress());
        // The lambda reads chosenFile when the chooser is called, so a test sets the path just
        // before it presses the import button. An empty path stands for a cancelled file dialog.
        manager.setFileChooser([this](QWidget *) { return chosenFile; });
    }

    QString databasePath() const { return strings.programFolder + QStringLiteral("dBase.xml"); }
    void installDatabase(const QString &fixtureName)
    {
        // QFile::copy does not overwrite, so an earlier database has to go first.
        QFile::remove(databasePath());
        ASSERT_TRUE(QFile::copy(fixture(fixtureName), databasePath()));
        // The copy takes over the fixture's permissions; from a read-only source tree it could not
        // be saved to without this.
        QFile::setPermissions(databasePath(), QFile::ReadOwner | QFile::WriteOwner);
    }

    // Opens the manager as the main window does and runs `inside` while it is shown.
    void runManager(const std::function<void(TDatabaseEditor *)> &inside)
    {
        // The answer has to exist before the window opens, because showModalManager does not
        // return until the window is closed. It follows that `inside` must close the manager on
        // each of its paths.
        ModalAnswer<TDatabaseEditor> answer(inside);
        manager.showModalManager();
        EXPECT_TRUE(answer.answered());
    }

    // Runs the import of `file` from inside the shown manager, pressing "Import Directories".
    void importFile(TDatabaseEditor *shown, const QString &file, QStringList *listShown = {})
    {
        chosenFile = file;
        ModalAnswer<TImport> answer([listShown](TImport *window) {
            // Copied before the click, since the import rewrites the lines in the list.
            if (listShown)
                *listShown = window->lines();
            window->btnImport->click();
        });
        shown->btnImport->click();
        EXPECT_TRUE(answer.answered());
    }

    windowstest::ProgramFolderStrings strings;
    windowstest::ProgressLog progress;
    QString chosenFile;
    TImport importWindow;
    // Declared after strings and importWindow because it is built from both; members are destroyed
    // in reverse order, so the manager also goes before them.
    TDatabaseEditor manager{strings.refs(), &importWindow};
};

} // namespace

TEST_F(DatabaseManager, ImportingTheExampleListGivesTwoRowsWithRankZero)
{
    installDatabase(QStringLiteral("dBase-empty.xml"));
    const QByteArray before = testfiles::readAll(databasePath());
    QStringList listBefore;
    runManager([&](TDatabaseEditor *shown) {
        importFile(shown, fixture(QStringLiteral("three-lines.txt")), &listBefore);
        EXPECT_FALSE(importWindow.isVisible());
        EXPECT_TRUE(shown->isVisible());
        EXPECT_EQ(shown->DBGrid1->model()->rowCount(), 2) << "the grid is attached again";
        shown->btnCancel->click();
    });

    EXPECT_EQ(listBefore, QStringList({QStringLiteral("http://www.gamma-dir.test"),
                                       QStringLiteral("www.gamma-dir.test"),
                                       QStringLiteral("https://www.delta-dir.test/")}));
    // The list holds the lines as they were imported.
    EXPECT_EQ(importWindow.lines(), QStringList({QStringLiteral("www.gamma-dir.test"),
                                                 QStringLiteral("www.gamma-dir.test"),
                                                 QStringLiteral("https://www.delta-dir.test/")}));
    // Cancel leaves the imported rows in memory, so they can be checked after the window has
    // closed; the file comparison at the end shows that they were not written.
    RecordTable &table = manager.ClientDataSet1;
    // Three lines give two rows: once its prefix is cut, the first line equals the second, and an
    // address already in the table is skipped.
    EXPECT_EQ(columnValues(table), QStringList({QStringLiteral("www.gamma-dir.test"),
                                                QStringLiteral("https://www.delta-dir.test/")}));
    for (int row = 0; row < table.recordCount(); ++row) {
        EXPECT_TRUE(table.isNullAt(row, 1)) << "Title stays null";
        // The rank is a stored 0 and not a null, which toInt would also turn into 0; hence the
        // separate null check on the same column.
        EXPECT_EQ(table.valueAt(row, 2).toInt(), 0) << "PR";
        EXPECT_FALSE(table.isNullAt(row, 2));
        EXPECT_TRUE(table.isNullAt(row, 3));
    }
    EXPECT_EQ(progress.captions, QStringList{QStringLiteral("Importing Directories ...")});
    // Progress counts the lines of the list and not the rows added, so the skipped duplicate moves
    // it on as well: 1, 2, 3 for two new rows.
    EXPECT_EQ(progress.maximums, QList<int>{3});
    EXPECT_EQ(progress.positions, QList<int>({1, 2, 3}));
    EXPECT_EQ(progress.ends, 1);
    EXPECT_EQ(testfiles::readAll(databasePath()), before)
        << "Cancel after an import writes nothing";
}

TEST_F(DatabaseManager, OnlyTheLowerCasePrefixGoesAndKnownAddressesAreNotAddedAgain)
{
    installDatabase(QStringLiteral("dBase.xml"));
    runManager([&](TDatabaseEditor *shown) {
        // The menu item runs the same import as the button.
        chosenFile = fixture(QStringLiteral("prefixes.txt"));
        // Queued by hand because importFile presses the button, and here the menu item has to
        // start the import.
        ModalAnswer<TImport> answer([](TImport *window) { window->btnImport->click(); });
        shown->ImportDirectories1->trigger();
        EXPECT_TRUE(answer.answered());
        shown->btnCancel->click();
    });
    EXPECT_EQ(
        columnValues(manager.ClientDataSet1),
        QStringList({QStringLiteral("www.alpha-dir.test"), QStringLiteral("www.beta-dir.test"),
                     QStringLiteral("HTTP://www.upper.test"), QStringLiteral("www.mid.test/x")}));
    EXPECT_EQ(manager.ClientDataSet1.rawTextAt(0, 1), QStringLiteral("Alpha"))
        << "rows already there stay as they were";
}

TEST_F(DatabaseManager, CancelOrCloseDropTheChangesAndTheNextOpeningReloadsTheFile)
{
    installDatabase(QStringLiteral("dBase.xml"));
    const QByteArray before = testfiles::readAll(databasePath());
    // Both rounds use the same manager object. The first leaves its table empty, so finding 2
    // records in the second proves that opening reads the file again.
    for (const bool viaMenu : {false, true}) {
        runManager([&](TDatabaseEditor *shown) {
            EXPECT_EQ(shown->ClientDataSet1.recordCount(), 2) << "loaded afresh";
            shown->DeleteAllDirectories1->trigger();
            EXPECT_TRUE(shown->ClientDataSet1.isEmpty());
            if (viaMenu)
                shown->Close1->trigger();
            else
                shown->btnCancel->click();
        });
        EXPECT_FALSE(manager.isVisible());
        EXPECT_EQ(testfiles::readAll(databasePath()), before);
    }
}

TEST_F(DatabaseManager, DeleteAllThenSaveWritesAllColumnsAndNoRows)
{
    installDatabase(QStringLiteral("dBase.xml"));
    runManager([&](TDatabaseEditor *shown) {
        shown->DeleteAllDirectories1->trigger();
        EXPECT_TRUE(shown->isVisible()) << "deleting asks nothing and writes nothing";
        EXPECT_EQ(shown->DBGrid1->model()->rowCount(), 0);
        shown->btnSave->click();
    });
    EXPECT_FALSE(manager.isVisible()) << "Save Changes closes the manager";
    EXPECT_EQ(progress.captions, QStringList{QStringLiteral("Deleting Directories ...")});
    // The maximum is the number of rows to delete, the two of the installed database.
    EXPECT_EQ(progress.maximums, QList<int>{2});
    EXPECT_EQ(progress.ends, 1);

    // A separate table reads the file, so the check does not depend on what the manager still
    // holds in memory.
    RecordTable saved;
    saved.loadFromFile(databasePath());
    EXPECT_EQ(saved.recordCount(), 0);
    QStringList columns;
    for (const FieldDef &def : saved.columns())
        columns << def.name;
    // The column definitions have to survive without any row, in their order, or a later load
    // would find a table with no fields.
    EXPECT_EQ(columns,
              QStringList({QStringLiteral("URL"), QStringLiteral("Title"), QStringLiteral("PR"),
                           QStringLiteral("LoginRequired"), QStringLiteral("_Title")}));
}

TEST_F(DatabaseManager, SavedImportLoadsBackWithTheNewRows)
{
    installDatabase(QStringLiteral("dBase.xml"));
    runManager([&](TDatabaseEditor *shown) {
        importFile(shown, fixture(QStringLiteral("three-lines.txt")));
        shown->btnSave->click();
    });
    RecordTable saved;
    saved.loadFromFile(databasePath());
    // Imported rows follow the existing ones in the order of the list, with the duplicate left out
    // as in the cancelled import.
    EXPECT_EQ(columnValues(saved), QStringList({QStringLiteral("www.alpha-dir.test"),
                                                QStringLiteral("www.beta-dir.test"),
                                                QStringLiteral("www.gamma-dir.test"),
                                                QStringLiteral("https://www.delta-dir.test/")}));
}

TEST_F(DatabaseManager, AFailedWriteKeepsTheManagerOpenWithTheMessage)
{
    // A subfolder of its own, so that it can be removed while the program folder stays.
    const QString folder = strings.programFolder + QStringLiteral("gone");
    const QString path = folder + QStringLiteral("/dBase.xml");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::copy(fixture(QStringLiteral("dBase.xml")), path));
    // Declared before the answer that refers to it, and alive until the manager has closed, so it
    // can deal with a box that opens while the manager is shown.
    gui::MessageBoxAnswerer errors;
    ModalAnswer<TDatabaseEditor> answer([&](TDatabaseEditor *shown) {
        // Removing the folder any earlier would make the loading fail instead of the saving. A
        // failed ASSERT in here leaves just the lambda, not the test.
        ASSERT_TRUE(QDir(folder).removeRecursively()); // the folder goes after loading
        // A real click: the failure goes the program's way, to the standard error box.
        QTest::mouseClick(shown->btnSave, Qt::LeftButton);
        EXPECT_TRUE(errors.waitForBoxes(1));
        EXPECT_TRUE(shown->isVisible()) << "the manager stays open";
        shown->btnCancel->click();
    });
    // Opened directly because runManager takes no path and would use the database in the program
    // folder.
    manager.showModalManager(path);
    EXPECT_TRUE(answer.answered());
    ASSERT_EQ(errors.seen().size(), 1);
    // Just the start is compared, up to the quoted path; the reason that follows it is left open.
    EXPECT_TRUE(errors.seen().first().text.startsWith(QStringLiteral("Cannot create file \"") +
                                                      path + QStringLiteral("\". ")))
        << qPrintable(errors.seen().first().text);
    EXPECT_EQ(errors.seen().first().buttonCount, 1);
}

TEST_F(DatabaseManager, AMissingDatabaseShowsAnEmptyManagerAndReportsAfterItClosed)
{
    bool shownEmpty = false;
    gui::MessageBoxAnswerer errors;
    // No database is installed in this test, so the manager opens on a path where no file exists.
    ModalAnswer<TDatabaseEditor> answer([&](TDatabaseEditor *shown) {
        // Zero columns tell a table that was never read from one that was read and has no rows.
        shownEmpty = shown->ClientDataSet1.isEmpty() && shown->ClientDataSet1.columnCount() == 0;
        // Importing into the table that was never read is refused and adds nothing.
        chosenFile = fixture(QStringLiteral("three-lines.txt"));
        ModalAnswer<TImport> import([](TImport *window) {
            // A mouse click goes through the event loop, so the refusal ends in an error box
            // rather than in an exception thrown through this lambda.
            QTest::mouseClick(window->btnImport, Qt::LeftButton);
            // A refused import may leave the window open. It has to be closed here, or the click
            // that opened it would not return.
            if (window->isVisible())
                window->reject();
        });
        shown->btnImport->click();
        EXPECT_TRUE(import.answered());
        shown->btnSave->click(); // writes nothing for a table that was never read
    });
    QString message;
    // The load failure is held back until the window has closed and then leaves showModalManager
    // as an exception. It is caught here so that the checks below still run.
    try {
        manager.showModalManager();
    } catch (const QuorvaneError &error) {
        message = error.message();
    }
    EXPECT_TRUE(answer.answered()) << "the window was shown before the failure is reported";
    EXPECT_TRUE(shownEmpty);
    EXPECT_TRUE(message.startsWith(QStringLiteral("Cannot open file \"") + databasePath() +
                                   QStringLiteral("\". ")))
        << qPrintable(message);
    // The Save pressed above created no file in place of the missing one.
    EXPECT_FALSE(QFile::exists(databasePath()));
    // The two failures take different ways: the refused import is the one box, and the missing
    // file is the exception, so it must not be counted here too.
    ASSERT_EQ(errors.seen().size(), 1);
    EXPECT_EQ(errors.seen().first().text,
              QStringLiteral("Cannot perform this operation on a closed dataset"));
    EXPECT_EQ(manager.ClientDataSet1.columnCount(), 0);
}

TEST_F(DatabaseManager, AnUnreadableListShowsTheImportWindowThenReportsAndKeepsItsItems)
{
    installDatabase(QStringLiteral("dBase.xml"));
    // Gives the list something to lose: an import that cleared it before opening the file would
    // show an empty window.
    importWindow.setLines({QStringLiteral("earlier line")});
    gui::MessageBoxAnswerer errors;
    QStringList listShown;
    runManager([&](TDatabaseEditor *shown) {
        chosenFile = strings.programFolder + QStringLiteral("no-such-list.txt");
        // The import window opens in spite of the unreadable file and is cancelled first; the
        // error box comes after it has closed.
        ModalAnswer<TImport> answer([&](TImport *window) {
            listShown = window->lines();
            window->btnCancel->click();
        });
        QTest::mouseClick(shown->btnImport, Qt::LeftButton);
        EXPECT_TRUE(answer.answered());
        // Waited for before the next step, so that the one box counted at the end belongs to the
        // unreadable file.
        EXPECT_TRUE(errors.waitForBoxes(1));
        // Cancelling the file dialog does nothing at all.
        chosenFile.clear();
        // No answer is queued for this click: with an empty path the import window must not open
        // at all.
        shown->btnImport->click();
        shown->btnCancel->click();
    });
    EXPECT_EQ(listShown, QStringList{QStringLiteral("earlier line")});
    ASSERT_EQ(errors.seen().size(), 1);
    EXPECT_TRUE(errors.seen().first().text.startsWith(QStringLiteral("Cannot open file \"") +
                                                      strings.programFolder +
                                                      QStringLiteral("no-such-list.txt\". ")))
        << qPrintable(errors.seen().first().text);
    // Neither the failed import nor the cancelled dialog touched the two loaded rows.
    EXPECT_EQ(manager.ClientDataSet1.recordCount(), 2);
}

TEST_F(DatabaseManager, ANewRowOpensItsAddressCellForTypingAtOnce)
{
    installDatabase(QStringLiteral("dBase.xml"));
    runManager([&](TDatabaseEditor *shown) {
        // Counted first, so the check below does not depend on how many rows the fixture has.
        const int before = shown->ClientDataSet1.recordCount();
        shown->DBNavigator1->click(DBNavigator::Insert);
        auto *cell = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        // The editor may open after the click has returned, so the focus is polled. A line edit
        // whose parent is the grid's viewport is a cell editor, not some other field of the
        // window.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            cell = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            return cell && cell->parentWidget() == shown->DBGrid1->viewport();
        }));
        // A missing editor is reported by the EXPECT above but does not end the lambda, because
        // the Cancel at its end must still be reached to close the manager.
        if (cell) {
            QTest::keyClicks(cell, QStringLiteral("www.typed-dir.test"));
            QTest::keyClick(cell, Qt::Key_Return);
            // Lets pending events run, so that the typed address is in the table before it is
            // counted and looked up.
            QTest::qWait(0);
        }
        EXPECT_EQ(shown->ClientDataSet1.recordCount(), before + 1);
        EXPECT_TRUE(shown->ClientDataSet1.locate(QStringLiteral("URL"),
                                                 QStringLiteral("www.typed-dir.test")));
        shown->btnCancel->click();
    });
}

// The cell editor open in the manager's grid, once there is one.
QLineEdit *waitForCellEditor(TDatabaseEditor *shown)
{
    QLineEdit *cell = nullptr;
    QTest::qWaitFor([&] {
        cell = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        return cell && cell->parentWidget() == shown->DBGrid1->viewport();
    });
    // The parent is tested again because the wait may have timed out with the focus in some other
    // line edit; the caller then gets null and not a field outside the grid.
    return cell && cell->parentWidget() == shown->DBGrid1->viewport() ? cell : nullptr;
}

// The cell editor the grid shows, focused or not.
QWidget *visibleCellEditor(TDatabaseEditor *shown)
{
    for (QWidget *child : shown->DBGrid1->viewport()->findChildren<QWidget *>()) {
        // A spin box counts too. Its inner line edit has the spin box as parent and not the
        // viewport, so waitForCellEditor would miss it.
        if (child->isVisible() &&
            (qobject_cast<QLineEdit *>(child) || qobject_cast<QAbstractSpinBox *>(child)))
            return child;
    }
    return nullptr;
}

// Closes the manager when a check inside it failed before it was closed.
struct CloseWhenLeft
{
    TDatabaseEditor *shown;
    // A failed ASSERT returns from the lambda at once and skips its closing click; the modal
    // manager would then stay open and runManager would not return. After a normal Save the window
    // is already hidden and nothing happens.
    ~CloseWhenLeft()
    {
        if (shown->isVisible())
            shown->reject();
    }
};

// Types a new directory's address, then a rank that is no number, each followed by Tab.
void typeNewRowWithBadRank(TDatabaseEditor *shown)
{
    shown->DBNavigator1->click(DBNavigator::Insert);
    QLineEdit *address = waitForCellEditor(shown);
    ASSERT_NE(address, nullptr);
    QTest::keyClicks(address, QStringLiteral("www.typed-dir.test"));
    // Tab commits the address and moves the editing on to the rank cell.
    QTest::keyClick(address, Qt::Key_Tab);
    QLineEdit *rank = waitForCellEditor(shown);
    ASSERT_NE(rank, nullptr);
    // If the focus were still in the address editor, "abc" would be typed into the address and the
    // rank would never be tested.
    ASSERT_NE(rank, address);
    QTest::keyClicks(rank, QStringLiteral("abc"));
    // Leaving the cell is what commits "abc" and brings up the message. A failed ASSERT above ends
    // just this helper; the caller then notices that no box has come.
    QTest::keyClick(rank, Qt::Key_Tab);
}

// "+", an address, Tab, "abc" as the rank, Tab: the value is refused with its message, and
// after OK and Cancel the manager closes as usual, the file untouched.
TEST_F(DatabaseManager, ARankThatIsNoNumberIsRefusedAndCancelStillCloses)
{
    installDatabase(QStringLiteral("dBase.xml"));
    const QByteArray before = testfiles::readAll(databasePath());
    gui::MessageBoxAnswerer boxes;
    runManager([&](TDatabaseEditor *shown) {
        typeNewRowWithBadRank(shown);
        ASSERT_TRUE(boxes.waitForBoxes(1));
        EXPECT_EQ(boxes.seen().at(0).text, QStringLiteral("'abc' is not a valid integer value"));
        EXPECT_EQ(boxes.seen().at(0).icon, QMessageBox::Critical);
        shown->btnCancel->click();
    });
    EXPECT_FALSE(manager.isVisible());
    // Still one box: closing with Cancel did not try to store the refused value a second time.
    EXPECT_EQ(boxes.seen().size(), 1);
    // The new row existed in memory alone and went with the Cancel.
    EXPECT_EQ(testfiles::readAll(databasePath()), before);
}

// After a refused value the grid edits as before: the rank cell stays empty, "x" leaves no empty
// row behind, and a rank typed into another row is kept and saved.
TEST_F(DatabaseManager, AfterARefusedValueEditsOfAnyRowAreKept)
{
    installDatabase(QStringLiteral("dBase.xml"));
    gui::MessageBoxAnswerer boxes;
    runManager([&](TDatabaseEditor *shown) {
        // Set up before the first ASSERT, so that it covers each early return below.
        const CloseWhenLeft closer{shown};
        RecordTable &table = shown->ClientDataSet1;
        const int rows = table.recordCount();
        typeNewRowWithBadRank(shown);
        ASSERT_TRUE(boxes.waitForBoxes(1));
        QTest::qWait(0);
        // The table is back in Browse, so the new row was posted with its address and a null rank.
        // Refusing the value did not throw the row away.
        EXPECT_EQ(table.state(), RecordTable::State::Browse);
        ASSERT_TRUE(table.locate(QStringLiteral("URL"), QStringLiteral("www.typed-dir.test")));
        EXPECT_TRUE(table.fieldByName(QStringLiteral("PR")).isNull());

        // An editor may still be open on the refused cell. Escape closes it without committing, so
        // that the navigator button acts on the table alone.
        if (QApplication::focusWidget() &&
            QApplication::focusWidget()->parentWidget() == shown->DBGrid1->viewport())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        shown->DBNavigator1->click(DBNavigator::Cancel);
        QTest::qWait(0);
        // In Browse there is no pending edit left to cancel, so the typed row stays: two loaded
        // rows and this one make 3, in the table and in the grid alike.
        EXPECT_EQ(table.recordCount(), rows + 1);
        EXPECT_EQ(shown->DBGrid1->model()->rowCount(), rows + 1);

        // The rank of another directory, typed into its cell.
        QAbstractItemModel *model = shown->DBGrid1->model();
        // Looked up by address, so the test does not rely on where the grid places the rows.
        int betaRow = -1;
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, 0).data().toString() == QStringLiteral("www.beta-dir.test"))
                betaRow = row;
        }
        ASSERT_GE(betaRow, 0);
        // The rank is column 1 in the grid but column 2 in the table, where Title lies between it
        // and the address.
        const QModelIndex firstRank = model->index(betaRow, 1);
        shown->DBGrid1->setCurrentIndex(firstRank);
        shown->DBGrid1->edit(firstRank);
        // Taken by visibility and not by focus, since an editor opened by edit() need not have the
        // focus yet; it is given the focus before any key is sent.
        QWidget *editor = visibleCellEditor(shown);
        ASSERT_NE(editor, nullptr);
        editor->setFocus();
        // Selects the old rank so that "7" replaces it instead of being added to its digits.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, QStringLiteral("7"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::qWait(0);
        EXPECT_EQ(model->data(firstRank).toString(), QStringLiteral("7"));
        shown->btnSave->click();
    });
    EXPECT_EQ(boxes.seen().size(), 1);
    RecordTable saved;
    saved.loadFromFile(databasePath());
    // Two directories from the fixture and the typed one, whose refused rank did not keep it from
    // being saved.
    EXPECT_EQ(saved.recordCount(), 3);
    ASSERT_TRUE(saved.locate(QStringLiteral("URL"), QStringLiteral("www.beta-dir.test")));
    EXPECT_EQ(saved.fieldByName(QStringLiteral("PR")).asString(), QStringLiteral("7"));
}

TEST_F(DatabaseManager, ANarrowAddressColumnShowsEachAddressWithItsStartAndEnd)
{
    installDatabase(QStringLiteral("dBase.xml"));
    // The two addresses differ just before ".html", so text cut off at its end would make them
    // look alike.
    const QStringList urls = {
        QStringLiteral("http://www.long-directory-name.test/submit/one.html"),
        QStringLiteral("http://www.long-directory-name.test/submit/two.html")};
    runManager([&](TDatabaseEditor *shown) {
        RecordTable &table = shown->ClientDataSet1;
        for (const QString &url : urls) {
            // Added straight to the table, since the painting is under test here and not the
            // typing.
            table.append();
            table.fieldByName(QStringLiteral("URL")).setValue(url);
            table.post();
        }
        // Far too narrow for addresses of this length, so the grid has to shorten them.
        shown->DBGrid1->setColumnWidth(0, 110);
        const QStringList painted = guitest::paintedTexts(shown->DBGrid1->viewport());
        for (const QString &url : urls) {
            const bool shownShortened =
                std::any_of(painted.begin(), painted.end(), [&](const QString &text) {
                    const QStringList parts = text.split(QChar(0x2026));
                    return parts.size() == 2 && parts[0].size() >= 4 && parts[1].size() >= 4 &&
                           url.startsWith(parts[0]) && url.endsWith(parts[1]);
                });
            EXPECT_TRUE(shownShortened) << url.toStdString() << " among "
                                        << painted.join(QStringLiteral(" | ")).toStdString();
        }
        shown->btnCancel->click();
    });
}
