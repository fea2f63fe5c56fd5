#pragma once
// What the whole program shares: its folders, the open project with its tables and meta texts,
// the directory table loaded from dBase.xml, and the candidate input-name lists. One object,
// created where the windows are created and handed to each of them; nothing of it lives in globals.
#include "CandidateLists.h"
#include "CommandGate.h"
#include "ProjectStore.h"

#include <QObject>
#include <QString>

#include <memory>

class RecordTable;

class ProgramState : public QObject
{
    Q_OBJECT

public:
    // programFolder: the folder of dBase.xml, welcome.html and PROJECTS.
    explicit ProgramState(const QString &programFolder, QObject *parent = nullptr);
    ~ProgramState() override;

    const QString &programFolder() const { return m_programFolder; }   // ends in "/"
    const QString &projectsFolder() const { return m_projectsFolder; } // no trailing "/"
    // The open project's folder ending in "/", or empty while no project is open.
    const QString &projectFolder() const { return m_projectFolder; }
    // The name of the open project, or of the one last open: closing keeps it.
    const QString &projectName() const { return m_projectName; }
    bool hasOpenProject() const { return !m_projectFolder.isEmpty(); }

    // The open project's tables and meta texts. The object stays the same for the whole run
    // (windows bind their views to its tables); an opening replaces its content.
    ProjectData &project() { return m_project; }
    const ProjectData &project() const { return m_project; }

    // The directory table: empty until the first database load, then what the last load read.
    // Every load replaces the object (replaceDirectories), so hold no pointer to it across one;
    // the main window's parts look a directory up in it by its URL, their key.
    RecordTable &directories() { return *m_directories; }
    const RecordTable &directories() const { return *m_directories; }
    // Makes `table` the directory table and emits directoriesReplaced; the old table goes.
    void replaceDirectories(std::unique_ptr<RecordTable> table);

    CandidateLists &candidateLists() { return m_candidateLists; }
    const CandidateLists &candidateLists() const { return m_candidateLists; }
    // The one user command that may wait for pages at a time.
    CommandGate &commands() { return m_commands; }

    // Reads the project's twelve files. Only when every file has been read do they become the
    // open project, with folder and name, and projectOpened is emitted. A file that cannot be
    // read throws QuorvaneError and leaves the project that was open (or none) as it was.
    void openProject(const QString &folder, const QString &name,
                     const ProjectProgress &progress = {});
    // No project is open from now on; the tables keep their content until the next opening.
    void closeProject();

Q_SIGNALS:
    void projectOpened();
    void projectClosed();
    // A database load replaced the directory table (views bound to the old one let go first).
    void directoriesReplaced();

private:
    QString m_programFolder;
    QString m_projectsFolder;
    QString m_projectFolder;
    QString m_projectName;
    ProjectData m_project;
    std::unique_ptr<RecordTable> m_directories;
    CandidateLists m_candidateLists;
    CommandGate m_commands;
};

// The program folder of a normal run, ending in "/": the executable's folder, or the user's
// data folder for an installed copy (ProgramFolder.h).
QString programFolderOfExecutable();
