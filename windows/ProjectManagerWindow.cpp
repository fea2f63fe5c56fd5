#include "ProjectManagerWindow.h"

#include "AddressColumns.h"
#include "DialogButtons.h"
#include "File_Tools.h"
#include "ProgramState.h"
#include "ProjectOpening.h"
#include "ProjectStore.h"
#include "StandardErrorBox.h"
#include "WindowMessages.h"

#include <QDir>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TprojectManager::TprojectManager(ProgramState &state, QWidget *parent)
    : QDialog(parent), m_state(state)
{
    setWindowTitle(QStringLiteral("Open Project"));
    setModal(true);
    resize(320, 360);
    GroupBox1 = new QGroupBox(QStringLiteral(" Projects: "), this);
    ListBox1 = new QListWidget(GroupBox1);
    // Projects are usually named after the site's address.
    AddressColumns::showAddresses(ListBox1);
    (new QVBoxLayout(GroupBox1))->addWidget(ListBox1);
    QWidget *buttons = DialogButtons::make(
        this, {{btnOpen, QStringLiteral("Open"), QDialogButtonBox::ActionRole},
               {btnCancel, QStringLiteral("Cancel"), QDialogButtonBox::RejectRole}});
    btnOpen->setDefault(true); // Enter opens the chosen project
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1, 1);
    layout->addWidget(buttons);

    connect(btnOpen, &QPushButton::clicked, this, guarded([this] { btnOpenClick(); }));
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, guarded([this] { btnOpenClick(); }));
    FillList();
}

void TprojectManager::showEvent(QShowEvent *event)
{
    FillList();
    QDialog::showEvent(event);
}

void TprojectManager::FillList()
{
    const QString &projects = m_state.projectsFolder();
    if (projects.isEmpty() || !QDir(projects).exists())
        return;
    QStringList names;
    File_Tools::appendFolderEntries(projects, names);
    ListBox1->clear();
    ListBox1->addItems(names);
}

void TprojectManager::btnOpenClick()
{
    QListWidgetItem *item = ListBox1->currentItem();
    if (!item || !item->isSelected()) {
        showPlainMessage(this, QStringLiteral("Please, select project from the list."));
        return;
    }
    const QString name = item->text();
    const QString folder = ProjectStore::projectFolder(m_state.projectsFolder(), name);
    openProjectAs(m_state, m_openProject, folder, name);
    accept();
}
