#pragma once
// TProject: the project settings window. It holds the open project's tables and meta texts for
// the whole run (the main window reads and writes them here), shows them on three pages, imports
// values and results from text files, deletes result rows, and saves the project on OK.
#include "DBGrid.h"
#include "ProgramStringRefs.h"
#include "ProjectStore.h"
#include "TableBox.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TfieldEditor;

class TProject : public QDialog
{
    Q_OBJECT
    ProjectData m_data; // first, so the table references below bind to it

public:
    TProject(const ProgramStringRefs &strings, TfieldEditor *fieldEditor,
             QWidget *parent = nullptr);

    // The open project's tables; memoKW/MemoDESC of it are kept in the two text boxes.
    ProjectData &tables() { return m_data; }
    RecordTable &cdsURL = m_data.cdsURL;
    RecordTable &cdsTitle = m_data.cdsTitle;
    RecordTable &cdsEmail = m_data.cdsEmail;
    RecordTable &cdsName = m_data.cdsName;
    RecordTable &cdsDescription = m_data.cdsDescription;
    RecordTable &cdsKW = m_data.cdsKW;
    RecordTable &cdsLONGDESC = m_data.cdsLONGDESC;
    RecordTable &cdsSubmittted = m_data.cdsSubmittted;
    RecordTable &cdsListed = m_data.cdsListed;
    RecordTable &cdsErrors = m_data.cdsErrors;

    void setProgress(const ProjectProgress &progress) { m_progress = progress; }
    // Replaces the open-file dialog of the imports (tests; the program keeps the standard one).
    void setFileChooser(std::function<QString(QWidget *)> choose) { m_chooseFile = choose; }

    // Loads the current project's twelve files ("Loading Project..."). With no project open it
    // shows "No Project Selected! Please, select project first." and returns false.
    bool LoadProject();
    // The main window's "Project Settings": shows the window modally while a project is open;
    // otherwise does nothing and returns false.
    bool showModalSettings();
    // OK: saves all twelve files of the current project ("Saving Project..."), then closes.
    void btnNextClick();

    // The text-file imports of the pages, given the chosen file.
    void importTitles(const QString &path);
    void importDescriptions(const QString &path);
    void importResults(RecordTable &results, const QString &path);
    // "Delete": asks, and on Yes deletes the current row of the result table.
    void deleteResult(RecordTable &results);

    QTabWidget *PageControl = nullptr;
    QTabWidget *ProgressPages = nullptr;
    QPlainTextEdit *memoKW = nullptr;
    QPlainTextEdit *MemoDESC = nullptr;
    QPlainTextEdit *Memo4 = nullptr; // line buffer of the imports, never shown
    TableBox urlBox, nameBox, emailBox, titleBox, descriptionBox, longDescBox, keywordsBox;
    TableBox submittedBox, listedBox, errorsBox;
    QPushButton *btnTitleNew = nullptr, *btnTitleEdit = nullptr, *btnTitleImport = nullptr;
    QPushButton *btnDescNew = nullptr, *btnDescEdit = nullptr, *btnDescImport = nullptr;
    QPushButton *btnLongNew = nullptr, *btnLongEdit = nullptr;
    QPushButton *btnKWNew = nullptr, *btnKWEdit = nullptr;
    QPushButton *btnSubmittedImport = nullptr, *btnSubmittedDelete = nullptr;
    QPushButton *btnListedImport = nullptr, *btnListedDelete = nullptr;
    QPushButton *btnErrorsDelete = nullptr;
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

    ProgramStringRefs m_strings;
    TfieldEditor *m_fieldEditor;
    ProjectProgress m_progress;
    std::function<QString(QWidget *)> m_chooseFile;
};
