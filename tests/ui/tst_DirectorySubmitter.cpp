// The main window, offscreen, inside a temporary program folder with the real welcome page.
#include "GuiDialogs.h"
#include "MainMenus.h"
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

// Works on the raw text of the file: the first title element without attributes counts, entities
// stay undecoded, and a page without one gives an empty string. Callers have to rule the empty
// result out before they compare with it.
QString titleOfPage(const QString &path)
{
    const QRegularExpression title(QStringLiteral("<title>([^<]*)</title>"));
    return title.match(QString::fromUtf8(testfiles::readAll(path))).captured(1);
}

// name -> size and modification time of every entry under a folder
QMap<QString, QString> snapshotOf(const QString &folder)
{
    // A map keeps its keys sorted, so two snapshots compare equal whatever order the folder
    // iterator delivers the entries in.
    QMap<QString, QString> entries;
    // Hidden has to be asked for, or a dot file that startup added would go unnoticed; the dot
    // entries themselves are left out.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        // A file holding "<x/>" is entered as "4@" and its time. The size alone would miss a
        // rewrite with the same number of bytes; the time in milliseconds gives that away.
        entries.insert(info.filePath(), QString::number(info.size()) + QLatin1Char('@') +
                                            info.lastModified().toString(Qt::ISODateWithMs));
    }
    return entries;
}

TEST_F(MainWindowTest, StartupCreatesProjectsFolderBesideTheProgram)
{
    // Without this check a folder left by the fixture would let the test pass although startup
    // created nothing.
    ASSERT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("PROJECTS"))));
    startWindow();
    EXPECT_TRUE(QFileInfo(folder.filePath(QStringLiteral("PROJECTS"))).isDir());
    EXPECT_EQ(state->programFolder(), folder.path());
    // The expected path is joined without a separator, so folder.path() has to end in a slash for
    // it to name the folder checked above.
    EXPECT_EQ(state->projectsFolder(), folder.path() + QStringLiteral("PROJECTS"));
    EXPECT_FALSE(state->hasOpenProject());
}

TEST_F(MainWindowTest, StartupLeavesAnExistingProjectsFolderUntouched)
{
    const QString projects = folder.filePath(QStringLiteral("PROJECTS"));
    ASSERT_TRUE(testfiles::writeAll(projects + QStringLiteral("/my site/url.xml"), "<x/>"));
    ASSERT_TRUE(testfiles::writeAll(projects + QStringLiteral("/notes.txt"), "keep me"));
    // Taken after the files are written and before the window starts, so that any difference comes
    // from startup alone.
    const auto before = snapshotOf(projects);
    startWindow();
    EXPECT_EQ(snapshotOf(projects), before);
}

TEST_F(MainWindowTest, StartupGoesOnWhenProjectsFolderCannotBeCreated)
{
    // A plain file where the folder should be: creating it fails, and that is not reported.
    ASSERT_TRUE(testfiles::writeAll(folder.filePath(QStringLiteral("PROJECTS")), "not a folder"));
    // Set up ahead of the window, because a box raised during startup has to be recorded too.
    gui::MessageBoxAnswerer boxes;
    startWithWelcomePage();
    EXPECT_TRUE(QFileInfo(folder.filePath(QStringLiteral("PROJECTS"))).isFile());
    EXPECT_TRUE(boxes.seen().isEmpty());
}

TEST_F(MainWindowTest, WelcomePageFillsFirstTabAndCaption)
{
    startWithWelcomePage();
    const QString title = titleOfPage(folder.filePath(QStringLiteral("welcome.html")));
    // With an empty title the caption check below would accept a bare "Quorvane - ", so the test
    // stops here instead.
    ASSERT_FALSE(title.isEmpty());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Quorvane - ") + title);
    EXPECT_EQ(window->tabs().firstBrowser()->PageTitle, title);
    ASSERT_EQ(window->tabs().strip()->count(), 1);
    EXPECT_EQ(window->tabs().strip()->tabText(0), QStringLiteral("Browser"));
    // LocationURL() gives a URL; going through QUrl drops the scheme and undoes percent encoding,
    // which makes it comparable with a plain file path.
    EXPECT_EQ(QUrl(window->tabs().firstBrowser()->LocationURL()).toLocalFile(),
              folder.filePath(QStringLiteral("welcome.html")));
    EXPECT_EQ(window->tabs().ActiveBrowser(), window->tabs().firstBrowser());
}

