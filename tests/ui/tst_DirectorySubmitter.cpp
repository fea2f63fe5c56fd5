// The main window, offscreen, inside a temporary program folder with the real welcome page.
#include "GuiDialogs.h"
#include "MainWindowFixture.h"
#include "QuorvaneError.h"
#include "StandardErrorBox.h"
#include "TStatusBar.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>

#include <memory>

namespace {

QString titleOfPage(const QString &path)
{
    const QRegularExpression title(QStringLiteral("<title>([^<]*)</title>"));
    return title.match(QString::fromUtf8(testfiles::readAll(path))).captured(1);
}

// name -> size and modification time of every entry under a folder
QMap<QString, QString> snapshotOf(const QString &folder)
{
    QMap<QString, QString> entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        entries.insert(info.filePath(), QString::number(info.size()) + QLatin1Char('@') +
                                            info.lastModified().toString(Qt::ISODateWithMs));
    }
    return entries;
}

TEST_F(MainWindowTest, StartupCreatesProjectsFolderBesideTheProgram)
{
    ASSERT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("PROJECTS"))));
    startWindow();
    EXPECT_TRUE(QFileInfo(folder.filePath(QStringLiteral("PROJECTS"))).isDir());
    EXPECT_EQ(state->programFolder(), folder.path());
    EXPECT_EQ(state->projectsFolder(), folder.path() + QStringLiteral("PROJECTS"));
    EXPECT_FALSE(state->hasOpenProject());
}

TEST_F(MainWindowTest, StartupLeavesAnExistingProjectsFolderUntouched)
{
    const QString projects = folder.filePath(QStringLiteral("PROJECTS"));
    ASSERT_TRUE(testfiles::writeAll(projects + QStringLiteral("/my site/url.xml"), "<x/>"));
    ASSERT_TRUE(testfiles::writeAll(projects + QStringLiteral("/notes.txt"), "keep me"));
    const auto before = snapshotOf(projects);
    startWindow();
    EXPECT_EQ(snapshotOf(projects), before);
}

TEST_F(MainWindowTest, StartupGoesOnWhenProjectsFolderCannotBeCreated)
{
    // A plain file where the folder should be: creating it fails, and that is not reported.
    ASSERT_TRUE(testfiles::writeAll(folder.filePath(QStringLiteral("PROJECTS")), "not a folder"));
    gui::MessageBoxAnswerer boxes;
    startWithWelcomePage();
    EXPECT_TRUE(QFileInfo(folder.filePath(QStringLiteral("PROJECTS"))).isFile());
    EXPECT_TRUE(boxes.seen().isEmpty());
}

TEST_F(MainWindowTest, WelcomePageFillsFirstTabAndCaption)
{
    startWithWelcomePage();
    const QString title = titleOfPage(folder.filePath(QStringLiteral("welcome.html")));
    ASSERT_FALSE(title.isEmpty());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Quorvane - ") + title);
    EXPECT_EQ(window->WebBrowser1->PageTitle, title);
    ASSERT_EQ(window->PageControl->count(), 1);
    EXPECT_EQ(window->PageControl->tabText(0), QStringLiteral("Browser"));
    EXPECT_EQ(QUrl(window->WebBrowser1->LocationURL()).toLocalFile(),
              folder.filePath(QStringLiteral("welcome.html")));
    EXPECT_EQ(window->ActiveBrowser(), window->WebBrowser1);
}

TEST_F(MainWindowTest, FreeTabDisablesDirectoryButtonsOnceWelcomePageCompletes)
{
    startWithWelcomePage();
    for (QToolButton *button : {window->ToolBtnHome, window->ToolButton14, window->ToolButton2,
                                window->ToolButton7, window->ToolBtnFavorites})
        EXPECT_FALSE(button->isEnabled()) << button->text().toStdString();
    for (QToolButton *button :
         {window->ToolbtnBack, window->ToolBtnForward, window->ToolBtnStop, window->DirSubmitBtn})
        EXPECT_FALSE(button->isEnabled()) << button->text().toStdString();
    EXPECT_TRUE(window->ToolBtnRefresh->isEnabled());
    EXPECT_FALSE(window->ProgressBar1->isVisible());
    EXPECT_TRUE(window->StatusBar1->panelText(0).isEmpty());
}

