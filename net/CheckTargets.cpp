/*
 * Builds the work lists for the two checks from the project's tables and the directory database.
 * verifyTargets() reads the project's addresses first, since the first of them goes into each
 * directory's search link, then collects candidate pages per directory through addPage(), which
 * drops unusable and repeated ones. healthTargets() walks the whole database instead. Both move
 * the current row of `directories`, so a caller that depends on that row must restore it.
 */
#include "CheckTargets.h"

#include "DirectoryDatabase.h"
#include "ProjectStore.h"
#include "SiteMatch.h"

#include <QSet>
#include <QUrlQuery>

namespace CheckTargets {

namespace {

QUrl searchPage(RecordTable &directories, const QString &directoryUrl, const QUrl &siteAddress)
{
    // The lookup comes last because it has an effect: on success the field reads below rely on it
    // having moved the table to the directory's row.
    if (!siteAddress.isValid() || directories.columnIndex(QStringLiteral("SearchLink")) < 0 ||
        directories.columnIndex(QStringLiteral("_SearchPostField")) < 0 ||
        !DirectoryDatabase::findByAddress(directories, directoryUrl))
        return {};
    const QString link = directories.fieldByName(QStringLiteral("SearchLink")).asString().trimmed();
    const QString field =
        directories.fieldByName(QStringLiteral("_SearchPostField")).asString().trimmed();
    if (link.isEmpty() || field.isEmpty())
        return {};
    QUrl search = SiteMatch::fromUserText(link);
    QUrlQuery query(search);
    // Encoded beforehand so that the address stays one value: an & inside it goes in as %26 and
    // cannot start another query item.
    query.addQueryItem(field, QString::fromUtf8(QUrl::toPercentEncoding(siteAddress.toString())));
    search.setQuery(query);
    return search;
}

void addPage(QList<QUrl> &pages, const QUrl &page)
{
    if (!SiteMatch::isWebAddress(page))
        return;
    // The scheme is compared beside the key, so the http and https forms of one page are both kept
    // and tried.
    for (const QUrl &known : pages) {
        if (SiteMatch::pageKey(known) == SiteMatch::pageKey(page) &&
            known.scheme() == page.scheme())
            return;
    }
    pages.append(page);
}

} // namespace

QList<QUrl> projectAddresses(const ProjectData &project)
{
    QList<QUrl> addresses;
    const RecordTable &urls = project.cdsURL;
    const int column = urls.columnIndex(QStringLiteral("URL"));
    for (int row = 0; column >= 0 && row < urls.recordCount(); ++row) {
        const QUrl url = SiteMatch::fromUserText(urls.valueAt(row, column).toString());
        if (SiteMatch::isWebAddress(url))
            addresses.append(url);
    }
    return addresses;
}

QList<VerifyTarget> verifyTargets(ProjectData &project, RecordTable &directories,
                                  bool includeListed)
{
    const QList<QUrl> addresses = projectAddresses(project);
    // Without any usable address this is an invalid QUrl, and searchPage() then returns no page.
    const QUrl firstAddress = addresses.value(0);
    QList<VerifyTarget> targets;
    QSet<QString> seen;
    const auto addFrom = [&](const RecordTable &table, const QString &onUrlColumn) {
        const int urlColumn = table.columnIndex(QStringLiteral("directory_url"));
        const int onColumn = table.columnIndex(onUrlColumn);
        for (int row = 0; urlColumn >= 0 && row < table.recordCount(); ++row) {
            const QString directory = table.valueAt(row, urlColumn).toString().trimmed();
            // The first row for a directory wins. As the submitted table is read before the listed
            // one, a directory in both is checked with its submitted_on_url. The comparison is
            // exact after trimming, so two spellings of one address give two targets.
            if (directory.isEmpty() || seen.contains(directory))
                continue;
            seen.insert(directory);
            VerifyTarget target{directory, {}};
            addPage(target.pages, searchPage(directories, directory, firstAddress));
            if (onColumn >= 0)
                addPage(target.pages,
                        SiteMatch::fromUserText(table.valueAt(row, onColumn).toString()));
            addPage(target.pages, SiteMatch::fromUserText(directory));
            targets.append(target);
        }
    };
    addFrom(project.cdsSubmittted, QStringLiteral("submitted_on_url"));
    if (includeListed)
        addFrom(project.cdsListed, QStringLiteral("listed_on_url"));
    return targets;
}

QList<HealthTarget> healthTargets(RecordTable &directories)
{
    QList<HealthTarget> targets;
    if (directories.isEmpty())
        return targets;
    // Leaves the table at its end, not on the row it had before.
    for (directories.first(); !directories.eof(); directories.next()) {
        const QString url = directories.field(DirectoryDatabase::posURL).asString().trimmed();
        if (url.isEmpty())
            continue;
        targets.append(
            {url, SiteMatch::fromUserText(DirectoryDatabase::addressToOpen(directories))});
    }
    return targets;
}

} // namespace CheckTargets
