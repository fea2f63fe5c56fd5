#include "DocInfoReaders.h"

#include "HtmlDocument.h"
#include "PageAnswerWait.h"
#include "QuorvaneError.h"
#include "ResourceCache.h"
#include "SafeScript.h"
#include "TWebbrowser.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QStringDecoder>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <memory>
#include <optional>

namespace {

constexpr int ScratchTimeoutMs = 20000;
// A short wait for the page's own answer (its markup): a page busy in a script loop never gives
// one.
constexpr int MarkupTimeoutMs = 10000;
// A source over what a check reads of a page is refused whole: a cut one would pass for all of
// it.
constexpr qint64 MaxSourceBytes = 2 * 1024 * 1024;

QStringList stringsOf(const QJsonValue &value)
{
    QStringList strings;
    for (const QJsonValue &item : value.toArray())
        strings.append(item.toString());
    return strings;
}

[[noreturn]] void refuseLargeSource(const QUrl &url)
{
    throw QuorvaneError(QStringLiteral("The source of %1 is larger than %2 MiB; it is not read.")
                            .arg(url.toDisplayString())
                            .arg(MaxSourceBytes / (1024 * 1024)));
}

// The markup of the document as the engine serialises it.
QByteArray serialisedMarkup(TWebbrowser *browser)
{
    QWebEnginePage *page = browser->page();
    const std::optional<QString> html = waitForPageAnswer<QString>(
        page, MarkupTimeoutMs, [page](auto answer) { page->toHtml(answer); });
    if (!html)
        throw QuorvaneError(QStringLiteral("The page did not hand over its markup in time"));
    return html->toUtf8();
}

// The scratch page loads nothing beyond the source it is given.
class NothingFromOutside : public QWebEngineUrlRequestInterceptor
{
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        if (info.requestUrl().scheme() != QLatin1String("data"))
            info.block(true);
    }
};

QString textOfMarkup(const QByteArray &source, const QString &charset)
{
    QWebEngineProfile scratchProfile; // off the record, shares nothing with the tabs
    QWebEnginePage scratch(&scratchProfile);
    NothingFromOutside blocker;
    scratch.setUrlRequestInterceptor(&blocker);
    QWebEngineSettings *s = scratch.settings();
    s->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    s->setAttribute(QWebEngineSettings::AutoLoadImages, false);

    auto loaded = std::make_shared<bool>(false);
    {
        QEventLoop loop;
        QObject::connect(&scratch, &QWebEnginePage::loadFinished, &loop, [loaded, &loop] {
            *loaded = true;
            loop.quit();
        });
        QTimer::singleShot(ScratchTimeoutMs, &loop, &QEventLoop::quit);
        const QString mime = charset.isEmpty() ? QStringLiteral("text/html")
                                               : QStringLiteral("text/html;charset=") + charset;
        scratch.setContent(source, mime);
        if (!*loaded)
            loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    QWebEnginePage *page = &scratch;
    return waitForPageAnswer<QString>(page, ScratchTimeoutMs,
                                      [page](auto answer) { page->toPlainText(answer); })
        .value_or(QString());
}

// The source in an encoding whose line breaks are single bytes: a UTF-16 or UTF-32 source
// (known by its byte order mark, or by the zero bytes around its first "<") becomes UTF-8;
// any other keeps the bytes it was delivered in. True in `reencoded` when it became UTF-8.
QByteArray readableSource(const QByteArray &source, bool *reencoded)
{
    *reencoded = false;
    const std::optional<QStringConverter::Encoding> encoding =
        QStringConverter::encodingForData(source, u'<');
    if (!encoding || *encoding == QStringConverter::Utf8)
        return source;
    QStringDecoder decode(*encoding);
    const QString text = decode(source);
    if (decode.hasError())
        return source;
    *reencoded = true;
    return text.toUtf8();
}

QByteArray readableSourceOf(THtmlDocument *document, bool *reencoded)
{
    QByteArray saved;
    SaveDocumentSource(document, saved);
    return readableSource(saved, reencoded);
}

} // namespace

