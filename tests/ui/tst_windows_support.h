#pragma once
// Support for the tests of the secondary windows: answering the modal windows a test provokes,
// a temporary program folder with the program-wide strings those windows read, a table's
// column values and a record of what the progress window was told.
#include "ProgramState.h"
#include "ProjectStore.h"
#include "RecordTable.h"
#include "TestFiles.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace windowstest {

// Runs `answer` once on the first visible modal widget of type T that appears while this object
// lives.
template <class T> class ModalAnswer
{
public:
    explicit ModalAnswer(std::function<void(T *)> answer) : m_answer(std::move(answer))
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start();
    }
    bool answered() const { return m_answered; }
    bool waitAnswered(int timeoutMs = 5000)
    {
        return QTest::qWaitFor([this] { return m_answered; }, timeoutMs);
    }

private:
    void poll()
    {
        auto *widget = qobject_cast<T *>(QApplication::activeModalWidget());
        if (m_answered || !widget || !widget->isVisible())
            return;
        m_answered = true;
        m_timer.stop();
        m_answer(widget);
    }

    std::function<void(T *)> m_answer;
    QTimer m_timer;
    bool m_answered = false;
};

// A temporary program folder with an empty PROJECTS folder, and the program state on it.
struct ProgramFolderStrings
{
    testfiles::TempProgramFolder folder{false};
    ProgramState state{folder.path()};
    QString programFolder = state.programFolder();
    QString projectsFolder = state.projectsFolder();

    ProgramFolderStrings() { QDir().mkpath(projectsFolder); }
    ProgramState &refs() { return state; }
    QString projectFolder() const { return state.projectFolder(); }
    QString projectName() const { return state.projectName(); }
};

// The values of one column, first row to last.
inline QStringList columnValues(RecordTable &table, int column = 0)
{
    QStringList values;
    for (int row = 0; row < table.recordCount(); ++row)
        values << table.rawTextAt(row, column);
    return values;
}

// Records what a long operation shows in the progress window.
struct ProgressLog
{
    QStringList captions; // one per begin
    QList<int> maximums;
    QList<int> positions;
    int ends = 0;

    ProjectProgress progress()
    {
        ProjectProgress p;
        p.begin = [this](const QString &caption, int maximum) {
            captions << caption;
            maximums << maximum;
        };
        p.setPosition = [this](int position) { positions << position; };
        p.end = [this] { ++ends; };
        return p;
    }
};

} // namespace windowstest
