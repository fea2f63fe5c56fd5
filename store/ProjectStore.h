#pragma once
// The project store: a project is a folder of twelve files under the projects folder. These are
// the create, load and save operations of the project windows, without the windows: they report
// progress through ProjectProgress and throw QuorvaneError with the user-facing text when they
// refuse or fail.
#include "RecordTable.h"

#include <QString>
#include <functional>

// Everything a project holds in memory: seven value tables, the two meta texts and the three
// result tables, under the names the project settings window gives them.
struct ProjectData
{
    ProjectData(); // every table declared with its columns and empty; texts empty

    RecordTable cdsURL;
    RecordTable cdsTitle;
    RecordTable cdsEmail;
    RecordTable cdsName;
    RecordTable cdsDescription;
    RecordTable cdsKW;
    RecordTable cdsLONGDESC;
    QString memoKW;   // metakeywords.xml
    QString MemoDESC; // metadescription.xml
    RecordTable cdsSubmittted;
    RecordTable cdsListed;
    RecordTable cdsErrors;
    // The three result tables as their files held them when last read or written here: what a
    // save of the whole project merges the changes made here against, so that outcomes another
    // window or copy of the program recorded meanwhile stay.
    RecordTable submittedAsRead;
    RecordTable listedAsRead;
    RecordTable errorsAsRead;

    // Replaces every table and text with the content of `other`.
    void copyFrom(const ProjectData &other);
};

// Drives a progress display; every member may be left empty.
struct ProjectProgress
{
    std::function<void(const QString &caption, int maximum)> begin; // position starts at 0
    std::function<void(int position)> setPosition;
    std::function<void()> end; // also called when the operation fails
};

namespace ProjectStore {

inline const QString noProjectMessage =
    QStringLiteral("No Project Selected! Please, select project first.");
inline const QString emptyNameMessage =
    QStringLiteral("Please, enter project name in the respective field.");
inline const QString nameExistsMessage =
    QStringLiteral("Project with this name already exists. Please, enter different project name.");
inline const QString cannotCreateMessage = QStringLiteral(
    "Cannot create project folder. Please, use only letters and numbers for project name!");

// The project folder for a typed name: projects folder, separator, the name exactly as typed,
// separator.
QString projectFolder(const QString &projectsFolder, const QString &projectName);

// The state the new project wizard starts from: all tables empty except one URL row "http://".
void resetForNewProject(ProjectData &wizardData);

// Creates the project folder for `typedName` and writes the twelve files from the wizard's
// tables and texts. Returns the new project folder. Refuses (InputRefused) a blank name, an
// existing folder, and a name that cannot be one folder directly inside the projects folder;
// nothing is written then. A file that cannot be written stops the sequence there; the files before
// it stay.
QString createProject(const QString &projectsFolder, const QString &typedName,
                      const ProjectData &wizardData);

// Loads the twelve files of `projectFolder` into `data` ("Loading Project...", 0 to 100). A file
// that cannot be read stops the loading there and `data` keeps what it held before.
void loadProject(const QString &projectFolder, ProjectData &data,
                 const ProjectProgress &progress = {});

// Writes the twelve files of `projectFolder` from `data` ("Saving Project...", 0 to 110), holding
// the project folder's lock. The three result files get the changes made to their tables since
// they were read, row by row, on top of what the files hold now (RowMerge); the tables then show
// what was saved. A file that cannot be written, or a result row changed both here and in its
// file (ChangedOnDisk, naming the file), stops the sequence there; the files before it stay
// written.
void saveProject(const QString &projectFolder, ProjectData &data,
                 const ProjectProgress &progress = {});

} // namespace ProjectStore
