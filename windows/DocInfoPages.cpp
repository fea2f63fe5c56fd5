/*
 * Builds a tab control of views on a web page and fills them on demand. The constructor creates
 * one control per tab; fillShowingPage() picks the document reader by the current tab index and
 * puts its output into that tab's control. Only the showing tab is read, so the caller has to call
 * it again after a tab change or a new page; until then the other tabs keep what they last showed.
 */
#include "DocInfoPages.h"

#include "DocInfoReaders.h"
#include "HtmlDocument.h"
#include "TWebbrowser.h"

#include <QHeaderView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
QListWidget *listPage(QTabWidget *pages, const QString &name, const QString &caption)
{
    auto *list = new QListWidget(pages);
    list->setObjectName(name);
    pages->addTab(list, caption);
    return list;
}

QPlainTextEdit *textPage(QTabWidget *pages, const QString &name, const QString &caption)
{
    auto *edit = new QPlainTextEdit(pages);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    pages->addTab(edit, caption);
    return edit;
}

// Clearing first matters on a second fill, since addItems() appends to the lines already there.
void replaceItems(QListWidget *list, const QStringList &lines)
{
    list->clear();
    list->addItems(lines);
}
} // namespace

DocInfoPages::DocInfoPages(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DocInfo"));
    auto *layout = new QVBoxLayout(this);
    PageControlInfos = new QTabWidget(this);
    PageControlInfos->setObjectName(QStringLiteral("PageControlInfos"));
    layout->addWidget(PageControlInfos);
    // The order in which the tabs are added sets their indexes and must match enum Page, which
    // fillShowingPage() switches on; a tab put in between needs its enumerator at the same place.
    SourceEdit = textPage(PageControlInfos, QStringLiteral("SourceEdit"), QStringLiteral("Source"));
    PlainTextEdit =
        textPage(PageControlInfos, QStringLiteral("PlainTextEdit"), QStringLiteral("Plain Text"));
    LbLinks = listPage(PageControlInfos, QStringLiteral("LbLinks"), QStringLiteral("Links"));
    LbFrames = listPage(PageControlInfos, QStringLiteral("LbFrames"), QStringLiteral("Frames"));
    lbImages = listPage(PageControlInfos, QStringLiteral("lbImages"), QStringLiteral("Images"));
    LbFields = listPage(PageControlInfos, QStringLiteral("LbFields"), QStringLiteral("Fields"));
    TreeView1 = new QTreeWidget(PageControlInfos);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    PageControlInfos->addTab(TreeView1, QStringLiteral("Object View"));
}

void DocInfoPages::fillShowingPage(TWebbrowser *browser)
{
    // Returns before any control is touched, so old content stays on view when there is no
    // document.
    if (!browser || !browser->Document())
        return;
    QStringList lines;
    switch (PageControlInfos->currentIndex()) {
    case Source:
        // The source's bytes are the page's own; shown as Latin-1 so every byte stays visible.
        SourceEdit->setPlainText(QString::fromLatin1(GetDocumentSource(browser->Document())));
        break;
    case PlainText:
        GetPlainText(browser, lines);
        PlainTextEdit->setPlainText(lines.join(QLatin1Char('\n')));
        break;
    case Links:
        CollectLinks(browser, lines);
        replaceItems(LbLinks, lines);
        break;
    case Frames:
        replaceItems(LbFrames, ListFrames(browser));
        break;
    case Images:
        ListImages(browser, lines);
        replaceItems(lbImages, lines);
        break;
    case Fields:
        // Lines read before a failing element stay, as the list shows them.
        ListFormFields(browser, lines);
        replaceItems(LbFields, lines);
        break;
    case ObjectView:
        BuildFormTree(TreeView1, browser);
        break;
    // Covers the index -1, which the tab control gives when it has no current page.
    default:
        break;
    }
}
