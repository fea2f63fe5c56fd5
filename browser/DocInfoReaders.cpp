#include "DocInfoReaders.h"

#include "HtmlDocument.h"
#include "QuorvaneError.h"
#include "ResourceCache.h"
#include "SafeScript.h"
#include "TWebbrowser.h"

#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <optional>

namespace {

constexpr int ScratchTimeoutMs = 20000;

QStringList stringsOf(const QJsonValue &value)
{
    QStringList strings;
    for (const QJsonValue &item : value.toArray())
        strings.append(item.toString());
    return strings;
}

// The markup of the document as the engine serialises it.
QByteArray serialisedMarkup(TWebbrowser *browser)
{
    QEventLoop loop;
    std::optional<QString> html;
    browser->page()->toHtml([&](const QString &text) {
        html = text;
        loop.quit();
    });
    QTimer::singleShot(ScratchTimeoutMs, &loop, &QEventLoop::quit);
    if (!html)
        loop.exec();
    return html.value_or(QString()).toUtf8();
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

    QEventLoop loop;
    bool loaded = false;
    QObject::connect(&scratch, &QWebEnginePage::loadFinished, &loop, [&] {
        loaded = true;
        loop.quit();
    });
    QTimer::singleShot(ScratchTimeoutMs, &loop, &QEventLoop::quit);
    const QString mime = charset.isEmpty() ? QStringLiteral("text/html")
                                           : QStringLiteral("text/html;charset=") + charset;
    scratch.setContent(source, mime);
    if (!loaded)
        loop.exec();
    std::optional<QString> text;
    scratch.toPlainText([&](const QString &t) {
        text = t;
        loop.quit();
    });
    QTimer::singleShot(ScratchTimeoutMs, &loop, &QEventLoop::quit);
    if (!text)
        loop.exec();
    return text.value_or(QString());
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
        if (file.open(QIODevice::ReadOnly)) {
            stream = file.readAll();
            return;
        }
    }
    if (ResourceCache *cache = ResourceCache::of(browser->page()->profile())) {
        if (const std::optional<QByteArray> bytes = cache->bytesOfLoaded(url.toString())) {
            stream = *bytes;
            return;
        }
    }
    stream = serialisedMarkup(browser);
}

QByteArray AdjustSourceLineBreaks(QByteArray source)
{
    source.replace("\n\t", "\r\n");
    source.replace("\n", "\r\n");
    if (source.startsWith("\xFF\xFE<"))
        return QByteArray();
    return source;
}

QByteArray GetDocumentSource(THtmlDocument *document)
{
    QByteArray saved;
    SaveDocumentSource(document, saved);
    return AdjustSourceLineBreaks(saved);
}

void GetPlainText(TWebbrowser *browser, QStringList &lines)
{
    lines.clear();
    if (!browser || !browser->Document())
        return;
    const QByteArray source = GetDocumentSource(browser->Document()) + "\r\n";
    const QString text = textOfMarkup(source, browser->Document()->charset());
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
    for (const QJsonValue &image : images) {
        const QString source = image.toObject().value(QLatin1String("src")).toString();
        // An image the page shows was loaded by it, so its copy may be fetched.
        QString local;
        if (image.toObject().value(QLatin1String("loaded")).toBool() && cache)
            local = cache->copyOfLoaded(source);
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
