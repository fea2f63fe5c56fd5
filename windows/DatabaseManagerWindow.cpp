#include "DatabaseManagerWindow.h"

#include "AddressColumns.h"
#include "DBGrid.h"
#include "DBNavigator.h"
#include "DialogButtons.h"
#include "DirectoryDatabase.h"
#include "DirectoryDatabaseUpdates.h"
#include "DirectoryImport.h"
#include "ImportWindow.h"
#include "ProgramState.h"
#include "QuorvaneError.h"
#include "StandardErrorBox.h"
#include "TextLines.h"

#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

namespace {
const QStringList gridColumns = {QStringLiteral("URL"), QStringLiteral("PR")};
}

TDatabaseEditor::TDatabaseEditor(ProgramState &state, TImport *importWindow, QWidget *parent)
    : QDialog(parent), m_state(state), m_import(importWindow),
      m_chooseFile([](QWidget *p) { return TextLines::askOpenFile(p); })
{
    setWindowTitle(QStringLiteral("Database Management"));
    setModal(true);
    resize(640, 520);

    auto *menuBar = new QMenuBar(this);
    QMenu *file = menuBar->addMenu(QStringLiteral("File"));
    ImportDirectories1 =
        file->addAction(QStringLiteral("Import directories (txt - simple list - one directory "
                                       "per line)"));
    file->addSeparator();
    DeleteAllDirectories1 = file->addAction(QStringLiteral("Delete All Directories (ATTENTION!)"));
    file->addSeparator();
    CheckHealth1 = file->addAction(QStringLiteral("Check Directory Health..."));
    DiscoverDirectories1 = file->addAction(QStringLiteral("Discover Directories..."));
    file->addSeparator();
    Close1 = file->addAction(QStringLiteral("Close"));

    DBNavigator1 = new DBNavigator(this, DBNavigator::Editing);
    DBGrid1 = new DBGrid(this);
    DBGrid1->setTitleRow(true);
    AddressColumns::showAddresses(DBGrid1);
    using DialogButtons::Side;
    QWidget *buttons = DialogButtons::make(
        this,
        {{btnImport, QStringLiteral("Import dir list (one directory per line)"),
          QDialogButtonBox::ActionRole, Side::Left},
         {btnHealth, QStringLiteral("Check Health"), QDialogButtonBox::ActionRole, Side::Left},
         {btnDiscover, QStringLiteral("Discover..."), QDialogButtonBox::ActionRole, Side::Left},
         {btnSave, QStringLiteral("Save Changes"), QDialogButtonBox::ActionRole},
         {btnCancel, QStringLiteral("Cancel"), QDialogButtonBox::RejectRole}});
    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addWidget(DBNavigator1);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(buttons);
    attachViews(true);

    setImportWindow(importWindow);
    connect(btnImport, &QPushButton::clicked, this, guarded([this] { ImportClick(); }));
    connect(ImportDirectories1, &QAction::triggered, this, guarded([this] { ImportClick(); }));
    connect(DeleteAllDirectories1, &QAction::triggered, this,
            guarded([this] { DeleteAllClick(); }));
    connect(btnHealth, &QPushButton::clicked, this, guarded([this] { checkHealth(); }));
    connect(CheckHealth1, &QAction::triggered, this, guarded([this] { checkHealth(); }));
    connect(btnDiscover, &QPushButton::clicked, this, guarded([this] { discoverClick(); }));
    connect(DiscoverDirectories1, &QAction::triggered, this, guarded([this] { discoverClick(); }));
    connect(btnSave, &QPushButton::clicked, this, guarded([this] { btnSaveClick(); }));
    connect(Close1, &QAction::triggered, this, &QDialog::reject);
}

void TDatabaseEditor::setProgress(const ProjectProgress &progress)
{
    m_progress = progress;
    if (m_import)
        m_import->setProgress(progress);
}

void TDatabaseEditor::setImportWindow(TImport *importWindow)
{
    m_import = importWindow;
    if (!m_import)
        return;
    m_import->setDestination(&ClientDataSet1, [this](bool attached) { attachViews(attached); });
    m_import->setProgress(m_progress);
}

void TDatabaseEditor::attachViews(bool attached)
{
    DBGrid1->setTable(attached ? &ClientDataSet1 : nullptr, gridColumns);
    DBNavigator1->setTable(attached ? &ClientDataSet1 : nullptr);
}

void TDatabaseEditor::showModalManager()
{
    showModalManager(DirectoryDatabase::filePath(m_state.programFolder()));
}

void TDatabaseEditor::showModalManager(const QString &databasePath)
{
    m_databasePath = databasePath;
    std::optional<QuorvaneError> loadFailure;
    try {
        DirectoryDatabase::loadForManager(ClientDataSet1, databasePath);
        m_asRead.copyFrom(ClientDataSet1);
        m_loaded = true;
    } catch (const QuorvaneError &error) {
        // Shown empty and closed; the failure is reported once the window is gone.
        ClientDataSet1.setColumns({});
        m_loaded = false;
        loadFailure = error;
    }
    attachViews(true);
    exec();
    if (loadFailure)
        throw *loadFailure;
}

void TDatabaseEditor::ImportClick()
{
    const QString path = m_chooseFile ? m_chooseFile(this) : QString();
    if (!path.isEmpty())
        importFromFile(path);
}

void TDatabaseEditor::importFromFile(const QString &path)
{
    if (!m_import)
        return;
    std::optional<QuorvaneError> readFailure;
    try {
        m_import->setLines(TextLines::readLines(path));
    } catch (const QuorvaneError &error) {
        readFailure = error; // the list keeps its earlier items
    }
    m_import->exec();
    if (readFailure)
        throw *readFailure;
}

void TDatabaseEditor::DeleteAllClick()
{
    attachViews(false);
    try {
        DirectoryImport::deleteAll(ClientDataSet1, m_progress);
    } catch (const QuorvaneError &) {
        attachViews(true);
        throw;
    }
    attachViews(true);
}

void TDatabaseEditor::btnSaveClick()
{
    if (m_loaded)
        DirectoryDatabase::saveMerged(m_databasePath, m_asRead, ClientDataSet1);
    accept();
}
