#include "DirectoryImport.h"

#include "DirectoryDatabase.h"
#include "QuorvaneError.h"
#include "RecordTable.h"
#include "TextLines.h"

namespace DirectoryImport {

namespace {

// Ends the progress display however the loop ends.
struct ProgressScope
{
    const ProjectProgress &progress;
    ProgressScope(const ProjectProgress &p, const QString &caption, int maximum) : progress(p)
    {
        if (progress.begin)
            progress.begin(caption, maximum);
    }
    ~ProgressScope()
    {
        if (progress.end)
            progress.end();
    }
    void set(int position) const
    {
        if (progress.setPosition)
            progress.setPosition(position);
    }
};

} // namespace

QString withoutHttpPrefix(const QString &line)
{
    QString changed = line;
    changed.remove(QStringLiteral("http://"), Qt::CaseSensitive);
    return changed;
}

int importLines(QStringList &lines, RecordTable &table, const ProjectProgress &progress)
{
    // A manager whose database could not be read has no table to add to.
    if (table.columnCount() == 0)
        throw QuorvaneError(closedTableMessage);
    ProgressScope scope(progress, QStringLiteral("Importing Directories ..."), int(lines.size()));
    const QString urlColumn = table.columns().value(DirectoryDatabase::posURL).name;
    int added = 0;
    for (int i = 0; i < lines.size(); ++i) {
        scope.set(i + 1);
        lines[i] = withoutHttpPrefix(lines[i]);
        // Compared as the column stores it, so an over-long line is not added twice.
        const QString url = TextLines::cutToColumn(table, urlColumn, lines[i]);
        if (table.locate(urlColumn, url))
            continue;
        table.appendRecord({url, QVariant(), 0});
        ++added;
    }
    return added;
}

void deleteAll(RecordTable &table, const ProjectProgress &progress)
{
    const int rows = table.recordCount();
    ProgressScope scope(progress, QStringLiteral("Deleting Directories ..."), rows);
    table.first();
    for (int i = 0; i < rows; ++i) {
        scope.set(i + 1);
        table.remove(); // the next row becomes current
    }
}

} // namespace DirectoryImport
