#pragma once
// The internal tools window: inspection and batch tools used to prepare the directory database.
// Shown without blocking by the main window's "INTERNAL" button. For now it holds the "Extras"
// page with the event log the main window writes to while this window is visible.
#include <QWidget>

class DocInfoPages;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;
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
    // "Extras": search and highlight in the active tab's page.
    QGroupBox *SearchAndHighlightGroup = nullptr;
    QLineEdit *edSearchAndHighlight = nullptr;
    QToolButton *btnSearchAndHighlight = nullptr;
    // "Design": switches applied to the active tab's page body, and to every page that loads.
    QWidget *Design = nullptr;
    QGroupBox *OptionsGroup = nullptr;
    QCheckBox *chk3DBorderStyle = nullptr; // "no border"
    QCheckBox *chkNoScrollBars = nullptr;  // "no scrollbars"
    // The "Doc Info" page: the document readers' output for the main window's last tab.
    DocInfoPages *DocInfo = nullptr;
};
