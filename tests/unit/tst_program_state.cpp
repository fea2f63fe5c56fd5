// The program state: folders, and a project becomes the open one only once it loaded whole.
#include "ProgramState.h"
#include "QuorvaneError.h"
#include "TestFiles.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ProgramStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("PROJECTS")));
    }
    QString createProject(const QString &name, const QString &title)
    {
        ProjectData data;
        data.cdsTitle.appendRecord({title});
        return ProjectStore::createProject(state.projectsFolder(), name, data);
    }

    QTemporaryDir dir;
    ProgramState state{dir.path()};
};

} // namespace

TEST_F(ProgramStateTest, FoldersDeriveFromTheProgramFolder)
{
    EXPECT_EQ(state.programFolder(), dir.path() + QStringLiteral("/"));
    EXPECT_EQ(state.projectsFolder(), dir.path() + QStringLiteral("/PROJECTS"));
    EXPECT_FALSE(state.hasOpenProject());
    EXPECT_TRUE(state.projectFolder().isEmpty());
}

TEST_F(ProgramStateTest, OpeningAndClosingSetTheProjectAndSaySo)
{
    const QString folder = createProject(QStringLiteral("Site1"), QStringLiteral("One"));
    QSignalSpy opened(&state, &ProgramState::projectOpened);
    QSignalSpy closed(&state, &ProgramState::projectClosed);
    state.openProject(folder, QStringLiteral("Site1"));
    EXPECT_EQ(opened.count(), 1);
    EXPECT_EQ(state.projectFolder(), folder);
    EXPECT_EQ(state.projectName(), QStringLiteral("Site1"));
    EXPECT_EQ(state.project().cdsTitle.rawTextAt(0, 0), QStringLiteral("One"));

    state.closeProject();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(state.hasOpenProject());
    EXPECT_EQ(state.projectName(), QStringLiteral("Site1")); // closing keeps the name
}

TEST_F(ProgramStateTest, AProjectThatFailsToLoadLeavesTheOpenOneWhole)
{
    const QString good = createProject(QStringLiteral("Site1"), QStringLiteral("One"));
    const QString bad = createProject(QStringLiteral("Site2"), QStringLiteral("Two"));
    ASSERT_TRUE(testfiles::writeAll(bad + QStringLiteral("errors.xml"), "<DATAPACKET"));
    state.openProject(good, QStringLiteral("Site1"));

    QSignalSpy opened(&state, &ProgramState::projectOpened);
    EXPECT_THROW(state.openProject(bad, QStringLiteral("Site2")), QuorvaneError);
    EXPECT_EQ(opened.count(), 0);
    EXPECT_EQ(state.projectFolder(), good);
    EXPECT_EQ(state.projectName(), QStringLiteral("Site1"));
    EXPECT_EQ(state.project().cdsTitle.rawTextAt(0, 0), QStringLiteral("One"));

    EXPECT_THROW(state.openProject(QString(), QStringLiteral("none")), QuorvaneError);
    EXPECT_EQ(state.projectFolder(), good);
}
