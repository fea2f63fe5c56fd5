#pragma once
// TspecialForm: the internal tools window: inspection and batch tools used to prepare the directory
// database. Shown without blocking by the main window's "INTERNAL" button; it lives for the whole
// run and serves the main window while hidden too (its check boxes, element fields and event log).
// Six pages: "Extras" (search and highlight, the element under the mouse, the event log),
// "Design" (page switches, setup mode, the record view), "Doc Info", "Addons" (web search,
// candidate lists, database counts), "TabSheet10" (known-site lists) and "TabSheet12" (saving).
// The window only holds controls; the main window connects the ones whose work concerns its
// browser or its tables (TDirectorySubmitter::connectToolsWindow).
#include <QWidget>

class CandidateLists;
class DBGrid;
class DBNavigator;
class DocInfoPages;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QPushButton;
class QTabWidget;
class QToolButton;

class TspecialForm : public QWidget
{
public:
    explicit TspecialForm(QWidget *parent = nullptr);

    // The window's caption when it is created; setup mode replaces it with the picked name.
    static QString initialCaption();

    QTabWidget *PageControl1 = nullptr;

    // "Extras": search and highlight in the active tab's page.
    QWidget *Extras = nullptr;
    QGroupBox *SearchAndHighlightGroup = nullptr;
    QLineEdit *edSearchAndHighlight = nullptr;
    QToolButton *btnSearchAndHighlight = nullptr;
    // "Extras": the element under the mouse, written once a second by the main window's probe
    // while the box is checked; the panel shows only then.
    QCheckBox *chkShowElementInfo = nullptr; // "Show Element under Mouse Cursor:"
    QWidget *PnlElementInfo1 = nullptr;
    QLineEdit *edElementTag = nullptr;       // "tagName"
    QLineEdit *edElementId = nullptr;        // "id"
    QLineEdit *edElementinnerHTML = nullptr; // "innerHTML"
    QLineEdit *edElementclassName = nullptr; // "className"
    QLineEdit *edElementinnerText = nullptr; // "innerText"
    QLineEdit *edElementhref = nullptr;      // "href:"
    QLineEdit *edElementSrc = nullptr;       // "N/A": never written
    QLineEdit *edElementName = nullptr;      // "Name"
    // "Extras": the browser event log the main window writes to while this window is visible.
    QLabel *EventLogHeader = nullptr;
    QListWidget *lvEventLog = nullptr;

    // "Design": switches applied to the active tab's page body, and to every page that loads.
    QWidget *Design = nullptr;
    QGroupBox *DesignOptionsGroup = nullptr;
    QCheckBox *chkLiveResize = nullptr;        // "Live Resize": shows its hint only
    QCheckBox *chkMultipleSelection = nullptr; // "Multiple Selection": shows its hint only
    QGroupBox *OptionsGroup = nullptr;
    QCheckBox *chk3DBorderStyle = nullptr;       // "no border"
    QCheckBox *chkNoScrollBars = nullptr;        // "no scrollbars"
    QCheckBox *chkDisablePopupMenu = nullptr;    // "SETUP SITES MODE"
    QLabel *Label1 = nullptr, *Label2 = nullptr; // the two "Search:" labels, never written
    // The record view: one directory record as pairs of lines (name, value), drawn in two
    // colours, 16 pixels a row.
    QListWidget *ListBox1 = nullptr;
    QPushButton *Button1 = nullptr; // "get curr record"

    // The "Doc Info" page: the document readers' output for the main window's last tab.
    DocInfoPages *DocInfo = nullptr;

    // "Addons": web search, the ten candidate input-name lists, counts and clean-up.
    QWidget *Addons = nullptr;
    QLineEdit *edSearch = nullptr;
    QToolButton *btnSearch = nullptr; // "Search Google"
    QListView *eName = nullptr, *eEmail = nullptr, *eURL = nullptr, *eLongDescription = nullptr;
    QListView *eMetaKeywords = nullptr, *eMetaDescription = nullptr, *eKeywords = nullptr;
    QListView *eDescription = nullptr, *eTitle = nullptr, *eSearch = nullptr;
    QPushButton *Button2 = nullptr; // "reload variant"
    QPushButton *Button3 = nullptr; // "delete bad sites!"
    QPushButton *Button4 = nullptr; // "Login Required?"

    // "TabSheet10": the known-site lists and their batch tools.
    QWidget *TabSheet10 = nullptr;
    QListWidget *phpLD = nullptr, *cpLinks = nullptr;
    QListWidget *ListBox2 = nullptr; // never written
    QPushButton *Button5 = nullptr;  // "batch search PHPLD&& cpLinks"
    QPushButton *Button6 = nullptr;  // "Mark in DB"
    QPushButton *Button7 = nullptr;  // "save dBase.xml"

    // "TabSheet12": a grid and navigator that stay detached, and "save dbase".
    QWidget *TabSheet12 = nullptr;
    QPushButton *Button8 = nullptr; // "save dbase": the same action as "save dBase.xml"
    DBGrid *DBGrid1 = nullptr;
    DBNavigator *DBNavigator1 = nullptr;

    // Shows the program's candidate lists in the ten list views (their models stay the lists').
    void showCandidateLists(const CandidateLists &lists);
    // The list view of a role's candidate list ("_Title" -> eTitle), or none.
    QListView *candidateListView(const QString &role) const;

    // The record view's lines, replaced as a whole.
    void showRecordLines(const QStringList &lines);
    // A known-site list's entries, in list order, and replacing them.
    static QStringList entries(const QListWidget *list);
    static void setEntries(QListWidget *list, const QStringList &lines);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void createExtrasPage();
    void createDesignPage();
    void createAddonsPage();
    void createKnownSitesPage();
    void createSavePage();
};