void SaveDocumentSource(THtmlDocument *document, QByteArray &stream)
{
    stream.clear();
    TWebbrowser *browser = document ? document->browser() : nullptr;
    if (!browser)
        return;
    const QUrl url = browser->page()->url();
    if (url.isLocalFile()) {
        QFile file(url.toLocalFile());
        if (QFileInfo(file).isFile() && file.open(QIODevice::ReadOnly)) {
            stream = file.read(MaxSourceBytes + 1);
            if (stream.size() > MaxSourceBytes)
                refuseLargeSource(url);
            return;
        }
    }
    // A web page is asked for again: the server's current source, not a copy from an earlier
    // visit. When it cannot be had, the engine's markup of the document shown stands in.
    ResourceCache *cache = ResourceCache::of(browser->page()->profile());
    if (cache && (url.scheme() == u"http" || url.scheme() == u"https")) {
        const ResourceCache::Fetched fetched =
            cache->currentBytesOf(url.toString(), MaxSourceBytes);
        if (fetched.tooLarge)
            refuseLargeSource(url);
        if (fetched.bytes) {
            stream = *fetched.bytes;
            return;
        }
    }
    stream = serialisedMarkup(browser);
    if (stream.size() > MaxSourceBytes)
        refuseLargeSource(url);
}

QByteArray AdjustSourceLineBreaks(QByteArray source)
{
    QByteArray adjusted;
    adjusted.reserve(source.size() + source.size() / 32);
    for (qsizetype i = 0; i < source.size(); ++i) {
        const char c = source[i];
        if (c == '\r' || c == '\n') {
            adjusted.append("\r\n");
            if (c == '\r' && i + 1 < source.size() && source[i + 1] == '\n')
                ++i;
        } else {
            adjusted.append(c);
        }
    }
    return adjusted;
}

QByteArray GetDocumentSource(THtmlDocument *document)
{
    bool reencoded = false;
    return AdjustSourceLineBreaks(readableSourceOf(document, &reencoded));
}

void GetPlainText(TWebbrowser *browser, QStringList &lines)
{
    lines.clear();
    if (!browser || !browser->Document())
        return;
    bool reencoded = false;
    const QByteArray source =
        AdjustSourceLineBreaks(readableSourceOf(browser->Document(), &reencoded)) + "\r\n";
    const QString charset = reencoded ? QStringLiteral("utf-8") : browser->Document()->charset();
    const QString text = textOfMarkup(source, charset);
    if (!text.isEmpty())
        lines = text.split(QLatin1Char('\n'));
}

void CollectLinks(TWebbrowser *browser, QStringList &list)
{
    list.clear();
    if (!browser || !browser->Document())
        return;
    ForEachFrameDocument(
        browser,
        [&](const FrameDocument &document) {
            list.append(stringsOf(document.own));
            return true;
        },
        QStringLiteral("docInfo.links"));
}

QStringList ListFrames(TWebbrowser *browser)
{
    QStringList frames;
    ForEachFrameDocument(browser, [&](const FrameDocument &document) {
        frames.append(document.url);
        return true;
    });
    if (!frames.isEmpty())
        frames.removeFirst(); // the top document's own address
    return frames;
}

void ListImages(TWebbrowser *browser, QStringList &list)
{
    list.clear();
    if (!browser || !browser->Document())
        return;
    ResourceCache *cache = ResourceCache::of(browser->page()->profile());
    const QJsonArray images =
        SafeScript::callResident(browser, QStringLiteral("docInfo.images")).toArray();
    // An image the page shows was loaded by it, so its copy may be fetched; they are fetched
    // together, in one bounded wait.
    QStringList loaded;
    for (const QJsonValue &image : images) {
        if (image.toObject().value(QLatin1String("loaded")).toBool())
            loaded.append(image.toObject().value(QLatin1String("src")).toString());
    }
    const QHash<QString, QString> copies =
        cache && !loaded.isEmpty() ? cache->copiesOfLoaded(loaded) : QHash<QString, QString>();
    for (const QJsonValue &image : images) {
        const QString source = image.toObject().value(QLatin1String("src")).toString();
        QString local;
        if (image.toObject().value(QLatin1String("loaded")).toBool())
            local = copies.value(source);
        else
            FindCachedFile(source, local);
        list.append(QStringLiteral("--url  :") + source);
        list.append(QStringLiteral("--local:") + local);
    }
}

bool ListFormFields(TWebbrowser *browser, QStringList &list)
{
    list.clear();
    if (!browser || !browser->Document())
        return false;
    const QJsonObject answer =
        SafeScript::callResident(browser, QStringLiteral("docInfo.fields")).toObject();
    list = stringsOf(answer.value(QLatin1String("lines")));
    return answer.value(QLatin1String("complete")).toBool();
}

