#pragma once
// TImport: "Directories to be Imported". Shows the lines of the chosen text file; "Import
// Directories" appends them to the database manager's table.
#include "ProjectStore.h"

#include <QDialog>
#include <functional>

class QListWidget;
class QPushButton;
class RecordTable;

class TImport : public QDialog
{
    Q_OBJECT
public:
    explicit TImport(QWidget *parent = nullptr);

    // The table the lines go to, and how the manager detaches (false) and reattaches (true)
    // its grid and navigator around the import.
    void setDestination(RecordTable *table, std::function<void(bool attached)> attachViews);
    void setProgress(const ProjectProgress &progress) { m_progress = progress; }

    // Replaces the list's items with these lines.
    void setLines(const QStringList &lines);
    QStringList lines() const;

    void btnImportClick();

    QListWidget *ListBox1 = nullptr;
    QPushButton *btnImport = nullptr;
    QPushButton *btnCancel = nullptr;

private:
    RecordTable *m_table = nullptr;
    std::function<void(bool)> m_attachViews;
    ProjectProgress m_progress;
};
