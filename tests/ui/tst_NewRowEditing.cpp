// A new row in the editable lists of the new project wizard and the project settings starts
// editing at once: after "Insert record" the cell editor is open on the new row, and what the
// user types next goes into it.
#include "DBGrid.h"
#include "FieldEditorWindow.h"
#include "NewProjectWizard.h"
#include "ProjectSettingsWindow.h"
#include "RecordTable.h"
#include "RecordTableModel.h"
#include "tst_windows_support.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

using windowstest::columnValues;

namespace {

// The cell editor open in the grid with the focus, if any.
QLineEdit *openCellEditor(const DBGrid *grid)
{
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    return editor && editor->parentWidget() == grid->viewport() && editor->isVisible() ? editor
                                                                                       : nullptr;
}

// Inserts a row with the list's navigator, types into whatever has the focus and presses Enter.
void insertAndType(const TableBox &box, const QString &text)
{
    box.navigator->button(DBNavigator::Insert)->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return openCellEditor(box.grid) != nullptr; }))
        << "no editor opened on the new row";
    QLineEdit *typedInto = openCellEditor(box.grid);
    const QModelIndex newRow = box.grid->model()->index(box.grid->recordModel()->pendingRow(), 0);
    EXPECT_EQ(box.grid->currentIndex(), newRow);
    EXPECT_TRUE(box.grid->visualRect(newRow).contains(typedInto->geometry().center()));
    QTest::keyClicks(typedInto, text);
    QTest::keyClick(typedInto, Qt::Key_Return);
    QTest::qWait(0);
}

struct ListCase
{
    const char *name;
    TableBox *box;
    RecordTable *table;
    int page;
};

class NewRowEditing : public ::testing::Test
{
protected:
    windowstest::ProgramFolderStrings strings;
    TfieldEditor editor;
    TnewProject wizard{strings.refs(), &editor};
};

} // namespace

TEST_F(NewRowEditing, TypingRightAfterInsertFillsTheNewRowOfEachWizardList)
{
    const ListCase cases[] = {
        {"URL", &wizard.valuePages().urlBox, &wizard.cdsURL, 0},
        {"Name", &wizard.valuePages().nameBox, &wizard.cdsName, 1},
        {"Email", &wizard.valuePages().emailBox, &wizard.cdsEmail, 1},
        {"Title", &wizard.valuePages().titleBox, &wizard.cdsTitle, 1},
        {"Keywords", &wizard.valuePages().keywordsBox, &wizard.cdsKW, 2},
    };
    wizard.show();
    for (const ListCase &c : cases) {
        SCOPED_TRACE(c.name);
        wizard.PageControl->setCurrentIndex(c.page);
        const TableBox &box = *c.box;
        RecordTable &table = *c.table;
        // Rows a list starts with (the URL list's "http://") stay below the new ones.
        const QStringList before = columnValues(table);
        insertAndType(box, QStringLiteral("first"));
        insertAndType(box, QStringLiteral("second"));
        // Each insert goes before the current row, as the navigator's insert does.
        EXPECT_EQ(columnValues(table), QStringList({"second", "first"}) + before);
        EXPECT_EQ(table.state(), RecordTable::State::Browse);
        EXPECT_EQ(openCellEditor(box.grid), nullptr);
    }
}

TEST_F(NewRowEditing, TheSettingsListsEditTheirNewRowToo)
{
    ProjectData data;
    ProjectStore::resetForNewProject(data);
    const QString folder =
        ProjectStore::createProject(strings.projectsFolder, QStringLiteral("Site1"), data);
    TProject settings{strings.refs(), &editor};
    ASSERT_TRUE(settings.LoadProject(folder, QStringLiteral("Site1")));
    settings.show();
    const std::pair<TableBox *, RecordTable *> lists[] = {
        {&settings.valuePages().nameBox, &settings.cdsName},
        {&settings.valuePages().emailBox, &settings.cdsEmail}};
    for (const auto &[box, table] : lists) {
        for (int tab = 0; tab < settings.PageControl->count(); ++tab) {
            if (settings.PageControl->widget(tab)->isAncestorOf(box->group))
                settings.PageControl->setCurrentIndex(tab);
        }
        const int before = table->recordCount();
        insertAndType(*box, QStringLiteral("typed at once"));
        EXPECT_EQ(table->recordCount(), before + 1);
        EXPECT_TRUE(columnValues(*table).contains(QStringLiteral("typed at once")));
    }
}

TEST_F(NewRowEditing, EscapeLeavesTheNewRowUntypedAndMovingAwayDropsIt)
{
    wizard.show();
    wizard.PageControl->setCurrentIndex(1);
    insertAndType(wizard.valuePages().nameBox, QStringLiteral("kept"));
    wizard.valuePages().nameBox.navigator->button(DBNavigator::Insert)->click();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return openCellEditor(wizard.valuePages().nameBox.grid) != nullptr; }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(wizard.cdsName.state(), RecordTable::State::Insert);
    const int keptRow = wizard.valuePages().nameBox.grid->recordModel()->pendingRow() == 0 ? 1 : 0;
    wizard.valuePages().nameBox.grid->setCurrentIndex(
        wizard.valuePages().nameBox.grid->model()->index(keptRow, 0));
    QTest::qWait(0);
    EXPECT_EQ(columnValues(wizard.cdsName), QStringList{QStringLiteral("kept")});
}
