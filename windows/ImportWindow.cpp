#include "ImportWindow.h"

#include "DialogButtons.h"
#include "DirectoryImport.h"
#include "StandardErrorBox.h"

#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

TImport::TImport(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Directories to be Imported"));
    setModal(true);
    resize(480, 400);
    ListBox1 = new QListWidget(this);
    QWidget *buttons = DialogButtons::make(
        this, {{btnImport, QStringLiteral("Import Directories"), QDialogButtonBox::ActionRole},
               {btnCancel, QStringLiteral("Cancel"), QDialogButtonBox::RejectRole}});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListBox1, 1);
    layout->addWidget(buttons);
    connect(btnImport, &QPushButton::clicked, this, guarded([this] { btnImportClick(); }));
}

void TImport::setDestination(RecordTable *table, std::function<void(bool)> attachViews)
{
    m_table = table;
    m_attachViews = std::move(attachViews);
}

void TImport::setLines(const QStringList &lines)
{
    ListBox1->clear();
    ListBox1->addItems(lines);
}

QStringList TImport::lines() const
{
    QStringList result;
    for (int i = 0; i < ListBox1->count(); ++i)
        result << ListBox1->item(i)->text();
    return result;
}

void TImport::btnImportClick()
{
    if (!m_table)
        return;
    QStringList changed = lines();
    if (m_attachViews)
        m_attachViews(false);
    const auto reattach = qScopeGuard([this] {
        if (m_attachViews)
            m_attachViews(true);
    });
    DirectoryImport::importLines(changed, *m_table, m_progress);
    for (int i = 0; i < changed.size(); ++i)
        ListBox1->item(i)->setText(changed[i]);
    accept();
}
