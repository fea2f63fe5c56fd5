// Opening a project against a large directory database: load the project's files, pick the Site
// Info values, load dBase.xml, copy it into the queue, rebuild the candidate lists and exclude
// the handled directories. Measured at 100,000 directories with 30,000 result rows and at twice
// both; the ratio shows whether the cost grows linearly. Goals: under 1 s, doubled at most 2.2x.
// The same opening is then measured through the main window itself (OpenCurrentProject: the
// project window's load, the Site Info values, the database load into the queue grid and the
// progress window), which must grow the same way.
#include "CandidateLists.h"
#include "DirectoryDatabase.h"
#include "DirectorySubmitter.h"
#include "FieldEditorWindow.h"
#include "ProgramState.h"
#include "ProgressWindow.h"
#include "ProjectSettingsWindow.h"
#include "ProjectStore.h"
#include "ProjectValues.h"
#include "QueuePanel.h"
#include "QueueRules.h"
#include "QuorvaneApplication.h"

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <unistd.h>

namespace {

constexpr int kRepeats = 3;

QList<FieldDef> directoryColumns()
{
    const QList<QPair<const char *, FieldType>> layout = {
        {"URL", FieldType::String},
        {"Title", FieldType::String},
        {"PR", FieldType::Integer},
        {"SearchLink", FieldType::String},
        {"LoginRequired", FieldType::Boolean},
        {"ScriptMapped", FieldType::Boolean},
        {"ReciprocialRequired", FieldType::Boolean},
        {"_SearchPostField", FieldType::String},
        {"SubmitOnHome", FieldType::Boolean},
        {"SubmitLink", FieldType::String},
        {"_META_Keywords", FieldType::String},
        {"_META_Description", FieldType::String},
        {"_URL", FieldType::String},
        {"_Title", FieldType::String},
        {"_Description", FieldType::String},
        {"_DescriptionLONG", FieldType::String},
        {"_Name", FieldType::String},
        {"Family", FieldType::String},
        {"_Keywords", FieldType::String},
        {"Notes", FieldType::String},
        {"Category", FieldType::String},
        {"_Email", FieldType::String},
        {"Contact", FieldType::String},
        {"Added", FieldType::Date},
        {"ScriptHome", FieldType::String}};
    QList<FieldDef> columns;
    for (const auto &[name, type] : layout)
        columns.append(
            FieldDef(QString::fromLatin1(name), type, type == FieldType::String ? 1024 : 0));
    return columns;
}

QString directoryUrl(int i)
{
    return QStringLiteral("http://www.directory%1.example/").arg(i);
}

// A database of `rows` directories; most roles mapped to one of a few hundred input names.
void writeDatabase(const QString &path, int rows)
{
    RecordTable table(directoryColumns());
    table.setLogChanges(false);
    const QStringList roles = CandidateLists::roles();
    for (int i = 0; i < rows; ++i) {
        table.append();
        table.field(0).setValue(directoryUrl(i));
        table.field(1).setValue(QStringLiteral("Directory %1").arg(i));
        if (i % 17)
            table.field(2).setValue(i % 11 - 1);
        table.field(9).setValue(directoryUrl(i) + QStringLiteral("submit.php"));
        for (int r = 0; r < roles.size(); ++r) {
            if ((i + r) % 4)
                table.fieldByName(roles[r]).setValue(
                    QStringLiteral("%1_%2").arg(roles[r]).arg((i * 7 + r) % 300));
        }
        table.post();
    }
    table.saveToFile(path);
}

// A project whose result files name `results` directories (a few of them not in the database).
QString writeProject(const QString &projectsFolder, int directories, int results)
{
    ProjectData data;
    for (int i = 0; i < 5; ++i) {
        data.cdsURL.appendRecord({QStringLiteral("http://site.example/%1").arg(i)});
        data.cdsTitle.appendRecord({QStringLiteral("Title %1").arg(i)});
        data.cdsDescription.appendRecord({QStringLiteral("Description %1").arg(i)});
    }
    const QDate day(2026, 12, 14);
    for (int i = 0; i < results; ++i) {
        const QString url = i % 50 == 0 ? QStringLiteral("http://gone%1.example/").arg(i)
                                        : directoryUrl(int((qint64(i) * 7919) % directories));
        if (i % 10 < 5)
            data.cdsSubmittted.appendRecord({url, 3, url, QVariant(), QVariant(), url, day});
        else if (i % 10 < 8)
            data.cdsListed.appendRecord({url, 3, url, QVariant(), QVariant(), url, day});
        else
            data.cdsErrors.appendRecord({url, day});
    }
    return ProjectStore::createProject(projectsFolder, QStringLiteral("Site"), data);
}

// Milliseconds of each phase of one opening, and their sum.
struct Phases
{
    double project = 0, database = 0, queue = 0, candidates = 0, exclusion = 0;
    double total() const { return project + database + queue + candidates + exclusion; }
};

Phases openProject(const QString &dbase, const QString &projectFolder, int *queueRows)
{
    Phases phases;
    auto lap = [last = std::chrono::steady_clock::now()](double &into) mutable {
        const auto now = std::chrono::steady_clock::now();
        into = std::chrono::duration<double, std::milli>(now - last).count();
        last = now;
    };
    ProjectData project;
    ProjectStore::loadProject(projectFolder, project);
    Refresh_Values(project);
    lap(phases.project);
    RecordTable directories;
    DirectoryDatabase::loadForMainWindow(directories, dbase);
    lap(phases.database);
    RecordTable queue;
    queue.copyFrom(directories);
    lap(phases.queue);
    CandidateLists lists;
    lists.Refresh_Input_Names(directories);
    lap(phases.candidates);
    QueueRules::CleearDirectoryList(queue, project.cdsSubmittted, project.cdsListed,
                                    project.cdsErrors);
    lap(phases.exclusion);
    *queueRows = queue.recordCount();
    return phases;
}

double bestOpenMs(int directories, int results)
{
    QTemporaryDir dir;
    const QString dbase = dir.filePath(QStringLiteral("dBase.xml"));
    writeDatabase(dbase, directories);
    const QString project = writeProject(dir.path(), directories, results);
    Phases best;
    best.project = 1e18;
    int rows = 0;
    for (int i = 0; i < kRepeats; ++i) {
        const Phases run = openProject(dbase, project, &rows);
        if (run.total() < best.total())
            best = run;
    }
    std::printf("open project: %7d directories, %6d result rows -> %6d in queue: %8.1f ms\n"
                "  (project files %.1f, dBase.xml %.1f, queue copy %.1f, candidate lists %.1f, "
                "exclusion %.1f)\n",
                directories, results, rows, best.total(), best.project, best.database, best.queue,
                best.candidates, best.exclusion);
    return best.total();
}

// The opening as the project manager runs it: the main window (never shown, so no page loads)
// with its project and progress windows, over a program folder holding both files.
double bestWindowOpenMs(int directories, int results)
{
    QTemporaryDir programDir;
    const QString programFolder = programDir.path() + QLatin1Char('/');
    writeDatabase(programFolder + DirectoryDatabase::fileName, directories);
    QDir().mkpath(programFolder + QStringLiteral("PROJECTS"));
    writeProject(programFolder + QStringLiteral("PROJECTS"), directories, results);
    ProgramState state(programFolder);

    double best = 1e18;
    int rows = 0;
    {
        TDirectorySubmitter window(state);
        auto *fieldEditor = new TfieldEditor(&window);
        SecondaryWindows windows;
        windows.project = new TProject(state, fieldEditor, &window);
        windows.progressBar = new Tfrm_progressbar(&window);
        windows.project->setProgress(windows.progressBar->progress());
        window.setSecondaryWindows(windows);
        const QString name = QStringLiteral("Site");
        const QString folder = ProjectStore::projectFolder(state.projectsFolder(), name);
        for (int i = 0; i < kRepeats; ++i) {
            const auto start = std::chrono::steady_clock::now();
            if (!window.OpenCurrentProject(folder, name))
                std::printf("the window could not open the project\n");
            best = std::min(best, std::chrono::duration<double, std::milli>(
                                      std::chrono::steady_clock::now() - start)
                                      .count());
        }
        rows = window.queue().queueTable()->recordCount();
    }
    std::printf("main window OpenCurrentProject: %7d directories, %6d result rows -> %6d in "
                "queue: %8.1f ms\n",
                directories, results, rows, best);
    return best;
}

void report(const char *what, double base, double doubled)
{
    std::printf("%s: goal under 1000 ms at 100,000 / 30,000 -> %s\n", what,
                base < 1000 ? "met" : "MISSED");
    std::printf("%s: doubled / base = %.2fx (goal at most 2.2x) -> %s\n", what, doubled / base,
                doubled / base <= 2.2 ? "met" : "MISSED");
}

} // namespace

int main(int argc, char **argv)
{
    // The main window needs a window system; none is shown, so the offscreen one will do.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QuorvaneApplication app(argc, argv);
    const double base = bestOpenMs(100000, 30000);
    const double doubled = bestOpenMs(200000, 60000);
    report("store", base, doubled);
    // The window's browser cannot start sandboxed as root; the caller decides about that.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")) {
        std::printf("main window: skipped (as root, run with QTWEBENGINE_DISABLE_SANDBOX=1)\n");
        return 0;
    }
    const double windowBase = bestWindowOpenMs(100000, 30000);
    const double windowDoubled = bestWindowOpenMs(200000, 60000);
    report("main window", windowBase, windowDoubled);
    return 0;
}
