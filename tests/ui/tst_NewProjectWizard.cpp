// The new project wizard and the field editor, offscreen, over a temporary projects folder:
// reset on every showing, page buttons, the folder line, value editing through the editor,
// typing into the grids, creating the project and its refusals.
#include "FieldEditorWindow.h"
#include "GuiDialogs.h"
#include "GuiLoopbackServer.h"
#include "GuiWait.h"
#include "NewProjectWizard.h"
#include "ProjectSettingsWindow.h"
#include "QuorvaneError.h"
#include "RecordTable.h"
#include "TWebbrowser.h"
#include "ValueEditing.h"
#include "tst_windows_support.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>
#include <qtestspontaneevent.h>

using windowstest::ModalAnswer;

namespace {

// Drives the new project wizard and the field editor as a user would, then compares widgets,
// record tables and files with what was entered. The fixture shows a wizard that shares its
// program strings and its field editor with a settings window, so a project finished in the wizard
// can be read back from that window's tables. A modal window blocks the click that opens it, so
// the object that answers it has to exist before that click. Text typed into a grid reaches its
// table from the event loop, so those checks come after a short wait.
QStringList columnValues(RecordTable &table)
{
    QStringList values;
    for (int row = 0; row < table.recordCount(); ++row)
        values << table.rawTextAt(row, 0);
    return values;
}

// Answers the next field editor with `text` and OK.
std::unique_ptr<ModalAnswer<TfieldEditor>> answerEditor(const QString &text, QString *caption = {})
{
    // The text is captured by value because the callback runs after this function has returned.
    // The caller must keep the returned object, and the string behind caption, alive until the
    // editor has been answered.
    return std::make_unique<ModalAnswer<TfieldEditor>>([text, caption](TfieldEditor *editor) {
        if (caption)
            *caption = editor->windowTitle();
        editor->Text->setPlainText(text);
        editor->btnOK->click();
    });
}

// Opens the grid's editor on its current cell, types the text and presses Enter.
void typeIntoCurrentCell(QAbstractItemView *grid, const QString &text)
{
    // The grid needs a valid current cell here, since without one no editor opens and the
    // assertion below fails.
    grid->edit(grid->currentIndex());
    auto *cellEditor = grid->findChild<QLineEdit *>();
    // A fatal assertion in a helper leaves only the helper; the calling test runs on and fails at
    // its own checks as well.
    ASSERT_NE(cellEditor, nullptr);
    QTest::keyClicks(cellEditor, text);
    QTest::keyClick(cellEditor, Qt::Key_Return);
    QTest::qWait(0); // the view commits the edit from the event loop
}

// Members are built in this order and destroyed in reverse, so the strings and the editor exist
// before the two windows that refer to them and outlive both.
class Wizard : public ::testing::Test
{
protected:
    void SetUp() override { wizard.show(); }

    windowstest::ProgramFolderStrings strings;
    TfieldEditor editor;
    TProject settings{strings.refs(), &editor};
    TnewProject wizard{strings.refs(), &editor};
};

} // namespace

// A line break counts as two characters because the text is handed back with CR LF. Typing a,
// Enter, b gives 1 + 2 + 1 = 4, and "x", break, "y", break gives 1 + 2 + 1 + 2 = 6.
TEST(FieldEditor, CountsEveryLineBreakAsTwoAndHandsBackCrLf)
{
    TfieldEditor editor;
    editor.setText(QStringLiteral("old"));
    editor.show();
    // Text set before the showing is not counted yet; the caption fills only once the text changes
    // in the visible editor.
    EXPECT_EQ(editor.countCaption(), QString()) << "the count starts empty on showing";

    editor.clearText();
    QTest::keyClicks(editor.Text, QStringLiteral("a"));
    QTest::keyClick(editor.Text, Qt::Key_Return);
    QTest::keyClicks(editor.Text, QStringLiteral("b"));
    EXPECT_EQ(editor.countCaption(), QStringLiteral(" char.count: 4"));
    EXPECT_EQ(editor.text(), QStringLiteral("a\r\nb"));

    editor.setText(QStringLiteral("x\r\ny\r\n"));
    EXPECT_EQ(editor.countCaption(), QStringLiteral(" char.count: 6"));
    EXPECT_EQ(editor.text(), QStringLiteral("x\r\ny\r\n"));
}

