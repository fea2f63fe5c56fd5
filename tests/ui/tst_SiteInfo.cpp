// The Site Info panel of the real main window: its rows, the click that selects and copies a
// field, Reload picking values from the project, and the Auto Fill drop-down's radio items.
#include "MainWindowFixture.h"

#include "AutoFillBar.h"
#include "ProjectSettingsWindow.h"
#include "SiteInfoPanel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSet>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace {

struct Row
{
    const char *label;
    const char *field;
    const char *initialText;
};

// Top to bottom, as the panel shows them.
const Row expectedRows[] = {
    {" URL", "Edit3", "http://"},
    {" Title", "Edit4", "[Site Title]"},
    {" Description", "Edit5", "[Site Description]"},
    {" Long Desc", "Edit6", "[Long Description]"},
    {" Name:", "Edit10", "[Name]"},
    {" E-mail:", "Edit1", "[Email]"},
    {" Keywords", "Edit7", "[Keywords]"},
    {" meta keyw.", "Edit8", "[Meta Keywords]"},
    {" meta descr.", "Edit9", "[Meta Desc]"},
};

class SiteInfoTest : public MainWindowTest
{
protected:
    // A project window of the test's own, as the program gives the main window one.
    TProject *attachProject()
    {
        auto *project = new TProject(*state, nullptr, window.get());
        SecondaryWindows windows;
        windows.project = project;
        window->setSecondaryWindows(windows);
        return project;
    }

    // Opens an empty project through the window, as the program does; its side page shows.
    void openProjectInWindow()
    {
        attachProject();
        QDir().mkpath(state->projectsFolder());
        const QString name = QStringLiteral("Site");
        const QString projectFolder =
            ProjectStore::createProject(state->projectsFolder(), name, ProjectData());
        ASSERT_TRUE(window->OpenCurrentProject(projectFolder, name));
    }

    QLineEdit *field(const char *name) const
    {
        return window->siteInfo().field(QLatin1String(name));
    }
    QToolButton *button(const char *name) const
    {
        return window->findChild<QToolButton *>(QLatin1String(name));
    }
};

} // namespace

TEST_F(SiteInfoTest, PanelHasNineLabelledFieldsWithTheirInitialTextsAndHint)
{
    startWindow();
    const QList<QFrame *> strips = window->siteInfo().groupBox()->findChildren<QFrame *>(
        QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(strips.size(), 9);
    const QList<QLineEdit *> members = window->siteInfo().fields();
    ASSERT_EQ(members.size(), 9);
    EXPECT_EQ(window->siteInfo().groupBox()->title(), QStringLiteral("Site Info:"));
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(expectedRows[i].field);
        QFrame *strip = strips[i];
        EXPECT_EQ(strip->frameShadow(), QFrame::Sunken);
        EXPECT_EQ(strip->height(), 23);
        auto *label = strip->findChild<QLabel *>();
        auto *field = strip->findChild<QLineEdit *>();
        ASSERT_TRUE(label && field);
        EXPECT_EQ(label->text(), QLatin1String(expectedRows[i].label));
        EXPECT_TRUE(label->alignment() & Qt::AlignLeft);
        EXPECT_EQ(field->objectName(), QLatin1String(expectedRows[i].field));
        EXPECT_EQ(field->text(), QLatin1String(expectedRows[i].initialText));
        EXPECT_EQ(field->toolTip(), QStringLiteral("Click to Select All"));
        EXPECT_EQ(field->width(), 93);
        EXPECT_EQ(members[i], field);
        EXPECT_EQ(window->siteInfo().field(QLatin1String(expectedRows[i].field)), field);
    }
    // The two buttons sit side by side in the tool bar just above the group.
    QToolButton *autoFill = button("AutoFill");
    QToolButton *reloadValues = button("ReloadValues");
    ASSERT_TRUE(autoFill && reloadValues);
    EXPECT_EQ(autoFill->text(), QStringLiteral("Auto Fill"));
    EXPECT_EQ(reloadValues->text(), QStringLiteral("Reload"));
    EXPECT_EQ(autoFill->parentWidget(), window->autoFill().toolBar());
    EXPECT_EQ(reloadValues->parentWidget(), window->autoFill().toolBar());
    EXPECT_EQ(autoFill->menu(), window->autoFill().menu());
}

