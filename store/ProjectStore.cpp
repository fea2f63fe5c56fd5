#include "ProjectStore.h"

#include "PlainTextFile.h"
#include "ProjectNames.h"
#include "ProjectTables.h"
#include "QuorvaneError.h"
#include "RowMerge.h"
#include "StoredFileLock.h"
#include "StoredTableUpdate.h"
#include "TextRules.h"

#include <QDir>
#include <QFileInfo>
#include <array>
#include <type_traits>

ProjectData::ProjectData()
    : cdsURL(ProjectTables::url()), cdsTitle(ProjectTables::title()),
      cdsEmail(ProjectTables::email()), cdsName(ProjectTables::name()),
      cdsDescription(ProjectTables::description()), cdsKW(ProjectTables::keywords()),
      cdsLONGDESC(ProjectTables::longDescription()), cdsSubmittted(ProjectTables::submitted()),
      cdsListed(ProjectTables::listed()), cdsErrors(ProjectTables::errors()),
      submittedAsRead(ProjectTables::submitted()), listedAsRead(ProjectTables::listed()),
      errorsAsRead(ProjectTables::errors())
{}

void ProjectData::copyFrom(const ProjectData &other)
{
    cdsURL.copyFrom(other.cdsURL);
    cdsTitle.copyFrom(other.cdsTitle);
    cdsEmail.copyFrom(other.cdsEmail);
    cdsName.copyFrom(other.cdsName);
    cdsDescription.copyFrom(other.cdsDescription);
    cdsKW.copyFrom(other.cdsKW);
    cdsLONGDESC.copyFrom(other.cdsLONGDESC);
    memoKW = other.memoKW;
    MemoDESC = other.MemoDESC;
    cdsSubmittted.copyFrom(other.cdsSubmittted);
    cdsListed.copyFrom(other.cdsListed);
    cdsErrors.copyFrom(other.cdsErrors);
    submittedAsRead.copyFrom(other.submittedAsRead);
    listedAsRead.copyFrom(other.listedAsRead);
    errorsAsRead.copyFrom(other.errorsAsRead);
}

namespace ProjectStore {

namespace {

constexpr int noPosition = -1;

// The project files in loading order, each with where its content lives (a table or a text)
// and the progress position reached after it. `Data` is ProjectData or const ProjectData.
template <typename Data> auto filesInLoadOrder(Data &d, const std::array<int, 12> &positions)
{
    using Table = std::remove_reference_t<decltype((d.cdsURL))>;
    using Text = std::remove_reference_t<decltype((d.memoKW))>;
    struct FileSlot
    {
        const char *fileName;
        Table *table;
        Text *text;
        int position;
    };
    return std::array<FileSlot, 12>{{
        {"url.xml", &d.cdsURL, nullptr, positions[0]},
        {"title.xml", &d.cdsTitle, nullptr, positions[1]},
        {"email.xml", &d.cdsEmail, nullptr, positions[2]},
        {"name.xml", &d.cdsName, nullptr, positions[3]},
        {"description.xml", &d.cdsDescription, nullptr, positions[4]},
        {"keywords.xml", &d.cdsKW, nullptr, positions[5]},
        {"longdescription.xml", &d.cdsLONGDESC, nullptr, positions[6]},
        {"metakeywords.xml", nullptr, &d.memoKW, positions[7]},
        {"metadescription.xml", nullptr, &d.MemoDESC, positions[8]},
        {"submitted.xml", &d.cdsSubmittted, nullptr, positions[9]},
        {"listed.xml", &d.cdsListed, nullptr, positions[10]},
        {"errors.xml", &d.cdsErrors, nullptr, positions[11]},
    }};
}

constexpr std::array<int, 12> loadPositions = {10, noPosition, 20, 30, noPosition, 40,
                                               50, 60,         70, 80, 90,         100};
constexpr std::array<int, 12> savePositions = {10, 20, 30, 40,  50,  60,
                                               70, 80, 90, 100, 110, noPosition};

// Calls `begin` now and `end` when the operation leaves, by return or by exception.
class ProgressScope
{
public:
    ProgressScope(const ProjectProgress &p, const QString &caption, int maximum) : m_progress(p)
    {
        if (m_progress.begin)
            m_progress.begin(caption, maximum);
    }
    ~ProgressScope()
    {
        if (m_progress.end)
            m_progress.end();
    }
    void reach(int position) const
    {
        if (position != noPosition && m_progress.setPosition)
            m_progress.setPosition(position);
    }

private:
    const ProjectProgress &m_progress;
};

// A result file written from its table: the changes made since it was read, merged into the
// file as it is now when someone else wrote it meanwhile.
void saveResultTable(const QString &path, RecordTable &table, RecordTable &asRead)
{
    const QString key = table.columnIndex(QStringLiteral("wrong_url")) >= 0
                            ? QStringLiteral("wrong_url")
                            : QStringLiteral("directory_url");
    if (QFileInfo::exists(path)) {
        RecordTable onDisk;
        onDisk.loadFromFile(path);
        if (!RowMerge::sameRows(onDisk, asRead)) {
            RowMerge::applyChanges(asRead, table, onDisk, key, path);
            onDisk.saveToFile(path);
            StoredTableUpdate::refreshFrom(table, onDisk, key);
            asRead.copyFrom(onDisk);
            return;
        }
    }
    table.saveToFile(path);
    asRead.copyFrom(table);
}

RecordTable *asReadOf(ProjectData &data, const RecordTable *table)
{
    if (table == &data.cdsSubmittted)
        return &data.submittedAsRead;
    if (table == &data.cdsListed)
        return &data.listedAsRead;
    if (table == &data.cdsErrors)
        return &data.errorsAsRead;
    return nullptr;
}

template <typename Slot> void writeSlot(const QString &folder, const Slot &slot)
{
    const QString path = folder + QLatin1String(slot.fileName);
    if (slot.table)
        slot.table->saveToFile(path);
    else
        PlainTextFile::write(path, *slot.text);
}

void requireProjectFolder(const QString &projectFolder)
{
    if (projectFolder.isEmpty())
        throw QuorvaneError(noProjectMessage);
}

// The name becomes one folder directly inside the projects folder: separators, the two
// special names and NUL (which would cut the name short on the way to the file system) would
// make it address some other place.
bool staysInsideProjectsFolder(const QString &name)
{
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QChar(u'\0')) && name != QLatin1String(".") &&
           name != QLatin1String("..");
}

} // namespace

