#pragma once
// Visits a page's document and every frame document below it, depth first, in frame order.
// Frames that the page's script may reach are read in the same call as their parent; a frame
// from another origin is out of the page's reach, so its address is loaded into a hidden
// browser of the same profile and read there. A frame that cannot be read that way either
// (it fails to load, has an address of a kind we do not load, or does not answer) is skipped.
#include <QJsonValue>
#include <QString>
#include <functional>

class THtmlDocument;
class TWebbrowser;

struct FrameDocument
{
    QString url;    // the frame document's own address
    QJsonValue own; // what the reader found in this document alone
};

using FrameVisitor = std::function<bool(const FrameDocument &)>;

// The resident frame-walking reader whose answers ForEachFrameDocument understands.
inline const QString FrameAddressesReader = QStringLiteral("docInfo.frames");

// A null document yields true. Calls visitor on the document and each frame document below it
// while it answers true; false as soon as the visitor answered false. `reader` names a resident
// function of the page library that answers {url, own, frames: [node | {src}]}.
// Throws QuorvaneError when the top document cannot be read.
bool ForEachFrameDocument(THtmlDocument *document, const FrameVisitor &visitor,
                          const QString &reader = FrameAddressesReader);
bool ForEachFrameDocument(TWebbrowser *browser, const FrameVisitor &visitor,
                          const QString &reader = FrameAddressesReader);
