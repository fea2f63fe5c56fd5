// The statistics line: exact spacing matters, the text is shown and printed as is.
#include "ProjectStatistics.h"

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
