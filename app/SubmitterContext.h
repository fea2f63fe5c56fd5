#pragma once
// What several parts of the main window read and the program (or a test) sets from outside the
// window: the project and progress windows, the directory table that every database load
// replaces, the directory about to be opened in a new tab, and the tools window with the event
// log. The main window owns the one instance and keeps its public names bound to these fields.
#include <QString>

class RecordTable;
class TProject;
class Tfrm_progressbar;
class TspecialForm;
class TWebbrowser;

struct SubmitterContext
{
    TProject *Project = nullptr;                 // holds the open project's tables
    Tfrm_progressbar *frm_progressbar = nullptr; // the shared progress window
    RecordTable *ClientDataSet1 = nullptr;       // directory table; replaced by every load
    QString CurrentDirURL;  // the directory about to be opened in a tab (its tab caption)
    QString CurrentOpenURL; // the address to load for it
    TspecialForm *specialForm = nullptr; // the internal tools window (event log), if any
    TWebbrowser *LastBrowser = nullptr;  // the browser of the tab last left by a tab switch
    int SortedColumn = -1;               // the queue grid column whose title is bold; -1: none
};
