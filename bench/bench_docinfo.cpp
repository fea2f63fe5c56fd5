// The "Doc Info" readers on large pages against one empty script round trip on the same page,
// measured in the same run: ListFormFields and BuildFormTree on a page of 2,000 form elements,
// CollectLinks on a frameset whose three frames hold 5,000 links. Goal: each reader costs at
// most 20x the empty round trip.
#include "DocInfoReaders.h"
#include "PageTiming.h"
#include "SafeScript.h"
#include "TWebbrowser.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <QWebEnginePage>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace pagetiming;

namespace {

constexpr int kElements = 2000;
constexpr int kLinks = 5000;
constexpr int kRepeats = 31;

// 2,000 elements in four forms: text inputs, selects of three options, check boxes, hidden
// inputs and text areas.
QByteArray formsPage()
{
    QByteArray html = "<!DOCTYPE html><html><body>";
    for (int form = 0; form < 4; ++form) {
        html += "<form name=\"f" + QByteArray::number(form) + "\">";
        for (int i = 0; i < kElements / 4; ++i) {
            const QByteArray name = "e" + QByteArray::number(form * 1000 + i);
            switch (i % 5) {
            case 0:
                html += "<input type=text name=" + name + " maxlength=40 value=v>";
                break;
            case 1:
                html += "<select name=" + name +
                        "><option value=1>One</option><option value=2>Two</option>"
                        "<option value=3>Three</option></select>";
                break;
            case 2:
                html += "<input type=checkbox name=" + name + " value=yes>";
                break;
            case 3:
                html += "<input type=hidden name=" + name + " value=h>";
                break;
            default:
                html += "<textarea name=" + name + ">text</textarea>";
            }
        }
        html += "</form>";
    }
    return html + "</body></html>";
}

QByteArray linksPage(int first, int count)
{
    QByteArray html = "<!DOCTYPE html><html><body>";
    for (int i = first; i < first + count; ++i)
        html += "<a href=\"https://dir" + QByteArray::number(i) + ".example/add\">" +
                QByteArray::number(i) + "</a> ";
    return html + "</body></html>";
}

bool write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Median of the reader and of the empty round trip, taken in turns on the same page.
void report(const char *what, TWebbrowser &browser, const std::function<void()> &reader)
{
    std::vector<double> readings;
    std::vector<double> empties;
    for (int i = 0; i < kRepeats; ++i) {
        empties.push_back(timeMs([&] { emptyRoundTrip(browser); }));
        readings.push_back(timeMs(reader));
    }
    const double read = medianMs(readings);
    const double empty = medianMs(empties);
    std::printf("%-40s %8.2f ms, empty round trip %6.3f ms, ratio %6.1fx (goal <= 20x)\n", what,
                read, empty, read / empty);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);

    QTemporaryDir dir;
    const QString forms = dir.filePath(QStringLiteral("forms.html"));
    const QString frameset = dir.filePath(QStringLiteral("frames.html"));
    bool written = write(forms, formsPage()) &&
                   write(frameset, "<html><frameset rows='33%,33%,34%'><frame src='a.html'>"
                                   "<frame src='b.html'><frame src='c.html'></frameset></html>");
    const int perFrame[] = {1667, 1667, kLinks - 2 * 1667};
    const char *names[] = {"a.html", "b.html", "c.html"};
    for (int i = 0, first = 0; i < 3; first += perFrame[i], ++i)
        written = written &&
                  write(dir.filePath(QString::fromLatin1(names[i])), linksPage(first, perFrame[i]));
    if (!written)
        return 1;

    TWebbrowser browser;
    browser.resize(1024, 768);
    if (!loadPage(browser, QUrl::fromLocalFile(forms))) {
        std::fprintf(stderr, "the forms page did not load\n");
        return 1;
    }
    QStringList lines;
    ListFormFields(&browser, lines);
    QTreeWidget tree;
    BuildFormTree(&tree, &browser);
    std::printf("%lld field lines, %d forms in the tree\n", qlonglong(lines.size()),
                tree.topLevelItemCount());
    // The page's own share, timed inside the page over 20 runs.
    const auto inPage = [&](const char *what, const QString &reader) {
        const QString timed =
            QStringLiteral("function (name) { var t = performance.now(); for (var k = 0; "
                           "k < 20; k++) __quorvane.call(name); return "
                           "(performance.now() - t) / 20; }");
        std::printf("  %s inside the page: %.2f ms\n", what,
                    SafeScript::call(&browser, timed, reader).toDouble());
    };
    inPage("fields", QStringLiteral("docInfo.fields"));
    inPage("formTree", QStringLiteral("docInfo.formTree"));
    report("ListFormFields, 2,000 elements", browser, [&] { ListFormFields(&browser, lines); });
    report("BuildFormTree, 2,000 elements", browser, [&] { BuildFormTree(&tree, &browser); });
    report("  of which the read (ReadFormTree)", browser, [&] { ReadFormTree(&browser); });

    if (!loadPage(browser, QUrl::fromLocalFile(frameset))) {
        std::fprintf(stderr, "the frameset did not load\n");
        return 1;
    }
    CollectLinks(&browser, lines);
    std::printf("%lld links in three frames\n", qlonglong(lines.size()));
    report("CollectLinks, 5,000 links in 3 frames", browser,
           [&] { CollectLinks(&browser, lines); });
    return 0;
}