int FormElementIcon(const QString &type)
{
    static const QList<QPair<QString, int>> icons = {
        {QStringLiteral("text"), 0},      {QStringLiteral("submit"), 1},
        {QStringLiteral("file"), 2},      {QStringLiteral("hidden"), 4},
        {QStringLiteral("checkbox"), 5},  {QStringLiteral("radio"), 6},
        {QStringLiteral("select-one"), 7}};
    for (const auto &[name, icon] : icons) {
        if (name == type)
            return icon;
    }
    return NoIcon;
}

namespace {
// The page's form tree: per form its name and a flat item list (per element its leaf count,
// text, type and leaves, or -1 and the error met while reading it).
QJsonArray formTreeAnswer(TWebbrowser *browser)
{
    if (!browser || !browser->Document())
        return {};
    return SafeScript::callResident(browser, QStringLiteral("docInfo.formTree")).toArray();
}

// Turns the answer into a tree of any kind of node: node(text, icon) makes one, adopt(parent,
// children) hands it its children. The tree widget gets its items straight from the answer.
template <typename Node, typename MakeNode, typename Adopt>
QList<Node> decodeFormTree(const QJsonArray &answer, MakeNode node, Adopt adopt)
{
    QList<Node> forms;
    for (int i = 0; i < answer.size(); ++i) {
        const QJsonObject form = answer[i].toObject();
        Node formNode = node(
            QStringLiteral("Form%1: %2").arg(i).arg(form.value(QLatin1String("name")).toString()),
            FormNodeIcon);
        QList<Node> elements;
        const QJsonArray items = form.value(QLatin1String("items")).toArray();
        for (qsizetype at = 0; at + 1 < items.size();) {
            const int leaves = items[at].toInt(-1);
            if (leaves < 0) {
                elements.append(node(items[at + 1].toString(), NoIcon));
                at += 2;
                continue;
            }
            Node element =
                node(items[at + 1].toString(),
                     FormElementIcon(at + 2 < items.size() ? items[at + 2].toString() : QString()));
            at += 3;
            QList<Node> leafNodes;
            leafNodes.reserve(leaves);
            for (int leaf = 0; leaf < leaves && at < items.size(); ++leaf, ++at)
                leafNodes.append(node(items[at].toString(), NoIcon));
            adopt(element, std::move(leafNodes));
            elements.append(std::move(element));
        }
        adopt(formNode, std::move(elements));
        forms.append(std::move(formNode));
    }
    return forms;
}

void addLines(QStringList &lines, const QList<FormTreeNode> &nodes, int depth)
{
    for (const FormTreeNode &node : nodes) {
        lines.append(QString(depth * 2, QLatin1Char(' ')) + node.text);
        addLines(lines, node.children, depth + 1);
    }
}
} // namespace

QList<FormTreeNode> ReadFormTree(TWebbrowser *browser)
{
    return decodeFormTree<FormTreeNode>(
        formTreeAnswer(browser),
        [](const QString &text, int icon) {
            return FormTreeNode{text, icon, {}};
        },
        [](FormTreeNode &parent, QList<FormTreeNode> children) {
            parent.children = std::move(children);
        });
}

void BuildFormTree(QTreeWidget *tree, TWebbrowser *browser)
{
    if (!tree)
        return;
    // One repaint at the end, even when reading fails half way.
    tree->setUpdatesEnabled(false);
    struct Resume
    {
        QTreeWidget *tree;
        ~Resume() { tree->setUpdatesEnabled(true); }
    } resume{tree};
    tree->clear();
    // Items are built apart from the tree and added in one step: a tree notifies its views of
    // every item added to it, which costs more than building the item.
    const QList<QTreeWidgetItem *> items = decodeFormTree<QTreeWidgetItem *>(
        formTreeAnswer(browser),
        [](const QString &text, int icon) {
            auto *item = new QTreeWidgetItem(QStringList{text});
            if (icon != NoIcon)
                item->setData(0, Qt::UserRole, icon);
            return item;
        },
        [](QTreeWidgetItem *parent, const QList<QTreeWidgetItem *> &children) {
            parent->addChildren(children);
        });
    tree->addTopLevelItems(items);
    if (tree->topLevelItemCount() > 0)
        tree->expandRecursively(tree->model()->index(0, 0));
}

QStringList FormTreeLines(const QList<FormTreeNode> &nodes)
{
    QStringList lines;
    addLines(lines, nodes, 0);
    return lines;
}
