#include "QueueRules.h"

#include "AtomicFile.h"
#include "DirectoryDatabase.h"
#include "PlainTextFile.h"
#include "TextRules.h"

#include <QHash>
#include <QSet>
#include <vector>

namespace QueueRules {

namespace {

const QString urlColumn = QStringLiteral("URL");

// How many times each address is named by one result table's column.
QHash<QString, int> addressCounts(const RecordTable &results, const QString &column)
{
    QHash<QString, int> counts;
    const int col = results.columnIndex(column);
    if (col < 0)
        return counts;
    counts.reserve(results.recordCount());
    for (int row = 0; row < results.recordCount(); ++row)
        ++counts[results.rawTextAt(row, col)]; // a missing value names the empty address
    return counts;
}

// Marks, in the queue's current order, the first still unmarked rows of every named address:
// as many as the table names it.
void markRowsOf(const QHash<QString, int> &named, const QStringList &queueUrls,
                std::vector<bool> &marked)
{
    if (named.isEmpty())
        return;
    QHash<QString, int> left = named;
    for (qsizetype pos = 0; pos < queueUrls.size(); ++pos) {
        if (marked[size_t(pos)])
            continue;
        auto it = left.find(queueUrls[pos]);
        if (it == left.end() || it.value() == 0)
            continue;
        --it.value();
        marked[size_t(pos)] = true;
    }
}

// All values of one row as one text: rows with equal signatures are interchangeable.
QString rowSignature(const RecordTable &table, int row)
{
    QString signature;
    for (int col = 0; col < table.columnCount(); ++col) {
        signature += table.isNullAt(row, col) ? QStringLiteral("\x01") : QStringLiteral("\x02");
        signature += table.rawTextAt(row, col);
        signature += QChar(0);
    }
    return signature;
}

// Deletes the marked rows one by one (slow, but keeps a change log exact).
void removeOneByOne(RecordTable &queue, const std::vector<bool> &marked)
{
    for (int pos = int(marked.size()) - 1; pos >= 0; --pos) {
        if (marked[size_t(pos)]) {
            queue.setRecNo(pos + 1);
            queue.remove();
        }
    }
}

// Rebuilds the queue's rows without the marked ones in one pass. The queue keeps no change log,
// so its content is all there is to keep; the active index is restored afterwards.
void removeInOnePass(RecordTable &queue, const std::vector<bool> &marked)
{
    const QString activeIndex = queue.indexName();
    std::vector<bool> naturalMarked = marked;
    if (!activeIndex.isEmpty()) {
        // Map the marked rows of the sorted order onto the natural order by their content.
        QHash<QString, int> doomed;
        for (size_t pos = 0; pos < marked.size(); ++pos) {
            if (marked[pos])
                ++doomed[rowSignature(queue, int(pos))];
        }
        queue.setIndexName(QString());
        naturalMarked.assign(marked.size(), false);
        for (int pos = 0; pos < queue.recordCount(); ++pos) {
            auto it = doomed.find(rowSignature(queue, pos));
            if (it != doomed.end() && it.value() > 0) {
                --it.value();
                naturalMarked[size_t(pos)] = true;
            }
        }
    }
    std::vector<RecordTable::Chain> kept;
    kept.reserve(queue.chains().size());
    for (size_t pos = 0; pos < queue.chains().size(); ++pos) {
        if (!naturalMarked[pos])
            kept.push_back(queue.chains()[pos]);
    }
    queue.setContent(queue.columns(), std::move(kept), {}, queue.params());
    if (!activeIndex.isEmpty())
        queue.setIndexName(activeIndex);
}

} // namespace

QString directoriesCaption(int rowCount)
{
    return QStringLiteral("Directories (") + QString::number(rowCount) + QLatin1Char(')');
}

QString CleearDirectoryList(RecordTable &queue, const RecordTable &cdsSubmittted,
                            const RecordTable &cdsListed, const RecordTable &cdsErrors,
                            const ProjectProgress &progress)
{
    if (progress.begin)
        progress.begin(QStringLiteral("Loading Project..."), 100);
    auto position = [&](int value) {
        if (progress.setPosition)
            progress.setPosition(value);
    };
    position(10);
    try {
        QStringList queueUrls;
        const int urlCol = queue.columnIndex(urlColumn);
        if (urlCol >= 0) {
            queueUrls.reserve(queue.recordCount());
            for (int row = 0; row < queue.recordCount(); ++row)
                queueUrls.append(queue.rawTextAt(row, urlCol));
        }
        std::vector<bool> marked(size_t(queueUrls.size()), false);
        markRowsOf(addressCounts(cdsSubmittted, QStringLiteral("directory_url")), queueUrls,
                   marked);
        position(40);
        markRowsOf(addressCounts(cdsListed, QStringLiteral("directory_url")), queueUrls, marked);
        position(70);
        markRowsOf(addressCounts(cdsErrors, QStringLiteral("wrong_url")), queueUrls, marked);
        const bool anyMarked = std::find(marked.begin(), marked.end(), true) != marked.end();
        if (anyMarked) {
            // A pending change log or an edit in progress needs the row-by-row path.
            if (queue.changeCount() > 0 || queue.state() != RecordTable::State::Browse ||
                int(queue.chains().size()) != queue.recordCount())
                removeOneByOne(queue, marked);
            else
                removeInOnePass(queue, marked);
        }
        position(90);
    } catch (...) {
        if (progress.end)
            progress.end();
        throw;
    }
    const QString caption = directoriesCaption(queue.recordCount());
    if (progress.end)
        progress.end();
    return caption;
}

bool ToggleSortIndex(RecordTable *table, const QString &fieldName)
{
    if (!table)
        return false;
    const QString active = table->indexName();
    if (table->columnIndex(fieldName) < 0)
        return false;
    const QString ascending = fieldName + QStringLiteral("__IdxA");
    const bool descending = active == ascending;
    const QString name = descending ? fieldName + QStringLiteral("__IdxD") : ascending;
    table->addIndex(name, fieldName, descending);
    table->setIndexName(name);
    return true;
}

void moveToNextUnopenedRow(RecordTable &queue, const QStringList &tabCaptions)
{
    const int urlCol = queue.columnIndex(urlColumn);
    if (urlCol < 0 || queue.isEmpty())
        return;
    // Passes over every row whose directory has a tab; the last row stays current when
    // every row from here on is open.
    while (!queue.eof() && tabCaptions.contains(queue.field(urlCol).asString()))
        queue.next();
}

bool opensInActiveTab(const QString &activeTabCaption)
{
    return activeTabCaption == freeTabCaption;
}

QStringList exportLines(RecordTable &queue)
{
    QStringList lines;
    lines.reserve(queue.recordCount());
    for (int recNo = 1; recNo <= queue.recordCount(); ++recNo) {
        queue.setRecNo(recNo);
        lines.append(queue.field(DirectoryDatabase::posURL).asString() + QStringLiteral(" , ") +
                     queue.field(DirectoryDatabase::posPR).asString());
    }
    return lines;
}

QByteArray exportListBytes(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    // The same bytes a plain text file gets, so that every address reads back as it was.
    return PlainTextFile::encode(text);
}

QByteArray exportListBytes(RecordTable &queue)
{
    return exportListBytes(exportLines(queue));
}

void ExportDirList(const QStringList &lines, const QString &programFolder)
{
    atomicfile::writeFileAtomically(TextRules::filePathIn(programFolder, exportFileName),
                                    exportListBytes(lines));
}

void ExportDirList(RecordTable &queue, const QString &programFolder)
{
    ExportDirList(exportLines(queue), programFolder);
}

} // namespace QueueRules
