#pragma once
// The document readers of the "Doc Info" pages: page source, plain text, links, frames, images,
// form fields and the form tree. Each reads a document in one script call (one per frame
// document) and gets its values as JSON.
#include "FrameDocuments.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class QTreeWidget;
class THtmlDocument;
class TWebbrowser;

// The document's bytes as it was delivered: a local file's content, or the resource cache's copy
// of a web page; a document with neither (a page written by script, about:blank) gives its
// markup as UTF-8. The stream is emptied first.
void SaveDocumentSource(THtmlDocument *document, QByteArray &stream);
// The line breaks of a saved source adjusted for the source page: LF TAB becomes CR LF, then
// every LF becomes CR LF (so CR LF ends as CR CR LF); a UTF-16 source gives nothing.
QByteArray AdjustSourceLineBreaks(QByteArray source);
// SaveDocumentSource with the adjustment; empty without a document.
QByteArray GetDocumentSource(THtmlDocument *document);

// The text of the document's source without markup, as shown by a scratch page that is never
// shown and runs no script. Replaces lines.
void GetPlainText(TWebbrowser *browser, QStringList &lines);

// The link addresses of the document and then of each frame, depth first.
void CollectLinks(TWebbrowser *browser, QStringList &list);
// The addresses of the frame documents, depth first, without the top document's own.
QStringList ListFrames(TWebbrowser *browser);
// Two lines per image of the top document: "--url  :" + address, "--local:" + cached file.
void ListImages(TWebbrowser *browser, QStringList &list);
// One line per form element; false without forms or when reading an element failed (the lines
// read up to there stay).
bool ListFormFields(TWebbrowser *browser, QStringList &list);

// Icon indexes of the form tree.
inline constexpr int FormNodeIcon = 3;
inline constexpr int NoIcon = -1;
int FormElementIcon(const QString &type);

struct FormTreeNode
{
    QString text;
    int icon = NoIcon;
    QList<FormTreeNode> children;
};

// The forms of the top document as tree nodes: a node per form, under it a node per element with
// its leaves, or a leaf with the error met while reading an element.
QList<FormTreeNode> ReadFormTree(TWebbrowser *browser);
// Rebuilds the tree from ReadFormTree and expands its first node fully. The icon index of a
// node is kept in its Qt::UserRole data; a node without an icon (most leaves) has none.
void BuildFormTree(QTreeWidget *tree, TWebbrowser *browser);
// The tree as lines, each child indented two blanks more than its parent.
QStringList FormTreeLines(const QList<FormTreeNode> &nodes);