TEST_F(MainWindowTest, HiddenPanelsAndItemsStayHiddenAndDisabled)
{
    startWithWelcomePage();
    EXPECT_FALSE(window->Panel1->isVisible());
    EXPECT_FALSE(window->Panel1->isEnabled());
    EXPECT_FALSE(window->TabSheet10->isVisible());
    EXPECT_TRUE(window->ToolBar1->isVisible());

    const QList<QAction *> hidden = {
        window->ExportDirList1,        window->Open1,       window->Print1,
        window->PrintPreview1,         window->PageSetup1,  window->CharacterSet1->menuAction(),
        window->Zoom1->menuAction(),   window->DesignMode1, window->Edit2->menuAction(),
        window->Extras1->menuAction(), window->Help1,       window->SelectAll1};
    for (QAction *item : hidden) {
        EXPECT_FALSE(item->isVisible()) << item->text().toStdString();
        EXPECT_FALSE(item->isEnabled()) << item->text().toStdString();
    }
    const QList<QAction *> shown = {window->DirectorySubmitterroject1,
                                    window->OpenProject1,
                                    window->ProjectSettings1,
                                    window->CloseProject1,
                                    window->DatabaseManager1,
                                    window->Exit1,
                                    window->NewTabBlank,
                                    window->CloseCurrentTab1,
                                    window->ContactMe1,
                                    window->Visittheforum1,
                                    window->CheckforUpdates1,
                                    window->About1,
                                    window->HomePage1};
    for (QAction *item : shown) {
        EXPECT_TRUE(item->isVisible()) << item->text().toStdString();
        EXPECT_TRUE(item->isEnabled()) << item->text().toStdString();
    }
}

TEST_F(MainWindowTest, MenusEnableDocumentItemsOnlyWhenTheTabHoldsADocument)
{
    // Not shown yet: the first tab has never navigated, so it holds no document.
    createWindow();
    Q_EMIT window->Extras1->aboutToShow();
    EXPECT_FALSE(window->InternetOptions1->isEnabled());

    window->show();
    ASSERT_TRUE(waitForComplete(window->WebBrowser1));
    Q_EMIT window->Extras1->aboutToShow();
    EXPECT_TRUE(window->InternetOptions1->isEnabled());

    TDirectorySubmitter::EnableIfDocument(nullptr, window->InternetOptions1);
    EXPECT_FALSE(window->InternetOptions1->isEnabled());
}

struct PanelCase
{
    int windowWidth;
    int expectedPanel1;
};

class StatusPanelTest : public MainWindowTest, public ::testing::WithParamInterface<PanelCase>
{
};

TEST_P(StatusPanelTest, PanelOneFollowsTheWindowWidth)
{
    startWithWelcomePage();
    const PanelCase c = GetParam();
    window->resize(c.windowWidth, 700);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window->StatusBar1->panelWidth(1) == c.expectedPanel1; }, 3000))
        << "panel 1 is " << window->StatusBar1->panelWidth(1);
    EXPECT_EQ(window->StatusBar1->width(), c.windowWidth);
    EXPECT_EQ(window->StatusBar1->panelWidth(0), 80);
    EXPECT_EQ(window->StatusBar1->panelWidth(2), 90);
    EXPECT_EQ(window->StatusBar1->panelWidth(3), 25);
    EXPECT_EQ(window->StatusBar1->panelWidth(4), 150);
    // The progress bar lies over panel 0 inside the status bar.
    EXPECT_EQ(window->ProgressBar1->parentWidget(), window->StatusBar1);
    EXPECT_EQ(window->ProgressBar1->geometry().left(), 0);
    EXPECT_LT(window->ProgressBar1->geometry().right(), 80);
    EXPECT_EQ(window->ProgressBar1->height(), window->StatusBar1->height());
}

INSTANTIATE_TEST_SUITE_P(TwoWidths, StatusPanelTest,
                         ::testing::Values(PanelCase{1401, 690}, PanelCase{900, 440}));

TEST_F(MainWindowTest, CloseProjectLeavesOneBlankBrowserTab)
{
    startWithWelcomePage();
    openEmptyProject(QStringLiteral("demo"));
    window->setSidePageVisible(true);
    ASSERT_TRUE(window->TabSheet10->isVisible());

    // The first tab took over a directory; two more directories have tabs of their own.
    window->PageControl->setTabText(0, QStringLiteral("http://dir-zero.example/"));
    QList<QPointer<TWebbrowser>> closedBrowsers;
    for (const QString &page :
         {QStringLiteral("directory-a.html"), QStringLiteral("directory-b.html")}) {
        QWidget *tab = window->NewTab(fixtureUrl(page), QStringLiteral("http://") + page, true);
        ASSERT_NE(tab, nullptr);
        closedBrowsers << window->ActiveBrowser();
        ASSERT_TRUE(waitForComplete(window->ActiveBrowser(), fixtureUrl(page)));
    }
    ASSERT_EQ(window->PageControl->count(), 3);

    window->CloseProject();

    ASSERT_EQ(window->PageControl->count(), 1);
    EXPECT_EQ(window->PageControl->tabText(0), QStringLiteral("Browser"));
    EXPECT_TRUE(waitForComplete(window->WebBrowser1, QStringLiteral("about:blank")));
    for (const auto &browser : closedBrowsers)
        EXPECT_TRUE(browser.isNull());
    EXPECT_FALSE(window->TabSheet10->isVisible());
    EXPECT_FALSE(window->Panel1->isVisible());
    EXPECT_FALSE(state->hasOpenProject());
    EXPECT_EQ(state->projectName(), QStringLiteral("demo"));
    EXPECT_EQ(window->LastBrowser, window->WebBrowser1);
    EXPECT_FALSE(window->ToolButton14->isEnabled());
    EXPECT_FALSE(window->ToolBtnFavorites->isEnabled());
}

