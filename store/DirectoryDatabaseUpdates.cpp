#include "DirectoryDatabaseUpdates.h"

#include "DirectoryDatabase.h"
#include "RowMerge.h"
#include "StoredFileLock.h"
#include "StoredTableUpdate.h"
#include "TextRules.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace DirectoryDatabase {

namespace {

const QString urlColumn = QStringLiteral("URL");

QString sameAddressForm(const QString &address)
{
    const QString trimmed = address.trimmed();
    if (TextRules::isBlank(trimmed))
        return QString();
    QUrl url = QUrl::fromUserInput(trimmed).adjusted(QUrl::StripTrailingSlash |
                                                     QUrl::NormalizePathSegments);
    if (url.path() == QLatin1String("/"))
        url.setPath(QString()); // "http://host/" is "http://host"
    return url.toString(QUrl::FullyEncoded);
}

} // namespace

void updateFile(const QString &path, RecordTable &inMemory,
                const std::function<void(RecordTable &onDisk)> &change)
{
    RecordTable onDisk;
    {
        const StoredFileLock lock = StoredFileLock::forFile(path);
        StoredTableUpdate::apply(path, onDisk, inMemory, change);
    }
    normaliseRanks(onDisk);
    StoredTableUpdate::refreshFrom(inMemory, onDisk, urlColumn);
}

void updateDirectory(const QString &path, RecordTable &inMemory, const QString &url,
                     const std::function<void(RecordTable &onDisk)> &change)
{
    updateFile(path, inMemory, [&](RecordTable &onDisk) {
        if (!findByAddress(onDisk, url)) {
            throw InputRefused(
                QStringLiteral("The directory \"%1\" is not in \"%2\" (it was removed or "
                               "renamed there). Nothing was saved.")
                    .arg(url, QDir::toNativeSeparators(path)));
        }
        change(onDisk);
    });
}

void setFlagOf(const QString &path, RecordTable &inMemory, const QString &url,
               const QString &flagColumn)
{
    updateDirectory(path, inMemory, url, [&](RecordTable &onDisk) {
        onDisk.writeCurrent([&] { onDisk.fieldByName(flagColumn).setValue(true); });
    });
}

void saveMerged(const QString &path, RecordTable &asRead, const RecordTable &edited)
{
    const StoredFileLock lock = StoredFileLock::forFile(path);
    if (!QFileInfo::exists(path)) {
        // Nothing newer to keep: the file went away since it was read.
        edited.saveToFile(path);
        asRead.copyFrom(edited);
        return;
    }
    RecordTable onDisk;
    loadForManager(onDisk, path);
    if (RowMerge::sameRows(onDisk, asRead)) {
        edited.saveToFile(path); // nobody else wrote: the table goes out as it stands
        asRead.copyFrom(edited);
        return;
    }
    RowMerge::applyChanges(asRead, edited, onDisk, urlColumn, path);
    onDisk.saveToFile(path);
    asRead.copyFrom(onDisk);
}

QString directoryOfPage(const RecordTable &table, const QString &pageAddress)
{
    const QString page = sameAddressForm(pageAddress);
    const int url = table.columnIndex(urlColumn);
    if (page.isEmpty() || url < 0)
        return QString();
    const int submitLink = table.columnIndex(QStringLiteral("SubmitLink"));
    for (const int column : {url, submitLink}) {
        if (column < 0)
            continue;
        for (int row = 0; row < table.recordCount(); ++row) {
            if (sameAddressForm(table.rawTextAt(row, column)) == page)
                return table.rawTextAt(row, url);
        }
    }
    return QString();
}

} // namespace DirectoryDatabase
