#pragma once
// The one-line summary of a project's results, shown by the statistics button and printed by
// quorvane-cli.
#include <QString>

// " Submitted: s  Listed: l  Bad: e  Total processed: t", with t = s + l + e.
QString projectStatisticsText(int submitted, int listed, int bad);

// The same line for the result files (submitted.xml, listed.xml, errors.xml) of a project
// folder. Throws the record table's message when one of them cannot be read.
QString projectStatisticsTextForFolder(const QString &projectFolder);