TEST_F(MainWindowTest, DatabaseManagerRefusesWhileAProjectIsOpen)
{
    startWithWelcomePage();
    openEmptyProject(QStringLiteral("demo"));
    gui::MessageBoxAnswerer boxes;
    window->DatabaseManager1->trigger();
    ASSERT_TRUE(boxes.waitForBoxes(1));
    EXPECT_EQ(boxes.seen()[0].text,
              QStringLiteral("You must close the currently opened project first!"));
    EXPECT_EQ(boxes.seen()[0].buttons, QMessageBox::Ok);
    EXPECT_EQ(boxes.seen()[0].buttonCount, 1);
    QTest::qWait(100);
    EXPECT_EQ(boxes.seen().size(), 1);
    int visibleWindows = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        visibleWindows += w->isVisible() ? 1 : 0;
    EXPECT_EQ(visibleWindows, 1);
}

TEST_F(MainWindowTest, AboutBoxNamesTheProductAndWarnsItIsABeta)
{
    startWindow();
    gui::MessageBoxAnswerer boxes;
    window->About1->trigger();
    ASSERT_TRUE(boxes.waitForBoxes(1));
    const QString text = boxes.seen()[0].text;
    EXPECT_TRUE(text.contains(QStringLiteral("Quorvane")));
    EXPECT_TRUE(text.contains(QStringLiteral("BETA"), Qt::CaseInsensitive));
    EXPECT_TRUE(text.contains(QStringLiteral("own risk")));
    EXPECT_TRUE(text.contains(QStringLiteral("warranty"), Qt::CaseInsensitive));
    EXPECT_EQ(boxes.seen()[0].icon, QMessageBox::Information);
    EXPECT_EQ(boxes.seen()[0].buttons, QMessageBox::Ok);
    EXPECT_EQ(boxes.seen()[0].buttonCount, 1);
}

// A failure that a handler throws ends in the error box at the handler's own connection, for a
// user event and for a timer, and the program goes on.
TEST_F(MainWindowTest, AGuardedHandlerTurnsAFailureIntoTheErrorBox)
{
    startWithWelcomePage();
    const auto raise = [] { throw QuorvaneError(QStringLiteral("Cannot open dBase.xml")); };
    QPushButton trigger(QStringLiteral("throw"), window.get());
    trigger.show();
    QObject::connect(&trigger, &QPushButton::clicked, &trigger, guarded(raise));

    gui::MessageBoxAnswerer boxes;
    QTest::mouseClick(&trigger, Qt::LeftButton); // a user event
    ASSERT_TRUE(boxes.waitForBoxes(1));
    QTimer::singleShot(0, window.get(), guarded(raise)); // a timer event
    ASSERT_TRUE(boxes.waitForBoxes(2));

    for (const gui::SeenMessageBox &box : boxes.seen()) {
        EXPECT_EQ(box.text, QStringLiteral("Cannot open dBase.xml"));
        EXPECT_EQ(box.icon, QMessageBox::Critical);
        EXPECT_EQ(box.buttons, QMessageBox::Ok);
        EXPECT_EQ(box.buttonCount, 1);
    }
    // Still running: the window answers its commands.
    window->NewTabBlankClick();
    EXPECT_EQ(window->PageControl->count(), 2);
    EXPECT_TRUE(window->isVisible());
}

// The window's own handlers are guarded: "Export" into a program folder that cannot take the
// file reports the failure instead of ending the program.
TEST_F(MainWindowTest, AFailingMenuCommandShowsTheErrorBox)
{
    startWithWelcomePage();
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("list.csv"))); // a folder in the way
    gui::MessageBoxAnswerer boxes;
    window->ExportDirList1->setEnabled(true);
    window->ExportDirList1->trigger();
    ASSERT_TRUE(boxes.waitForBoxes(1));
    EXPECT_EQ(boxes.seen().first().icon, QMessageBox::Critical);
    EXPECT_FALSE(boxes.seen().first().text.isEmpty());
    EXPECT_TRUE(window->isVisible());
}

} // namespace
