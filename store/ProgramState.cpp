#include "ProgramState.h"

#include "ProgramFolder.h"
#include "RecordTable.h"

#include "TextRules.h"

#include <QCoreApplication>
#include <QDir>

#include <utility>

ProgramState::ProgramState(const QString &programFolder, QObject *parent)
    : QObject(parent),
      m_programFolder(TextRules::withTrailingSlash(QDir::fromNativeSeparators(programFolder))),
      m_projectsFolder(m_programFolder + QStringLiteral("PROJECTS")),
      m_directories(std::make_unique<RecordTable>())
{}

ProgramState::~ProgramState() = default;

void ProgramState::openProject(const QString &folder, const QString &name,
                               const ProjectProgress &progress)
{
    // The load replaces the tables only once every file was read, so a failure here leaves the
    // open project whole: its folder, its name and its data still belong together.
    ProjectStore::loadProject(folder, m_project, progress);
    m_projectFolder = TextRules::withTrailingSlash(folder);
    m_projectName = name;
    Q_EMIT projectOpened();
}

void ProgramState::replaceDirectories(std::unique_ptr<RecordTable> table)
{
    // The old table stays alive until every view heard of the new one.
    std::unique_ptr<RecordTable> old = std::exchange(m_directories, std::move(table));
    Q_EMIT directoriesReplaced();
}

void ProgramState::closeProject()
{
    m_projectFolder.clear();
    Q_EMIT projectClosed();
}

QString programFolderOfExecutable()
{
    return ProgramFolder::forThisProgram().folder;
}
