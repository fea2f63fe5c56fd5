#pragma once
// TDatabaseEditor: "Database Management". Edits its own copy of dBase.xml as a list of URL and
// PR, imports directory lists, discovers directories from their home pages, deletes all
// directories, and writes the file on "Save Changes".
#include "CheckOptions.h"
#include "CheckResults.h"
#include "DiscoveryResult.h"
#include "NameResolver.h"
#include "ProjectStore.h"
#include "RecordTable.h"

#include <QDialog>
#include <QPointer>
#include <memory>

class DBGrid;
class DBNavigator;
class DirectoryDiscovery;
class HealthChecker;
class TCheckProgress;
class TDiscoverAddresses;
class TDiscoveryReport;
class THealthReport;
class ProgramState;
class QAction;
class QPushButton;
class TImport;

class TDatabaseEditor : public QDialog
{
    Q_OBJECT
public:
    TDatabaseEditor(ProgramState &state, TImport *importWindow, QWidget *parent = nullptr);

    // The main window's "Database Manager": loads dBase.xml from the program folder, shows the
    // window modally whether or not that worked, and throws the load failure after it closed.
    void showModalManager();
    // The same for a given file (the manager then saves to it).
    void showModalManager(const QString &databasePath);

    void setProgress(const ProjectProgress &progress);
    // The import window is created after the manager at start-up and handed over here.
    void setImportWindow(TImport *importWindow);
    // Replaces the open-file dialog (tests; the program keeps the standard dialog).
    void setFileChooser(std::function<QString(QWidget *)> choose) { m_chooseFile = choose; }

    // "Import dir list (one directory per line)" and its menu item. A file that cannot be read
    // is reported (thrown) after the import window closed.
    void ImportClick();
    // Shows the import window for a given file, as ImportClick does after the dialog.
    void importFromFile(const QString &path);
    void DeleteAllClick();
    // Writes the manager's changes into the file as it is now, row by row (rows changed by
    // another window or program meanwhile keep their version), and closes. A write failure, or
    // a row changed both here and in the file, throws naming the file and the window stays.
    void btnSaveClick();

    // "Check Health" (DatabaseManagerHealth.cpp): probes every directory without blocking, then
    // shows the report, whose one button marks the directories checked there "BAD".
    void checkHealth();
    // Sets the "BAD" flag on each directory with one of these addresses, in the file as it is on
    // disk now (written at once, nothing else of the manager's with it) and in the manager's copy.
    void markBad(const QStringList &directoryUrls);
    // Limits and name resolution of the health check (tests point names at a loopback server).
    void setCheckSetup(const CheckOptions &options, std::shared_ptr<const NameResolver> resolver);
    QPointer<TCheckProgress> healthProgress;
    QPointer<THealthReport> healthReport;

    // "Discover..." (DatabaseManagerDiscovery.cpp): asks for the directories' home pages, finds
    // each one's submission page, mapping and flags without blocking (the health check's limits
    // and name resolution, its progress window), then shows the report. Cancel keeps nothing;
    // the report's "Apply" merges the checked rows into the manager's table.
    void discoverClick();
    // Runs discovery on `addresses` and shows the report when it ends.
    void discover(const QStringList &addresses);
    // Merges the rows into the manager's table (new addresses become rows; known ones get only
    // their empty cells, never a taught mapping); "Save Changes" writes them.
    void applyDiscovered(const QList<DiscoveredDirectory> &rows);
    QPointer<TDiscoverAddresses> discoverAddresses;
    QPointer<TCheckProgress> discoveryProgress;
    QPointer<TDiscoveryReport> discoveryReport;

    RecordTable ClientDataSet1; // the manager's own directory table
    DBNavigator *DBNavigator1 = nullptr;
    DBGrid *DBGrid1 = nullptr;
    QPushButton *btnImport = nullptr;
    QPushButton *btnSave = nullptr;
    QPushButton *btnCancel = nullptr;
    QPushButton *btnHealth = nullptr;
    QPushButton *btnDiscover = nullptr;
    QAction *CheckHealth1 = nullptr;
    QAction *DiscoverDirectories1 = nullptr;
    QAction *ImportDirectories1 = nullptr;
    QAction *DeleteAllDirectories1 = nullptr;
    QAction *Close1 = nullptr;

private:
    void attachViews(bool attached);

    ProgramState &m_state;
    TImport *m_import;
    ProjectProgress m_progress;
    QString m_databasePath;
    RecordTable m_asRead;  // the table as the file held it when read: what a save merges against
    bool m_loaded = false; // the table was read; otherwise "Save Changes" writes nothing
    std::function<QString(QWidget *)> m_chooseFile;
    CheckOptions m_checkOptions;
    std::shared_ptr<const NameResolver> m_resolver = std::make_shared<SystemNameResolver>();
    HealthChecker *m_health = nullptr;
    QList<HealthResult> m_healthResults;
    DirectoryDiscovery *m_discovery = nullptr;
    QList<DiscoveryResult> m_discoveryResults;
};
