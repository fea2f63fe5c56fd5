// The statistics line: exact spacing matters, the text is shown and printed as is.
#include "ProjectStatistics.h"
#include "ProjectStore.h"
#include "QuorvaneError.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(ProjectStatistics, BuildsTheSummaryLine)
{
    struct Case
    {
        int submitted, listed, bad;
        const char *expected;
    };
    const Case cases[] = {
        {0, 0, 0, " Submitted: 0  Listed: 0  Bad: 0  Total processed: 0"},
        {3, 2, 1, " Submitted: 3  Listed: 2  Bad: 1  Total processed: 6"},
        {1200, 0, 35, " Submitted: 1200  Listed: 0  Bad: 35  Total processed: 1235"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(projectStatisticsText(c.submitted, c.listed, c.bad).toStdString(), c.expected);
}

TEST(ProjectStatistics, CountsTheResultFilesOfAProjectFolder)
{
    QTemporaryDir projects;
    ProjectData wizard;
    ProjectStore::resetForNewProject(wizard);
    const QString folder =
        ProjectStore::createProject(projects.path(), QStringLiteral("P"), wizard);
    EXPECT_EQ(projectStatisticsTextForFolder(folder),
              QStringLiteral(" Submitted: 0  Listed: 0  Bad: 0  Total processed: 0"));

    ProjectData data;
    for (const char *url : {"a", "b", "c"})
        data.cdsSubmittted.appendRecord({QLatin1String(url)});
    for (const char *url : {"d", "e"})
        data.cdsListed.appendRecord({QLatin1String(url)});
    data.cdsErrors.appendRecord({QStringLiteral("f")});
    ProjectStore::saveProject(folder, data);
    EXPECT_EQ(projectStatisticsTextForFolder(folder),
              QStringLiteral(" Submitted: 3  Listed: 2  Bad: 1  Total processed: 6"));

    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("errors.xml")));
    try {
        projectStatisticsTextForFolder(folder);
        FAIL() << "a missing result file must fail";
    } catch (const QuorvaneError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Cannot open file")));
    }
}
