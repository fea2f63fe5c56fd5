#pragma once
// TnewProject: the new project wizard. Four pages collect the values of a new project in the
// wizard's own tables; "Finish" creates the project folder with its twelve files and opens it.
#include "ProjectOpening.h"
#include "ProjectStore.h"
#include "ProjectValuePages.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class ProgramState;
class TWebbrowser;
class TfieldEditor;

class TnewProject : public QDialog
{
    Q_OBJECT
    ProjectData m_data; // first, so the table references below bind to it

public:
    // The created project is loaded into the state unless an opener is set (setOpenProject).
    TnewProject(ProgramState &state, TfieldEditor *fieldEditor, QWidget *parent = nullptr);

    // The main window's "New Project": resets the wizard and shows it modally.
    int showModalWizard();
    // What opening the created project does; by default the state loads it.
    void setOpenProject(OpenProjectFunction open) { m_openProject = std::move(open); }
    // The field editor is created after the wizard at start-up and handed over here.
    void setFieldEditor(TfieldEditor *fieldEditor) { m_values.setFieldEditor(fieldEditor); }
    // The value pages it shares with the project settings window (the lists and their buttons).
    ProjectValuePages &valuePages() { return m_values; }

    RecordTable &cdsURL = m_data.cdsURL;
    RecordTable &cdsName = m_data.cdsName;
    RecordTable &cdsEmail = m_data.cdsEmail;
    RecordTable &cdsTitle = m_data.cdsTitle;
    RecordTable &cdsDescription = m_data.cdsDescription;
    RecordTable &cdsLONGDESC = m_data.cdsLONGDESC;
    RecordTable &cdsKW = m_data.cdsKW;
    RecordTable &cdsSubmittted = m_data.cdsSubmittted;
    RecordTable &cdsListed = m_data.cdsListed;
    RecordTable &cdsErrors = m_data.cdsErrors;

    // Creates the project from the wizard's tables and opens it; a refusal keeps the wizard on
    // its last page with the focus on the name field.
    void SaveNewProject();
    void btnNextClick();
    void btnPrevClick();
    // "Check URL": the preview shows the current URL row's address.
    void btnCheckURLClick();

    QTabWidget *PageControl = nullptr;
    QPushButton *btnCheckURL = nullptr; // under the URL list
    TWebbrowser *Preview = nullptr;
    QPlainTextEdit *memoKW = nullptr;   // on the value pages
    QPlainTextEdit *MemoDESC = nullptr; // on the value pages
    QLineEdit *Edit1 = nullptr;         // the project name
    QLabel *lblFolder = nullptr;        // "Project Folder: ..."
    QPushButton *btnCancel = nullptr;
    QPushButton *btnPrev = nullptr;
    QPushButton *btnNext = nullptr; // reads "Finish" on the last page

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildUrlPage();
    QWidget *buildNamePage();
    void resetForShowing();
    void PageControlChange();
    void Edit1Change();
    void refuse(const QString &message);

    ProgramState &m_state;
    ProjectValuePages m_values;
    OpenProjectFunction m_openProject;
};