TEST_F(MainWindowTest, FreeTabDisablesDirectoryButtonsOnceWelcomePageCompletes)
{
    startWithWelcomePage();
    for (const char *name :
         {"ToolBtnHome", "ToolButton14", "ToolButton2", "ToolButton7", "ToolBtnFavorites",
          "ToolbtnBack", "ToolBtnForward", "ToolBtnStop", "DirSubmitBtn"})
        EXPECT_FALSE(action(name)->isEnabled()) << name;
    // The counterpart to the loop: the buttons above are disabled one by one, not the tool bar as
    // a whole.
    EXPECT_TRUE(window->actions().action(QStringLiteral("ToolBtnRefresh"))->isEnabled());
    EXPECT_FALSE(window->status().progressBar()->isVisible());
    EXPECT_TRUE(window->status().statusBar()->panelText(0).isEmpty());
}

TEST_F(MainWindowTest, HiddenPanelsAndItemsStayHiddenAndDisabled)
{
    startWithWelcomePage();
    EXPECT_FALSE(window->topPanel().panel()->isVisible());
    EXPECT_FALSE(window->topPanel().panel()->isEnabled());
    EXPECT_FALSE(window->sidePage()->isVisible());
    // isVisible() is false for every child of a window that is not shown. This positive check
    // proves that the window is up and that the two invisible panels are hidden themselves.
    EXPECT_TRUE(window->navigation().toolBar()->isVisible());

    // A submenu is looked up through its menuAction(), the entry that stands for it in its parent
    // menu. The QMenu's own isVisible() would merely tell whether it is popped open.
    const QList<QAction *> hidden = {
        window->actions().action(QStringLiteral("ExportDirList1")),
        window->actions().action(QStringLiteral("Open1")),
        window->actions().action(QStringLiteral("Print1")),
        window->actions().action(QStringLiteral("PrintPreview1")),
        window->actions().action(QStringLiteral("PageSetup1")),
        window->actions().menu(QStringLiteral("CharacterSet1"))->menuAction(),
        window->actions().menu(QStringLiteral("Zoom1"))->menuAction(),
        window->actions().action(QStringLiteral("DesignMode1")),
        window->actions().menu(QStringLiteral("Edit2"))->menuAction(),
        window->actions().menu(QStringLiteral("Extras1"))->menuAction(),
        window->actions().action(QStringLiteral("Help1")),
        window->actions().action(QStringLiteral("SelectAll1"))};
    for (QAction *item : hidden) {
        EXPECT_FALSE(item->isVisible()) << item->text().toStdString();
        EXPECT_FALSE(item->isEnabled()) << item->text().toStdString();
    }
    // Nothing in this test opens a project, yet the project settings and close items are expected
    // to be enabled as well.
    const QList<QAction *> shown = {
        window->actions().action(QStringLiteral("DirectorySubmitterroject1")),
        window->actions().action(QStringLiteral("OpenProject1")),
        window->actions().action(QStringLiteral("ProjectSettings1")),
        window->actions().action(QStringLiteral("CloseProject1")),
        window->actions().action(QStringLiteral("DatabaseManager1")),
        window->actions().action(QStringLiteral("Exit1")),
        window->actions().action(QStringLiteral("NewTabBlank")),
        window->actions().action(QStringLiteral("CloseCurrentTab1")),
        window->actions().action(QStringLiteral("ContactMe1")),
        window->actions().action(QStringLiteral("Visittheforum1")),
        window->actions().action(QStringLiteral("CheckforUpdates1")),
        window->actions().action(QStringLiteral("About1")),
        window->actions().action(QStringLiteral("HomePage1"))};
    for (QAction *item : shown) {
        EXPECT_TRUE(item->isVisible()) << item->text().toStdString();
        EXPECT_TRUE(item->isEnabled()) << item->text().toStdString();
    }
}

TEST_F(MainWindowTest, MenusEnableDocumentItemsOnlyWhenTheTabHoldsADocument)
{
    // Not shown yet: the first tab has never navigated, so it holds no document.
    createWindow();
    // Qt emits this signal just before a menu pops up. Emitting it by hand runs the handler that
    // sets the items without opening a menu.
    Q_EMIT window->actions().menu(QStringLiteral("Extras1"))->aboutToShow();
    EXPECT_FALSE(window->actions().action(QStringLiteral("InternetOptions1"))->isEnabled());

    window->show();
    // The page has to be complete before the signal is sent again, or the tab might still hold no
    // document.
    ASSERT_TRUE(waitForComplete(window->tabs().firstBrowser()));
    Q_EMIT window->actions().menu(QStringLiteral("Extras1"))->aboutToShow();
    EXPECT_TRUE(window->actions().action(QStringLiteral("InternetOptions1"))->isEnabled());

    // No browser at all counts as no document. The item was enabled just above, so this shows that
    // the call really turns it off and does not merely leave it alone.
    MainMenus::EnableIfDocument(nullptr,
                                window->actions().action(QStringLiteral("InternetOptions1")));
    EXPECT_FALSE(window->actions().action(QStringLiteral("InternetOptions1"))->isEnabled());
}

