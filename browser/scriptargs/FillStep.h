#pragma once
// One role of a fill: the directory's input name for it (none when the column holds no value
// or does not exist), the value, and the names to try when there is no input name.
#include <QString>
#include <QStringList>
#include <optional>

struct FillStep
{
    QString role;
    std::optional<QString> mappedName;
    QString value;
    QStringList candidates;
    bool fallBackToCandidates = true;
};

// What a plan does beyond its steps: smart filling of the roles no mapping or candidate filled,
// and outlines on the elements it set.
struct PlanOptions
{
    bool smart = false;
    bool outline = false;
};
