// The project manager, offscreen, over a temporary projects folder: the list filled on creation
// and on every showing, "Open" without a selection, and opening the chosen project.
#include "FieldEditorWindow.h"
#include "GuiDialogs.h"
#include "ProjectManagerWindow.h"
#include "ProjectSettingsWindow.h"
#include "tst_windows_support.h"

#include <QDir>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

using windowstest::ModalAnswer;

namespace {

// Compares what the project manager lists and opens with a small projects folder made on disk for
// each test. runManager() shows the manager modally and runs the test's function inside it; the
// function clicks the buttons and has to leave the window closed, or the modal call would not
// return. Where a test installs an opener, the choice is recorded without loading anything; the
// last test leaves it out and follows the project into the shared program state. The names are
// sorted here so that the checks do not depend on the order in the list box.
QStringList listed(const TprojectManager &manager)
{
    QStringList names;
    for (int i = 0; i < manager.ListBox1->count(); ++i)
        names << manager.ListBox1->item(i)->text();
    names.sort();
    return names;
}

class ProjectManager : public ::testing::Test
{
protected:
    // mkdir() makes one level at a time, so the projects folder itself has to be there already.
    // The folder gets two projects, one hidden entry and one plain file, to show which kinds of
    // entry reach the list.
    void SetUp() override
    {
        QDir projects(strings.projectsFolder);
        projects.mkdir(QStringLiteral("Alpha"));
        projects.mkdir(QStringLiteral("Beta"));
        projects.mkdir(QStringLiteral(".hidden"));
        testfiles::writeAll(strings.projectsFolder + QStringLiteral("/notes.txt"), "x");
    }

    // Shows the manager modally and runs `inside` while it is shown.
    int runManager(TprojectManager &manager, const std::function<void(TprojectManager *)> &inside)
    {
        ModalAnswer<TprojectManager> answer(inside);
        const int result = manager.showModalManager();
        EXPECT_TRUE(answer.answered());
        return result;
    }

    // The folder paths and the program state that the windows share through refs(). Each test gets
    // its own, so a project opened in one does not leak into the next.
    windowstest::ProgramFolderStrings strings;
};

} // namespace

TEST_F(ProjectManager, ListsTheProjectsFolderOnCreationAndAgainOnEveryShowing)
{
    TprojectManager manager(strings.refs());
    const QStringList atStart = {QStringLiteral("Alpha"), QStringLiteral("Beta"),
                                 QStringLiteral("notes.txt")};
    EXPECT_EQ(listed(manager), atStart) << "plain files are listed, hidden entries are not";
    EXPECT_EQ(manager.GroupBox1->title(), QStringLiteral(" Projects: "));

    // Added after the manager was built, so it can appear only if showing the manager reads the
    // folder again.
    QDir(strings.projectsFolder).mkdir(QStringLiteral("ByHand"));
    QStringList shown;
    runManager(manager, [&](TprojectManager *m) {
        shown = listed(*m);
        m->btnCancel->click();
    });
    EXPECT_EQ(shown, QStringList({QStringLiteral("Alpha"), QStringLiteral("Beta"),
                                  QStringLiteral("ByHand"), QStringLiteral("notes.txt")}));

    // Without the projects folder the list stays as it was.
    ASSERT_TRUE(QDir(strings.projectsFolder).removeRecursively());
    runManager(manager, [&](TprojectManager *m) {
        shown = listed(*m);
        m->btnCancel->click();
    });
    // The three entries from the set-up and "ByHand" are still there: a folder that cannot be read
    // leaves the old list instead of clearing it.
    EXPECT_EQ(shown.size(), 4);
}