// One window width and the width that panel 1 must take at it, both in pixels.
struct PanelCase
{
    int windowWidth;
    int expectedPanel1;
};

// MainWindowTest takes no parameter itself; mixing in WithParamInterface lets TEST_P reuse the
// whole fixture.
class StatusPanelTest : public MainWindowTest, public ::testing::WithParamInterface<PanelCase>
{
};

TEST_P(StatusPanelTest, PanelOneFollowsTheWindowWidth)
{
    startWithWelcomePage();
    const PanelCase c = GetParam();
    window->resize(c.windowWidth, 700);
    // The new layout need not be in place when resize() returns, so the width is polled for up to
    // three seconds; a failure prints the width it stopped at.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window->status().statusBar()->panelWidth(1) == c.expectedPanel1; }, 3000))
        << "panel 1 is " << window->status().statusBar()->panelWidth(1);
    EXPECT_EQ(window->status().statusBar()->width(), c.windowWidth);
    // The remaining four panels keep their widths in both cases; panel 1 is the one that follows
    // the window.
    EXPECT_EQ(window->status().statusBar()->panelWidth(0), 80);
    EXPECT_EQ(window->status().statusBar()->panelWidth(2), 90);
    EXPECT_EQ(window->status().statusBar()->panelWidth(3), 25);
    EXPECT_EQ(window->status().statusBar()->panelWidth(4), 150);
    // The progress bar lies over panel 0 inside the status bar.
    EXPECT_EQ(window->status().progressBar()->parentWidget(), window->status().statusBar());
    // Geometry is relative to the status bar, so 0 is the left edge of panel 0. QRect::right() is
    // left + width - 1: a bar filling all 80 pixels ends at 79 and still passes the next check.
    EXPECT_EQ(window->status().progressBar()->geometry().left(), 0);
    EXPECT_LT(window->status().progressBar()->geometry().right(), 80);
    EXPECT_EQ(window->status().progressBar()->height(), window->status().statusBar()->height());
}

// Both cases fit half the window width, rounded down, less 10: 1401 / 2 gives 700 and then 690,
// 900 / 2 gives 450 and then 440. The odd width covers the rounding.
INSTANTIATE_TEST_SUITE_P(TwoWidths, StatusPanelTest,
                         ::testing::Values(PanelCase{1401, 690}, PanelCase{900, 440}));

TEST_F(MainWindowTest, CloseProjectLeavesOneBlankBrowserTab)
{
    startWithWelcomePage();
    ASSERT_TRUE(openProjectThroughWindow(QStringLiteral("demo")));
    ASSERT_TRUE(window->sidePage()->isVisible());

    // The first tab took over a directory; two more directories have tabs of their own.
    window->tabs().firstTab()->setDirectoryKey(QStringLiteral("http://dir-zero.example/"));
    // A QPointer turns null when its object is destroyed, so the browsers can be checked after the
    // close without touching freed memory.
    QList<QPointer<TWebbrowser>> closedBrowsers;
    for (const QString &page :
         {QStringLiteral("directory-a.html"), QStringLiteral("directory-b.html")}) {
        QWidget *tab =
            window->tabs().NewTab(fixtureUrl(page), QStringLiteral("http://") + page, true);
        ASSERT_NE(tab, nullptr);
        // Relies on NewTab() having made the new tab the active one; otherwise the wait for this
        // page's address would be made on another browser and fail.
        closedBrowsers << window->tabs().ActiveBrowser();
        ASSERT_TRUE(waitForComplete(window->tabs().ActiveBrowser(), fixtureUrl(page)));
    }
    ASSERT_EQ(window->tabs().strip()->count(), 3);

    window->actions().action(QStringLiteral("CloseProject1"))->trigger();

    // No wait comes before this count: the extra tabs must be gone by the time trigger() returns.
    // The blank page, in contrast, loads asynchronously and is waited for.
    ASSERT_EQ(window->tabs().strip()->count(), 1);
    EXPECT_EQ(window->tabs().strip()->tabText(0), QStringLiteral("Browser"));
    EXPECT_TRUE(waitForComplete(window->tabs().firstBrowser(), QStringLiteral("about:blank")));
    // Taking a tab off the strip is not enough; its browser has to be destroyed too.
    for (const auto &browser : closedBrowsers)
        EXPECT_TRUE(browser.isNull());
    EXPECT_FALSE(window->sidePage()->isVisible());
    EXPECT_FALSE(window->topPanel().panel()->isVisible());
    EXPECT_FALSE(state->hasOpenProject());
    // The name outlives the close, so a non-empty projectName() does not mean that a project is
    // open; hasOpenProject() tells that.
    EXPECT_EQ(state->projectName(), QStringLiteral("demo"));
    // It must not go on pointing at a browser of a closed tab.
    EXPECT_EQ(window->tabs().lastBrowser(), window->tabs().firstBrowser());
    // The first tab was given a directory key above; with the project closed its directory buttons
    // must be off again, as on a free tab.
    EXPECT_FALSE(window->actions().action(QStringLiteral("ToolButton14"))->isEnabled());
    EXPECT_FALSE(window->actions().action(QStringLiteral("ToolBtnFavorites"))->isEnabled());
}

