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

// The document's bytes as they are delivered: a local file's content, or a web page as its
// server sends it now (fetched again through the resource cache, which keeps the copy); a
// document with neither (a page written by script, about:blank, a server that no longer answers)
// gives the engine's markup of it as UTF-8. The stream is emptied first.
// Throws QuorvaneError for a source over 2 MiB (refused whole rather than cut) and when the page
// does not hand over its markup in time (a page busy in a script loop).
void SaveDocumentSource(THtmlDocument *document, QByteArray &stream);
// Every line break of a source (CR LF, a lone LF or a lone CR) becomes one CR LF; all other bytes,
// tabs included, stay.
QByteArray AdjustSourceLineBreaks(QByteArray source);
// SaveDocumentSource with the adjustment; empty without a document. A UTF-16 or UTF-32 source
// comes as UTF-8 (its line breaks are not single bytes); any other keeps its own bytes.
QByteArray GetDocumentSource(THtmlDocument *document);

// The text of the document's source without markup, as shown by a scratch page that is never
// shown and runs no script. Replaces lines. Throws as SaveDocumentSource.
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
