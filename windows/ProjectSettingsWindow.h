#pragma once
// TProject: the project settings window. It shows the open project's tables and meta texts (the
// program state holds them) on three pages, imports values and results from text files,
// deletes result rows, and saves the project on OK.
#include "DBGrid.h"
#include "ProgramState.h"
#include "ProjectStore.h"
#include "ProjectValuePages.h"
#include "TableBox.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TfieldEditor;
class VerificationPage;

class TProject : public QDialog
{
    Q_OBJECT
    ProgramState &m_state; // first, so the table references below bind to its project

public:
    TProject(ProgramState &state, TfieldEditor *fieldEditor, QWidget *parent = nullptr);

    // The open project's tables; memoKW/MemoDESC of it are kept in the two text boxes.
    ProjectData &tables() { return m_state.project(); }
    RecordTable &cdsURL = m_state.project().cdsURL;
    RecordTable &cdsTitle = m_state.project().cdsTitle;
    RecordTable &cdsEmail = m_state.project().cdsEmail;
    RecordTable &cdsName = m_state.project().cdsName;
    RecordTable &cdsDescription = m_state.project().cdsDescription;
    RecordTable &cdsKW = m_state.project().cdsKW;
    RecordTable &cdsLONGDESC = m_state.project().cdsLONGDESC;
    RecordTable &cdsSubmittted = m_state.project().cdsSubmittted;
    RecordTable &cdsListed = m_state.project().cdsListed;
    RecordTable &cdsErrors = m_state.project().cdsErrors;

    void setProgress(const ProjectProgress &progress) { m_progress = progress; }
    // Replaces the open-file dialog of the imports (tests; the program keeps the standard one).
    void setFileChooser(std::function<QString(QWidget *)> choose) { m_chooseFile = choose; }

    // Opens the project in `folder` ("Loading Project..."): its twelve files become the open
    // project's. With no folder it shows "No Project Selected! Please, select project first."
    // and returns false. Throws QuorvaneError when a file cannot be read; the project that was
    // open stays open then.
    bool LoadProject(const QString &folder, const QString &name);
    // The main window's "Project Settings": shows the window modally while a project is open;
    // otherwise does nothing and returns false.
    bool showModalSettings();
    // "Verify Listings" of the main menu: the window opens at the verification page and the
    // check starts; returns false without an open project.
    bool showModalVerification();
    // OK: saves all twelve files of the current project ("Saving Project..."), then closes.
    void btnNextClick();

    // The value pages it shares with the new project wizard (the lists and their buttons).
    ProjectValuePages &valuePages() { return m_values; }

    // The text-file imports of the pages, given the chosen file.
    void importTitles(const QString &path);
    void importDescriptions(const QString &path);
    void importResults(RecordTable &results, const QString &path);
    // "Delete": asks, and on Yes deletes the current row of the result table.
    void deleteResult(RecordTable &results);

    QTabWidget *PageControl = nullptr;
    QTabWidget *ProgressPages = nullptr;
    QPlainTextEdit *memoKW = nullptr;   // on the value pages
    QPlainTextEdit *MemoDESC = nullptr; // on the value pages
    QPlainTextEdit *Memo4 = nullptr;    // line buffer of the imports, never shown
    TableBox submittedBox, listedBox, errorsBox;
    QPushButton *btnSubmittedImport = nullptr, *btnSubmittedDelete = nullptr;
    QPushButton *btnListedImport = nullptr, *btnListedDelete = nullptr;
    QPushButton *btnErrorsDelete = nullptr;
    VerificationPage *verificationPage = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildMainFieldsPage();
    QWidget *buildAdditionalFieldsPage();
    QWidget *buildProgressPage();
    QStringList loadIntoMemo4(const QString &path);
    void askAndImport(const std::function<void(const QString &)> &import);
    void memosFromData();
    void memosToData();

    ProjectValuePages m_values;
    ProjectProgress m_progress;
    std::function<QString(QWidget *)> m_chooseFile;
};