TEST(FieldEditor, OkAndCancelCloseWithTheirResults)
{
    TfieldEditor editor;
    for (const bool ok : {true, false}) {
        // Each pass has its own answer object, made before exec() because exec() returns only when
        // a button has closed the editor.
        ModalAnswer<TfieldEditor> answer(
            [ok](TfieldEditor *e) { (ok ? e->btnOK : e->btnCancel)->click(); });
        EXPECT_EQ(editor.exec(), ok ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_TRUE(answer.answered());
    }
}

// The caption of the Next button depends on the page shown, however it was reached: by Next, by
// Prev or by picking a tab. Page index 3 is the last of the four and is the one that reads Finish.
TEST_F(Wizard, PageButtonsWalkThePagesAndNameTheLastOneFinish)
{
    EXPECT_EQ(wizard.PageControl->currentIndex(), 0);
    wizard.btnPrev->click();
    EXPECT_EQ(wizard.PageControl->currentIndex(), 0) << "Prev on the first page stays there";
    EXPECT_EQ(wizard.btnNext->text(), QStringLiteral("Next"));

    for (int page = 1; page <= 3; ++page) {
        wizard.btnNext->click();
        EXPECT_EQ(wizard.PageControl->currentIndex(), page);
    }
    EXPECT_EQ(wizard.btnNext->text(), QStringLiteral("Finish"));
    wizard.btnPrev->click();
    EXPECT_EQ(wizard.btnNext->text(), QStringLiteral("Next"));
    wizard.PageControl->setCurrentIndex(3); // picking the tab
    EXPECT_EQ(wizard.btnNext->text(), QStringLiteral("Finish"));
    // tabText returns the raw caption, in which a doubled ampersand stands for one visible "&" and
    // not for a shortcut key.
    EXPECT_EQ(wizard.PageControl->tabText(1),
              QStringLiteral("2) Name, Email, Title && Description"));
}

// Blanks around a name are kept, so " x " gives a folder line ending in "/ x ", while a name of
// blanks alone leaves the line empty.
TEST_F(Wizard, FolderLineShowsTheFolderOnlyForANonBlankName)
{
    const struct
    {
        QString typed;
        QString expected;
    } cases[] = {
        {QStringLiteral("abc"),
         QStringLiteral("Project Folder: ") + strings.projectsFolder + QStringLiteral("/abc")},
        {QStringLiteral(" x "),
         QStringLiteral("Project Folder: ") + strings.projectsFolder + QStringLiteral("/ x ")},
        {QStringLiteral("   "), QString()},
        {QString(), QString()},
    };
    for (const auto &c : cases) {
        // Each case is typed from an empty line, key by key, so the label is followed through the
        // same text changes a user causes.
        wizard.Edit1->clear();
        QTest::keyClicks(wizard.Edit1, c.typed);
        EXPECT_EQ(wizard.lblFolder->text(), c.expected) << qPrintable(c.typed);
    }
}

// The title column holds 512 characters, so 600 typed ones are cut when stored. The later edit has
// to show the stored 512, not the original 600, and has to replace the row instead of adding a
// second one.
TEST_F(Wizard, NewStoresTheEditorTextCutToTheColumnAndEditChangesTheRow)
{
    QString caption;
    auto answer = answerEditor(QString(600, QLatin1Char('t')), &caption);
    wizard.valuePages().btnTitleNew->click();
    ASSERT_TRUE(answer->answered());
    EXPECT_EQ(caption, QStringLiteral("Add Item"));
    ASSERT_EQ(wizard.cdsTitle.recordCount(), 1);
    EXPECT_EQ(wizard.cdsTitle.rawTextAt(0, 0), QString(512, QLatin1Char('t')));

    QString shownText;
    ModalAnswer<TfieldEditor> edit([&](TfieldEditor *e) {
        caption = e->windowTitle();
        shownText = e->text();
        e->Text->setPlainText(QStringLiteral("line 1\nline 2"));
        e->btnOK->click();
    });
    wizard.valuePages().btnTitleEdit->click();
    ASSERT_TRUE(edit.answered());
    EXPECT_EQ(caption, QStringLiteral("Edit"));
    EXPECT_EQ(shownText, QString(512, QLatin1Char('t')));
    // The editor was given a bare line feed, yet the table receives CR LF, because the editor's
    // text() converts the breaks.
    EXPECT_EQ(columnValues(wizard.cdsTitle), QStringList{QStringLiteral("line 1\r\nline 2")});

    // Cancel changes nothing.
    ModalAnswer<TfieldEditor> cancel([](TfieldEditor *e) { e->btnCancel->click(); });
    wizard.valuePages().btnDescNew->click();
    ASSERT_TRUE(cancel.answered());
    EXPECT_TRUE(wizard.cdsDescription.isEmpty());
}

TEST_F(Wizard, EditSelectedOrCheckUrlWithoutAValueFailsBeforeTheEditorOpens)
{
    gui::MessageBoxAnswerer errors;
    // This answer is here to detect an opening: if the editor did appear, it would be closed with
    // OK and answered() would turn true.
    ModalAnswer<TfieldEditor> editor([](TfieldEditor *e) { e->btnOK->click(); });
    QTest::mouseClick(wizard.valuePages().btnKWEdit, Qt::LeftButton); // empty keywords table
    wizard.cdsURL.first();
    wizard.cdsURL.remove();
    QTest::mouseClick(wizard.btnCheckURL, Qt::LeftButton);

    // One box is expected for each of the two clicks, both with the same text.
    ASSERT_TRUE(errors.waitForBoxes(2));
    for (const gui::SeenMessageBox &box : errors.seen())
        EXPECT_EQ(box.text, QStringLiteral("Could not convert variant of type (Null) into type "
                                           "(String)"));
    // The extra wait gives an editor that opens late the time to show itself before the test
    // concludes that none did.
    QTest::qWait(100);
    EXPECT_FALSE(editor.answered());
    EXPECT_TRUE(wizard.cdsKW.isEmpty());
}

TEST_F(Wizard, CheckUrlShowsTheCurrentAddressInThePreview)
{
    guitest::LoopbackServer server;
    server.setResponse(QStringLiteral("/site.html"),
                       "<html><head><title>Preview me</title></head><body>x</body></html>");
    wizard.cdsURL.first();
    // The starting row is changed in place; post() ends the edit and stores the address that the
    // button then reads.
    wizard.cdsURL.edit();
    wizard.cdsURL.field(0).setValue(server.url(QStringLiteral("/site.html")).toString());
    wizard.cdsURL.post();
    wizard.btnCheckURL->click();
    // The request is awaited first and the page title second, since the title is known only after
    // the server's answer has been parsed.
    EXPECT_TRUE(guitest::waitUntil([&] { return !server.requestsFor("/site.html").isEmpty(); }));
    EXPECT_TRUE(guitest::waitUntil([&] { return wizard.Preview->LocationName() == "Preview me"; }));
    EXPECT_EQ(wizard.cdsTitle.recordCount(), 0) << "Check URL fills nothing";
}

// Committing a cell posts the row while the view still holds the cell's editor; a view that lost
// the editor on the way prints a Qt warning, which fails the test.
TEST_F(Wizard, GridRowsAreTypedInDirectlyAndCutToTheColumnWidth)
{
    // The name and email grids are on the second page, which must be showing for their cell
    // editors to take the focus.
    wizard.PageControl->setCurrentIndex(1);
    wizard.valuePages().nameBox.navigator->button(DBNavigator::Insert)->click();
    typeIntoCurrentCell(wizard.valuePages().nameBox.grid, QStringLiteral("Jane Doe"));
    EXPECT_EQ(columnValues(wizard.cdsName), QStringList{QStringLiteral("Jane Doe")});
    // An existing row, typed over.
    wizard.valuePages().nameBox.grid->setCurrentIndex(
        wizard.valuePages().nameBox.grid->model()->index(0, 0));
    QTest::keyClick(wizard.valuePages().nameBox.grid, Qt::Key_F2);
    // The focus identifies the editor that F2 has just opened, and selecting its whole text makes
    // the typing replace "Jane Doe" instead of adding to it.
    auto *cell = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(cell, nullptr);
    cell->selectAll();
    QTest::keyClicks(cell, QStringLiteral("Jane Roe"));
    QTest::keyClick(cell, Qt::Key_Return);
    QTest::qWait(0);
    EXPECT_EQ(columnValues(wizard.cdsName), QStringList{QStringLiteral("Jane Roe")});

    wizard.valuePages().emailBox.navigator->button(DBNavigator::Insert)->click();
    typeIntoCurrentCell(wizard.valuePages().emailBox.grid, QString(130, QLatin1Char('e')));
    // The email column holds 128 characters, so two of the 130 typed are dropped.
    EXPECT_EQ(columnValues(wizard.cdsEmail), QStringList{QString(128, QLatin1Char('e'))});

    // A new row left without typing is dropped, not stored empty.
    wizard.valuePages().nameBox.navigator->button(DBNavigator::Insert)->click();
    // The view counts the pending row along with the stored one. It was inserted before the
    // current row, so "Jane Roe" is now at index 1, and moving there leaves the untyped row.
    EXPECT_EQ(wizard.valuePages().nameBox.grid->model()->rowCount(), 2);
    wizard.valuePages().nameBox.grid->setCurrentIndex(
        wizard.valuePages().nameBox.grid->model()->index(1, 0));
    QTest::qWait(0); // the table follows the grid from the event loop
    EXPECT_EQ(wizard.cdsName.recordCount(), 1);
}

// Covers an empty name, blanks with a tab, a folder that exists, a path separator, names of dots
// and spaces, and a line break. The message shows the line break as "?", so that "Site\nTwo" is
// quoted on one line.
TEST_F(Wizard, RefusalsKeepTheWizardOnTheNamePageAndWriteNothing)
{
    QDir(strings.projectsFolder).mkdir(QStringLiteral("Taken"));
    const struct
    {
        QString name;
        QString message;
    } cases[] = {
        {QString(), QStringLiteral("Please, enter project name in the respective field.")},
        {QStringLiteral("  \t "), QStringLiteral("Please, enter project name in the respective "
                                                 "field.")},
        {QStringLiteral("Taken"), QStringLiteral("Project with this name already exists. Please, "
                                                 "enter different project name.")},
        {QStringLiteral("a/b"), QStringLiteral("Cannot create project folder. Please, use only "
                                               "letters and numbers for project name!")},
        // Folders that could be made but not listed and opened again.
        {QStringLiteral("..."), QStringLiteral("\"...\" cannot be a project name: a name of dots "
                                               "and spaces only names no folder. Please, use "
                                               "letters and numbers.")},
        {QStringLiteral(".. "), QStringLiteral("\".. \" cannot be a project name: a name of dots "
                                               "and spaces only names no folder. Please, use "
                                               "letters and numbers.")},
        {QStringLiteral("Site\nTwo"),
         QStringLiteral("\"Site?Two\" cannot be a project name: it holds a line break or another "
                        "control character. Please, use letters and numbers.")},
    };
    for (const auto &c : cases) {
        wizard.PageControl->setCurrentIndex(3);
        wizard.Edit1->setText(c.name);
        // Guards the case itself: if the line edit altered the name, for instance its line break,
        // the wizard would be judging some other name.
        ASSERT_EQ(wizard.Edit1->text(), c.name);
        wizard.PageControl->setCurrentIndex(1); // the refusal brings the name page back
        wizard.PageControl->setCurrentIndex(3);
        // A new answerer for each case keeps the count at one, so a second box for the same
        // refusal would fail the test.
        gui::MessageBoxAnswerer answer;
        wizard.btnNext->click();
        ASSERT_EQ(answer.seen().size(), 1) << qPrintable(c.name);
        EXPECT_EQ(answer.seen().first().text, c.message);
        EXPECT_EQ(answer.seen().first().buttonCount, 1);
        EXPECT_TRUE(wizard.isVisible());
        EXPECT_EQ(wizard.PageControl->currentIndex(), 3);
        EXPECT_EQ(wizard.focusWidget(), wizard.Edit1);
    }
    // Checked once after all the cases: a folder or file left by any refusal would show up beside
    // "Taken", which itself must still be empty.
    EXPECT_EQ(QDir(strings.projectsFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Taken")});
    EXPECT_TRUE(QDir(strings.projectsFolder + QStringLiteral("/Taken")).isEmpty());
    EXPECT_TRUE(strings.projectFolder().isEmpty());
}

// Creating opens the project through the opener the main window gives; the next showing starts
// from scratch again.
TEST_F(Wizard, FinishCreatesAndOpensTheProjectAndTheNextShowingStartsAfresh)
{
    // Folder and name are appended on each call, so comparing the whole list also proves that the
    // opener ran exactly once.
    QStringList opened;
    wizard.setOpenProject([&](const QString &folder, const QString &name) {
        opened << folder << name;
        return settings.LoadProject(folder, name); // what the main window's opener starts with
    });
    auto title = answerEditor(QStringLiteral("My Site"));
    wizard.valuePages().btnTitleNew->click();
    wizard.memoKW->setPlainText(QStringLiteral("k1\nk2"));
    wizard.PageControl->setCurrentIndex(3);
    QTest::keyClicks(wizard.Edit1, QStringLiteral("Site1"));
    wizard.btnNext->click();

    // The folder is passed on with its closing slash, which lets file names be appended to it
    // directly.
    const QString folder = strings.projectsFolder + QStringLiteral("/Site1/");
    EXPECT_FALSE(wizard.isVisible());
    EXPECT_EQ(opened, QStringList({folder, QStringLiteral("Site1")}));
    EXPECT_EQ(strings.projectFolder(), folder);
    EXPECT_EQ(strings.projectName(), QStringLiteral("Site1"));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 12);
    // The keywords file holds plain text with CR LF breaks, while the settings window's memo gives
    // the same two lines back with bare line feeds.
    EXPECT_EQ(testfiles::readAll(folder + QStringLiteral("metakeywords.xml")), "k1\r\nk2");
    EXPECT_EQ(columnValues(settings.cdsURL), QStringList{QStringLiteral("http://")});
    EXPECT_EQ(columnValues(settings.cdsTitle), QStringList{QStringLiteral("My Site")});
    EXPECT_EQ(settings.memoKW->toPlainText(), QStringLiteral("k1\nk2"));
    EXPECT_TRUE(settings.cdsSubmittted.isEmpty());

    // The wizard was hidden by finishing, so this is a new showing by the program and everything
    // typed for Site1 must be gone.
    wizard.show();
    EXPECT_EQ(wizard.PageControl->currentIndex(), 0);
    EXPECT_EQ(wizard.btnNext->text(), QStringLiteral("Next"));
    EXPECT_EQ(columnValues(wizard.cdsURL), QStringList{QStringLiteral("http://")});
    EXPECT_TRUE(wizard.cdsTitle.isEmpty());
    EXPECT_TRUE(wizard.Edit1->text().isEmpty());
    EXPECT_TRUE(wizard.lblFolder->text().isEmpty());
    EXPECT_TRUE(wizard.memoKW->toPlainText().isEmpty());
}

TEST_F(Wizard, WithoutAnOpenerTheCreatedProjectOpensInTheSettingsWindow)
{
    // The fixture has already shown the wizard, so it is hidden first and the modal call opens it
    // anew.
    wizard.hide();
    ModalAnswer<TnewProject> finish([](TnewProject *w) {
        w->PageControl->setCurrentIndex(3);
        // The leading blank is part of the name and must survive into both the folder "/ Lead" and
        // the project name.
        w->Edit1->setText(QStringLiteral(" Lead"));
        w->btnNext->click();
    });
    EXPECT_EQ(wizard.showModalWizard(), QDialog::Accepted);
    EXPECT_TRUE(QDir(strings.projectsFolder + QStringLiteral("/ Lead")).exists());
    EXPECT_EQ(strings.projectName(), QStringLiteral(" Lead"));
    // No opener was set in this test, yet the fixture's settings window holds the new project's
    // starting URL row.
    EXPECT_EQ(columnValues(settings.cdsURL), QStringList{QStringLiteral("http://")});
}

// The window system shows a window again when it is restored (from the task bar, another
// desktop ...): only the program's own showing starts the wizard afresh.
TEST_F(Wizard, AShowingByTheWindowSystemKeepsWhatWasEntered)
{
    wizard.PageControl->setCurrentIndex(3);
    QTest::keyClicks(wizard.Edit1, QStringLiteral("Typed"));
    wizard.cdsURL.appendRecord({QStringLiteral("http://typed.test")});
    // A show event built by hand does not count as coming from the window system until its
    // spontaneous flag is set.
    QShowEvent restored;
    QSpontaneKeyEvent::setSpontaneous(&restored);
    QApplication::instance()->notify(&wizard, &restored); // sendEvent would clear the flag
    EXPECT_EQ(wizard.Edit1->text(), QStringLiteral("Typed"));
    EXPECT_EQ(wizard.PageControl->currentIndex(), 3);
    EXPECT_EQ(wizard.cdsURL.recordCount(), 2);

    // The contrast to the restored window: hiding first makes show() send an ordinary show event,
    // and that one does reset the name and the URL table.
    wizard.hide();
    wizard.show();
    EXPECT_TRUE(wizard.Edit1->text().isEmpty());
    EXPECT_EQ(wizard.cdsURL.recordCount(), 1);
}
