#pragma once
// The "Doc Info" page of the internal tools window: an inner page control with one page per
// document reader, each showing that reader's output in one control.
#include <QWidget>

class QListWidget;
class QPlainTextEdit;
class QTabWidget;
class QTreeWidget;
class TWebbrowser;

class DocInfoPages : public QWidget
{
public:
    // Inner page indexes, in page order.
    enum Page { Source, PlainText, Links, Frames, Images, Fields, ObjectView };

    explicit DocInfoPages(QWidget *parent = nullptr);

    QTabWidget *PageControlInfos = nullptr;
    QPlainTextEdit *SourceEdit = nullptr;
    QPlainTextEdit *PlainTextEdit = nullptr;
    QListWidget *LbLinks = nullptr;
    QListWidget *LbFrames = nullptr;
    QListWidget *lbImages = nullptr;
    QListWidget *LbFields = nullptr;
    QTreeWidget *TreeView1 = nullptr;

    // Fills the inner page that is showing from browser's document; nothing without a browser
    // or a document. Content is read only here: it does not follow the page afterwards.
    void fillShowingPage(TWebbrowser *browser);
};