TEST_F(ProjectManager, OpenWithoutASelectionAsksForOneAndStaysOpen)
{
    TprojectManager manager(strings.refs());
    int opened = 0;
    // Counts its calls and reports success, so a count of zero at the end proves that the manager
    // stopped before asking for a project to be opened.
    manager.setOpenProject([&](const QString &, const QString &) { return ++opened > 0; });
    gui::MessageBoxAnswerer boxes;
    bool stillShown = false;
    const int result = runManager(manager, [&](TprojectManager *m) {
        m->btnOpen->click();
        // Read after the click has returned, when the message has already been answered, so it
        // shows that the manager outlives its own message. Cancel is then needed to end the modal
        // call.
        stillShown = m->isVisible();
        m->btnCancel->click();
    });
    EXPECT_EQ(result, QDialog::Rejected);
    ASSERT_EQ(boxes.seen().size(), 1);
    EXPECT_EQ(boxes.seen().first().text, QStringLiteral("Please, select project from the list."));
    EXPECT_EQ(boxes.seen().first().buttonCount, 1);
    EXPECT_TRUE(stillShown);
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(strings.projectFolder().isEmpty());
}

TEST_F(ProjectManager, OpenOrADoubleClickOpensTheChosenProjectAndCloses)
{
    // Both ways of opening must give the same result, so each round builds its own manager and its
    // own record of calls.
    for (const bool doubleClick : {false, true}) {
        TprojectManager manager(strings.refs());
        QStringList opened;
        manager.setOpenProject([&](const QString &folder, const QString &name) {
            opened << folder << name;
            return true;
        });
        const int result = runManager(manager, [&](TprojectManager *m) {
            QListWidgetItem *beta =
                m->ListBox1->findItems(QStringLiteral("Beta"), Qt::MatchExactly).value(0);
            ASSERT_NE(beta, nullptr);
            m->ListBox1->setCurrentItem(beta);
            if (doubleClick) {
                // A double click is a click followed by the second press.
                const QPoint cell = m->ListBox1->visualItemRect(beta).center();
                QTest::mouseClick(m->ListBox1->viewport(), Qt::LeftButton, {}, cell);
                QTest::mouseDClick(m->ListBox1->viewport(), Qt::LeftButton, {}, cell);
            } else {
                m->btnOpen->click();
            }
            // A manager still visible here did not react to the choice. Rejecting it ends the
            // modal call, and the check for Accepted then fails.
            if (m->isVisible())
                m->reject(); // fails below instead of waiting for ever
        });
        const QString folder = strings.projectsFolder + QStringLiteral("/Beta/");
        EXPECT_EQ(result, QDialog::Accepted) << doubleClick;
        // The opener receives the full folder with a closing slash, followed by the bare name.
        EXPECT_EQ(opened, QStringList({folder, QStringLiteral("Beta")}));
        // Only the opening makes a project the open one; this opener opened nothing.
        EXPECT_FALSE(strings.state.hasOpenProject());
    }
}

TEST_F(ProjectManager, WithoutAnOpenerTheProjectOpensInTheProgramState)
{
    ProjectData data;
    ProjectStore::resetForNewProject(data);
    data.cdsTitle.appendRecord({QStringLiteral("Gamma title")});
    ProjectStore::createProject(strings.projectsFolder, QStringLiteral("Gamma"), data);
    // The editor is declared before the settings window that keeps a pointer to it, so it is
    // destroyed after that window.
    TfieldEditor editor;
    TProject settings(strings.refs(), &editor);
    // The manager is given neither the settings window nor an opener. It has just the shared
    // strings and state in common with the settings window, so the title arriving there shows that
    // the project was opened through them.
    TprojectManager manager(strings.refs());
    runManager(manager, [](TprojectManager *m) {
        m->ListBox1->setCurrentItem(
            m->ListBox1->findItems(QStringLiteral("Gamma"), Qt::MatchExactly).value(0));
        m->btnOpen->click();
    });
    EXPECT_EQ(strings.projectName(), QStringLiteral("Gamma"));
    EXPECT_EQ(windowstest::columnValues(settings.cdsTitle),
              QStringList{QStringLiteral("Gamma title")});
}