TEST_F(SiteInfoTest, ClickingAFieldDropsOtherSelectionsSelectsAllAndCopiesIt)
{
    startWindow();
    field("Edit5")->setSelection(1, 3); // "[Si|te |Description]"
    field("Edit7")->setSelection(0, 4);
    QApplication::clipboard()->setText(QStringLiteral("before"));

    QTest::mouseClick(field("Edit4"), Qt::LeftButton, {}, QPoint(10, 5));
    EXPECT_FALSE(field("Edit5")->hasSelectedText());
    EXPECT_EQ(field("Edit5")->cursorPosition(), 4); // after what was selected
    EXPECT_FALSE(field("Edit7")->hasSelectedText());
    EXPECT_EQ(field("Edit5")->text(), QStringLiteral("[Site Description]"));
    EXPECT_EQ(field("Edit4")->selectedText(), QStringLiteral("[Site Title]"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("[Site Title]"));

    // The next click moves the selection: only the clicked field keeps one.
    field("Edit1")->setText(QStringLiteral("me@site.example"));
    QTest::mouseClick(field("Edit1"), Qt::LeftButton, {}, QPoint(10, 5));
    EXPECT_FALSE(field("Edit4")->hasSelectedText());
    EXPECT_EQ(field("Edit1")->selectedText(), QStringLiteral("me@site.example"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("me@site.example"));
}

TEST_F(SiteInfoTest, ReloadPicksFromTheProjectTablesAndEmptiesFieldsOfEmptyTables)
{
    startWindow();
    TProject *project = attachProject();
    ProjectData &data = project->tables();
    for (const char *title : {"Alpha", "Beta", "Gamma"})
        data.cdsTitle.appendRecord({QString::fromLatin1(title)});
    data.cdsURL.appendRecord({QStringLiteral("http://site.example/")});
    data.cdsDescription.appendRecord({QStringLiteral("A description")});
    data.cdsLONGDESC.appendRecord({QStringLiteral("A long description")});
    data.cdsName.appendRecord({QStringLiteral("Ann Owner")});
    data.cdsEmail.appendRecord({QStringLiteral("ann@site.example")});
    // cdsKW stays empty.
    data.memoKW = QStringLiteral("kw one, kw two\r\nkw three");
    data.MemoDESC = QStringLiteral("Meta description");

    ASSERT_NE(button("ReloadValues"), nullptr);
    QTest::mouseClick(button("ReloadValues"), Qt::LeftButton);
    EXPECT_EQ(field("Edit3")->text(), QStringLiteral("http://site.example/"));
    EXPECT_EQ(field("Edit5")->text(), QStringLiteral("A description"));
    EXPECT_EQ(field("Edit6")->text(), QStringLiteral("A long description"));
    EXPECT_EQ(field("Edit10")->text(), QStringLiteral("Ann Owner"));
    EXPECT_EQ(field("Edit1")->text(), QStringLiteral("ann@site.example"));
    EXPECT_EQ(field("Edit7")->text(), QString()); // empty table
    // The whole meta text, line breaks included: it is what filling writes.
    EXPECT_EQ(field("Edit8")->text(), data.memoKW);
    EXPECT_EQ(field("Edit9")->text(), QStringLiteral("Meta description"));
    // The table's current record is the one picked.
    EXPECT_EQ(data.cdsTitle.field(0).asString(), field("Edit4")->text());

    QSet<QString> titles;
    for (int i = 0; i < 30; ++i) {
        window->siteInfo().Refresh_Values();
        titles.insert(field("Edit4")->text());
    }
    EXPECT_EQ(titles, QSet<QString>({"Alpha", "Beta", "Gamma"}));
}

TEST_F(SiteInfoTest, FillSearchItemsAreRadioItemsThatToggle)
{
    startWindow();
    // The two Fill Search items, then the fill report's two items below a separator.
    const QList<QAction *> items = window->autoFill().menu()->actions();
    ASSERT_EQ(items.size(), 5);
    EXPECT_EQ(items[0]->text(), QStringLiteral("Fill Search - URL"));
    EXPECT_EQ(items[1]->text(), QStringLiteral("Fill Search - Title"));
    EXPECT_TRUE(items[2]->isSeparator());
    EXPECT_EQ(items[3]->text(), QStringLiteral("Show fill report"));
    EXPECT_EQ(items[4]->text(), QStringLiteral("Save Mapping"));
    EXPECT_TRUE(items[0]->isChecked());
    EXPECT_FALSE(items[1]->isChecked());

    items[1]->trigger();
    EXPECT_FALSE(items[0]->isChecked());
    EXPECT_TRUE(items[1]->isChecked());
    // Choosing the checked item toggles its own mark off.
    items[1]->trigger();
    EXPECT_FALSE(items[0]->isChecked());
    EXPECT_FALSE(items[1]->isChecked());
    items[0]->trigger();
    EXPECT_TRUE(items[0]->isChecked());
}

TEST_F(SiteInfoTest, WideningTheSidePanelWidensEveryFieldByAsMuch)
{
    startWindow();
    openProjectInWindow(); // an opened project shows the side panel
    ASSERT_TRUE(window->sidePage()->isVisible());
    QTest::qWait(0);
    auto *sidePanel = window->findChild<QTabWidget *>(QStringLiteral("PageControl1"));
    ASSERT_NE(sidePanel, nullptr);
    const int total = window->splitter()->sizes().value(0) + window->splitter()->sizes().value(1);
    for (const int extra : {150, 40, 0}) {
        SCOPED_TRACE(extra);
        window->splitter()->setSizes({total - 167 - extra, 167 + extra});
        QTest::qWait(0);
        ASSERT_EQ(sidePanel->width(), 167 + extra);
        for (QLineEdit *field : window->siteInfo().groupBox()->findChildren<QLineEdit *>()) {
            SCOPED_TRACE(field->objectName().toStdString());
            EXPECT_EQ(field->width(), 93 + extra);
            // Still at the right end of its strip, inside it, with its caption before it.
            const QWidget *strip = field->parentWidget();
            EXPECT_LE(field->geometry().right(), strip->contentsRect().right());
            EXPECT_GE(field->geometry().right(), strip->contentsRect().right() - 2);
            EXPECT_LT(strip->findChild<QLabel *>()->geometry().right(), field->x());
        }
    }
}