QString projectFolder(const QString &projectsFolder, const QString &projectName)
{
    return TextRules::withTrailingSlash(projectsFolder) + projectName + QLatin1Char('/');
}

void resetForNewProject(ProjectData &wizardData)
{
    for (RecordTable *t :
         {&wizardData.cdsURL, &wizardData.cdsTitle, &wizardData.cdsEmail, &wizardData.cdsName,
          &wizardData.cdsDescription, &wizardData.cdsKW, &wizardData.cdsLONGDESC})
        t->emptyTable();
    wizardData.cdsURL.appendRecord({QStringLiteral("http://")});
    wizardData.memoKW.clear();
    wizardData.MemoDESC.clear();
}

QString createProject(const QString &projectsFolder, const QString &typedName,
                      const ProjectData &wizardData)
{
    if (TextRules::isBlank(typedName))
        throw InputRefused(emptyNameMessage);
    if (!staysInsideProjectsFolder(typedName))
        throw InputRefused(cannotCreateMessage);
    // A folder made under such a name could not be listed or opened again.
    if (const QString problem = ProjectNames::problemWith(typedName); !problem.isEmpty())
        throw InputRefused(problem);
    const QString folder = projectFolder(projectsFolder, typedName);
    if (QFileInfo(folder).isDir())
        throw InputRefused(nameExistsMessage);
    // mkdir, not mkpath: a missing projects folder is a failure, not something to create here.
    if (!QDir().mkdir(folder))
        throw InputRefused(cannotCreateMessage);

    auto files = filesInLoadOrder(wizardData, savePositions);
    // A new project writes its result files in the order listed, submitted, errors.
    std::swap(files[9], files[10]);
    for (const auto &slot : files)
        writeSlot(folder, slot);
    return folder;
}

void loadProject(const QString &projectFolder, ProjectData &data, const ProjectProgress &progress)
{
    requireProjectFolder(projectFolder);
    const QString folder = TextRules::withTrailingSlash(projectFolder);
    ProgressScope scope(progress, QStringLiteral("Loading Project..."), 100);

    // Load into a scratch copy so that a failing file leaves `data` whole rather than half of
    // one project and half of another, which a later save would write into one folder.
    ProjectData loaded;
    for (const auto &slot : filesInLoadOrder(loaded, loadPositions)) {
        const QString path = folder + QLatin1String(slot.fileName);
        if (slot.table)
            slot.table->loadFromFile(path);
        else
            *slot.text = PlainTextFile::read(path);
        scope.reach(slot.position);
    }
    loaded.submittedAsRead.copyFrom(loaded.cdsSubmittted);
    loaded.listedAsRead.copyFrom(loaded.cdsListed);
    loaded.errorsAsRead.copyFrom(loaded.cdsErrors);
    data.copyFrom(loaded);
}

void saveProject(const QString &projectFolder, ProjectData &data, const ProjectProgress &progress)
{
    // Without a project the files would land in whatever the working folder is.
    requireProjectFolder(projectFolder);
    const QString folder = TextRules::withTrailingSlash(projectFolder);
    ProgressScope scope(progress, QStringLiteral("Saving Project..."), 110);
    const StoredFileLock lock = StoredFileLock::forProject(folder);
    for (const auto &slot : filesInLoadOrder(data, savePositions)) {
        if (RecordTable *asRead = asReadOf(data, slot.table))
            saveResultTable(folder + QLatin1String(slot.fileName), *slot.table, *asRead);
        else
            writeSlot(folder, slot);
        scope.reach(slot.position);
    }
}

} // namespace ProjectStore
