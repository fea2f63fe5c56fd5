// One directory's road through the real main window: open the project, "Next", Auto Fill,
// "Submitted", and the directory stays out of the queue when the project is opened again.
#include "WorkflowFixture.h"

#include "AutoFillBar.h"
#include "GuiDialogs.h"
#include "NavigationBar.h"
#include "TopPanel.h"

#include <QAction>
#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QToolButton>

class SubmitWorkflow : public WorkflowFixture
{
};

TEST_F(SubmitWorkflow, NextAutoFillSubmittedThenReopenKeepsTheDirectoryOut)
{
    writeDatabase(4);
    const QString projectFolder = createProject(QStringLiteral("Site1"));
    startWindow();

    ASSERT_TRUE(openProject(QStringLiteral("Site1")));
    EXPECT_TRUE(window->sidePage()->isVisible());
    EXPECT_TRUE(window->navigation().toolBar()->isVisible());
    EXPECT_EQ(queueCount(), 4);
    EXPECT_EQ(queueCaption(), QStringLiteral("Directories (4)"));
    EXPECT_FALSE(progressWindow->isVisible());

    // "Next" on the free first tab opens the first row there, at its submission page.
    window->actions().action("ToolButton3")->trigger();
    ASSERT_TRUE(waitForActivePage());
    EXPECT_EQ(window->tabs().count(), 1);
    EXPECT_EQ(activeCaption(), directoryUrl(0));
    EXPECT_EQ(window->tabs().ActiveBrowser()->LocationURL(), directoryUrl(0) + "submit.html");

    // Auto Fill writes the project's values into the fields the directory maps.
    window->autoFill().AutoFillClick();
    EXPECT_EQ(pageValue(QStringLiteral("site_title")), QStringLiteral("My Site"));
    EXPECT_EQ(pageValue(QStringLiteral("site_url")), QStringLiteral("http://my-site.example/"));
    EXPECT_EQ(pageValue(QStringLiteral("site_email")), QStringLiteral("owner@my-site.example"));
    EXPECT_EQ(pageValue(QStringLiteral("site_desc")), QStringLiteral("A site about things"));
    EXPECT_EQ(pageValue(QStringLiteral("untouched")), QStringLiteral("as served"));

    // "Submitted" writes submitted.xml, drops the queue row and gives the tab back.
    const QString shownAddress = window->topPanel().addressEdit()->text();
    EXPECT_EQ(shownAddress, directoryUrl(0) + "submit.html");
    ASSERT_TRUE(window->actions().action("ToolBtnFavorites")->isEnabled());
    window->actions().action("ToolBtnFavorites")->trigger();
    EXPECT_EQ(queueCount(), 3);
    EXPECT_EQ(queueCaption(), QStringLiteral("Directories (3)"));
    EXPECT_FALSE(queueUrls().contains(directoryUrl(0)));
    EXPECT_EQ(window->tabs().count(), 1);
    EXPECT_EQ(activeCaption(), QStringLiteral("Browser"));

    RecordTable submitted;
    submitted.loadFromFile(projectFolder + QStringLiteral("submitted.xml"));
    ASSERT_EQ(submitted.recordCount(), 1);
    EXPECT_EQ(submitted[QStringLiteral("directory_url")].asString(), directoryUrl(0));
    EXPECT_EQ(submitted[QStringLiteral("directory_title")].asString(), directoryUrl(0));
    EXPECT_EQ(submitted[QStringLiteral("directory_PR")].asInteger(), 0);
    EXPECT_FALSE(submitted[QStringLiteral("directory_PR")].isNull());
    EXPECT_EQ(submitted[QStringLiteral("submitted_on_url")].asString(), shownAddress);
    EXPECT_EQ(submitted[QStringLiteral("date")].asDate(), QDate::currentDate());
    EXPECT_TRUE(submitted[QStringLiteral("submitted_title")].isNull());
    EXPECT_TRUE(submitted[QStringLiteral("submitted_description")].isNull());

    // Opening the project again rebuilds the queue without the submitted directory.
    window->actions().action("CloseProject1")->trigger();
    EXPECT_FALSE(window->sidePage()->isVisible());
    ASSERT_TRUE(openProject(QStringLiteral("Site1")));
    EXPECT_EQ(queueCount(), 3);
    EXPECT_EQ(queueCaption(), QStringLiteral("Directories (3)"));
    EXPECT_FALSE(queueUrls().contains(directoryUrl(0)));
    EXPECT_TRUE(queueUrls().contains(directoryUrl(1)));
}

TEST_F(SubmitWorkflow, ProjectThatCannotBeLoadedLeavesTheSidePanelHidden)
{
    writeDatabase(2);
    const QString projectFolder = createProject(QStringLiteral("Broken"));
    ASSERT_TRUE(QFile::remove(projectFolder + QStringLiteral("listed.xml")));
    startWindow();

    gui::MessageBoxAnswerer answerer;
    EXPECT_FALSE(openProject(QStringLiteral("Broken")));
    ASSERT_EQ(answerer.seen().size(), 1);
    EXPECT_TRUE(answerer.seen().at(0).text.contains(QStringLiteral("listed.xml")));
    EXPECT_FALSE(window->sidePage()->isVisible());
}

TEST_F(SubmitWorkflow, UnreadableDatabaseStopsTheOpeningWithGridsDetached)
{
    writeDatabase(2);
    createProject(QStringLiteral("Site1"));
    ASSERT_TRUE(testfiles::writeAll(folder.filePath(QStringLiteral("dBase.xml")), "<broken"));
    startWindow();

    gui::MessageBoxAnswerer answerer;
    EXPECT_FALSE(openProject(QStringLiteral("Site1")));
    EXPECT_EQ(answerer.seen().size(), 1);
    EXPECT_FALSE(window->sidePage()->isVisible());
    EXPECT_EQ(window->queue().queueGrid()->model()->rowCount(), 0);
    EXPECT_EQ(window->queue().queueGrid()->model()->columnCount(), 0);
}
