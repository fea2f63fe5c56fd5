#pragma once
// TprojectManager: "Open Project". Lists the entries of the projects folder and opens the
// chosen one.
#include "ProjectOpening.h"

#include <QDialog>

class QGroupBox;
class QListWidget;
class QPushButton;
class ProgramState;

class TprojectManager : public QDialog
{
    Q_OBJECT
public:
    // The chosen project is loaded into the state unless an opener is set (setOpenProject).
    explicit TprojectManager(ProgramState &state, QWidget *parent = nullptr);

    void setOpenProject(OpenProjectFunction open) { m_openProject = std::move(open); }
    // The main window's "Open Project".
    int showModalManager() { return exec(); }

    // Refills the list from the projects folder; a missing folder leaves it as it is.
    void FillList();
    // "Open" and a double click in the list.
    void btnOpenClick();

    QGroupBox *GroupBox1 = nullptr;
    QListWidget *ListBox1 = nullptr;
    QPushButton *btnOpen = nullptr;
    QPushButton *btnCancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    ProgramState &m_state;
    OpenProjectFunction m_openProject;
};
