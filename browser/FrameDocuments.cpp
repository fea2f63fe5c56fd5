#include "FrameDocuments.h"

#include "HtmlDocument.h"
#include "QuorvaneError.h"
#include "SafeScript.h"
#include "TWebbrowser.h"
#include "WBFuncs.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QUrl>
#include <optional>

namespace {

// A frame of a frame of ... read through the engine: a page framing itself must end somewhere.
constexpr int MaxEngineHops = 4;
constexpr int FrameLoadTimeoutMs = 20000;

// Only addresses the page itself could load: the web, and local files below a local page.
bool mayLoadHidden(const QUrl &frame, const QUrl &top)
{
    const QString scheme = frame.scheme();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return true;
    return scheme == QLatin1String("file") && top.isLocalFile();
}

// Reads a cross-origin frame in a browser of its own that is never shown; nothing when it
// cannot be read.
std::optional<QJsonObject> readThroughEngine(const QUrl &frame, const QUrl &top,
                                             const QString &reader)
{
    if (!frame.isValid() || !mayLoadHidden(frame, top))
        return std::nullopt;
    TWebbrowser hidden;
    hidden.setSilent(true);
    if (!LoadPageAndWait(hidden, frame, FrameLoadTimeoutMs))
        return std::nullopt;
    try {
        return SafeScript::callResident(&hidden, reader).toObject();
    } catch (const QuorvaneError &) {
        return std::nullopt;
    }
}

bool visit(const QJsonObject &node, const QUrl &top, const QString &reader,
           const FrameVisitor &visitor, int hops)
{
    if (node.contains(QLatin1String("src"))) {
        if (hops >= MaxEngineHops)
            return true;
        const QUrl frame(node.value(QLatin1String("src")).toString());
        const std::optional<QJsonObject> read = readThroughEngine(frame, top, reader);
        return !read || visit(*read, top, reader, visitor, hops + 1);
    }
    const FrameDocument document{node.value(QLatin1String("url")).toString(),
                                 node.value(QLatin1String("own"))};
    if (!visitor(document))
        return false;
    for (const QJsonValue &frame : node.value(QLatin1String("frames")).toArray()) {
        if (!visit(frame.toObject(), top, reader, visitor, hops))
            return false;
    }
    return true;
}

} // namespace

bool ForEachFrameDocument(TWebbrowser *browser, const FrameVisitor &visitor, const QString &reader)
{
    if (!browser || !browser->Document())
        return true;
    const QJsonObject top = SafeScript::callResident(browser, reader).toObject();
    return visit(top, QUrl(top.value(QLatin1String("url")).toString()), reader, visitor, 0);
}

bool ForEachFrameDocument(THtmlDocument *document, const FrameVisitor &visitor,
                          const QString &reader)
{
    if (!document)
        return true;
    return ForEachFrameDocument(document->browser(), visitor, reader);
}