TEST_F(MainWindowTest, DatabaseManagerRefusesWhileAProjectIsOpen)
{
    startWithWelcomePage();
    openEmptyProject(QStringLiteral("demo"));
    gui::MessageBoxAnswerer boxes;
    window->actions().action(QStringLiteral("DatabaseManager1"))->trigger();
    // An assertion, because seen()[0] below would be out of range if no box had come.
    ASSERT_TRUE(boxes.waitForBoxes(1));
    EXPECT_EQ(boxes.seen()[0].text,
              QStringLiteral("You must close the currently opened project first!"));
    EXPECT_EQ(boxes.seen()[0].buttons, QMessageBox::Ok);
    EXPECT_EQ(boxes.seen()[0].buttonCount, 1);
    // That nothing more appears can be checked only after the event loop has had time to show a
    // second box or the manager's window.
    QTest::qWait(100);
    EXPECT_EQ(boxes.seen().size(), 1);
    // topLevelWidgets() lists hidden windows too, so the visible ones are counted; the main window
    // alone should remain.
    int visibleWindows = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        visibleWindows += w->isVisible() ? 1 : 0;
    EXPECT_EQ(visibleWindows, 1);
}

TEST_F(MainWindowTest, AboutBoxNamesTheProductAndWarnsItIsABeta)
{
    startWindow();
    gui::MessageBoxAnswerer boxes;
    window->actions().action(QStringLiteral("About1"))->trigger();
    ASSERT_TRUE(boxes.waitForBoxes(1));
    const QString text = boxes.seen()[0].text;
    // Key words are looked for rather than the full text, which leaves the rest of the wording
    // free to change.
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
    // Thrown bare from a slot, this would travel into Qt's event loop, which does not support
    // exceptions; guarded() has to stop it before that.
    const auto raise = [] { throw QuorvaneError(QStringLiteral("Cannot open dBase.xml")); };
    // The button lives on the stack although the window is its parent. It is destroyed at the end
    // of the test, before the fixture's window, and so takes itself off the parent's list and is
    // not deleted twice.
    QPushButton trigger(QStringLiteral("throw"), window.get());
    trigger.show();
    QObject::connect(&trigger, &QPushButton::clicked, &trigger, guarded(raise));

    gui::MessageBoxAnswerer boxes;
    QTest::mouseClick(&trigger, Qt::LeftButton); // a user event
    ASSERT_TRUE(boxes.waitForBoxes(1));
    // A zero timer fires once the event loop runs again, which happens in the wait below. The
    // boxes are counted from the start, so one from the click and one from the timer make 2.
    QTimer::singleShot(0, window.get(), guarded(raise)); // a timer event
    ASSERT_TRUE(boxes.waitForBoxes(2));

    for (const gui::SeenMessageBox &box : boxes.seen()) {
        EXPECT_EQ(box.text, QStringLiteral("Cannot open dBase.xml"));
        EXPECT_EQ(box.icon, QMessageBox::Critical);
        EXPECT_EQ(box.buttons, QMessageBox::Ok);
        EXPECT_EQ(box.buttonCount, 1);
    }
    // Still running: the window answers its commands.
    window->tabs().NewTabBlankClick();
    // The welcome tab plus the new blank one.
    EXPECT_EQ(window->tabs().strip()->count(), 2);
    EXPECT_TRUE(window->isVisible());
}

// The window's own handlers are guarded: "Export" into a program folder that cannot take the
// file reports the failure instead of ending the program.
TEST_F(MainWindowTest, AFailingMenuCommandShowsTheErrorBox)
{
    startWithWelcomePage();
    // A folder of that name makes opening the file for writing fail whatever rights the user
    // running the tests has, which removing write permission would not ensure.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("list.csv"))); // a folder in the way
    gui::MessageBoxAnswerer boxes;
    // The item starts out hidden and disabled; it is enabled so that trigger() can reach its
    // handler, and it need not be visible for that.
    window->actions().action(QStringLiteral("ExportDirList1"))->setEnabled(true);
    window->actions().action(QStringLiteral("ExportDirList1"))->trigger();
    ASSERT_TRUE(boxes.waitForBoxes(1));
    EXPECT_EQ(boxes.seen().first().icon, QMessageBox::Critical);
    // The exact wording is left open; the box must just not come up blank.
    EXPECT_FALSE(boxes.seen().first().text.isEmpty());
    EXPECT_TRUE(window->isVisible());
}

} // namespace
