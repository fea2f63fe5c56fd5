// The value pages the project settings window and the new project wizard share, offscreen: in
// both windows each list's "New" and "Edit Selected" work on that window's own table of that
// list, also when the wizard is handed its field editor after it was built (as at start-up), and
// each window keeps its own captions, pages and import buttons.
#include "FieldEditorWindow.h"
#include "NewProjectWizard.h"
#include "ProjectSettingsWindow.h"
#include "tst_windows_support.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

using windowstest::columnValues;
using windowstest::ModalAnswer;

namespace {

// Answers the next field editor with `text` and OK.
void answerEditorAndClick(QPushButton *button, const QString &text)
{
    ModalAnswer<TfieldEditor> answer([text](TfieldEditor *editor) {
        editor->Text->setPlainText(text);
        editor->btnOK->click();
    });
    button->click();
    EXPECT_TRUE(answer.answered()) << "no field editor opened";
}

// The information texts on a page: the read-only text boxes.
int infoTextCount(const QWidget *page)
{
    int count = 0;
    for (const QPlainTextEdit *box : page->findChildren<QPlainTextEdit *>())
        count += box->isReadOnly();
    return count;
}

struct ValueList
{
    const char *name;
    QPushButton *newButton;
    QPushButton *editButton;
    RecordTable *table;
};

// One window's value lists, in the order of the long-text lists.
struct WindowLists
{
    const char *window;
    QList<ValueList> lists;
};

class ProjectValuePagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // At start-up the wizard is built before the field editor and handed it later.
        wizard.setFieldEditor(&editor);
    }

    static WindowLists listsOf(const char *window, ProjectValuePages &pages, RecordTable &titles,
                               RecordTable &descriptions, RecordTable &longDescriptions,
                               RecordTable &keywords)
    {
        return {window,
                {{"titles", pages.btnTitleNew, pages.btnTitleEdit, &titles},
                 {"descriptions", pages.btnDescNew, pages.btnDescEdit, &descriptions},
                 {"long descriptions", pages.btnLongNew, pages.btnLongEdit, &longDescriptions},
                 {"keywords", pages.btnKWNew, pages.btnKWEdit, &keywords}}};
    }

    windowstest::ProgramFolderStrings strings;
    TfieldEditor editor;
    TProject settings{strings.refs(), &editor};
    TnewProject wizard{strings.refs(), nullptr};
};

} // namespace

TEST_F(ProjectValuePagesTest, NewAndEditSelectedWorkOnTheirOwnListInBothWindows)
{
    const WindowLists windows[] = {
        listsOf("settings", settings.valuePages(), settings.cdsTitle, settings.cdsDescription,
                settings.cdsLONGDESC, settings.cdsKW),
        listsOf("wizard", wizard.valuePages(), wizard.cdsTitle, wizard.cdsDescription,
                wizard.cdsLONGDESC, wizard.cdsKW),
    };
    for (const WindowLists &w : windows) {
        for (const ValueList &list : w.lists) {
            SCOPED_TRACE(std::string(w.window) + " " + list.name);
            const QString added = QStringLiteral("added to ") + QLatin1String(list.name);
            answerEditorAndClick(list.newButton, added);
            EXPECT_EQ(columnValues(*list.table), QStringList{added});
            answerEditorAndClick(list.editButton, QStringLiteral("edited"));
            EXPECT_EQ(columnValues(*list.table), QStringList{QStringLiteral("edited")});
            list.table->first();
            list.table->remove(); // the next list starts from empty tables everywhere
        }
        for (const WindowLists &other : windows) {
            for (const ValueList &list : other.lists)
                EXPECT_TRUE(list.table->isEmpty()) << other.window << " " << list.name;
        }
    }
}

TEST_F(ProjectValuePagesTest, EachWindowKeepsItsOwnCaptionsPagesAndImports)
{
    struct Box
    {
        const TableBox *box;
        QString title;
        int page;
    };
    struct Case
    {
        const char *window;
        QTabWidget *pages;
        ProjectValuePages *values;
        QList<Box> boxes;
        bool imports;
        QList<int> infoTexts; // how many on each page, from the first
    };
    ProjectValuePages &s = settings.valuePages();
    ProjectValuePages &w = wizard.valuePages();
    const Case cases[] = {
        {"settings",
         settings.PageControl,
         &s,
         {{&s.urlBox, " URL", 0},
          {&s.nameBox, " Name", 0},
          {&s.emailBox, "Emails", 0},
          {&s.titleBox, " Title", 0},
          {&s.descriptionBox, " Description", 0},
          {&s.longDescBox, " Long Desc", 1},
          {&s.keywordsBox, "Keywords", 1}},
         true,
         {1, 1}},
        {"wizard",
         wizard.PageControl,
         &w,
         {{&w.urlBox, "", 0},
          {&w.nameBox, "Name", 1},
          {&w.emailBox, "Email", 1},
          {&w.titleBox, "Title", 1},
          {&w.descriptionBox, "Description", 1},
          {&w.longDescBox, "Long description", 2},
          {&w.keywordsBox, "Keywords", 2}},
         false,
         {1, 3, 3}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.window);
        for (const Box &b : c.boxes) {
            EXPECT_EQ(b.box->group->title(), b.title);
            EXPECT_TRUE(c.pages->widget(b.page)->isAncestorOf(b.box->group)) << qPrintable(b.title);
        }
        for (int page = 0; page < c.infoTexts.size(); ++page)
            EXPECT_EQ(infoTextCount(c.pages->widget(page)), c.infoTexts[page]) << "page " << page;
        for (QPushButton *import : {c.values->btnTitleImport, c.values->btnDescImport}) {
            EXPECT_EQ(import != nullptr, c.imports);
            if (import)
                EXPECT_EQ(import->text(), QStringLiteral("Import TXT file"));
        }
    }
    // The window's META boxes are the pages' ones, on the long-text page.
    EXPECT_EQ(settings.memoKW, s.memoKW);
    EXPECT_EQ(wizard.MemoDESC, w.MemoDESC);
    EXPECT_TRUE(wizard.PageControl->widget(2)->isAncestorOf(wizard.memoKW));
    EXPECT_TRUE(settings.PageControl->widget(1)->isAncestorOf(settings.MemoDESC));
}
