#pragma once
// The internal tools window: inspection and batch tools used to prepare the directory database.
// Shown without blocking by the main window's "INTERNAL" button. For now it holds the "Extras"
// page with the event log the main window writes to while this window is visible.
#include <QWidget>

class DocInfoPages;
class QLabel;
class QListWidget;
class QTabWidget;

class TspecialForm : public QWidget
{
public:
    explicit TspecialForm(QWidget *parent = nullptr);

    QTabWidget *PageControl1 = nullptr;
    QWidget *Extras = nullptr;
    QLabel *EventLogHeader = nullptr;
    QListWidget *lvEventLog = nullptr;
    // The "Doc Info" page: the document readers' output for the main window's last tab.
    DocInfoPages *DocInfo = nullptr;
};
