// "page": prints what one "Doc Info" reader finds on a page loaded headless (source, text,
// links, frames, images, fields, tree), so a user can inspect a directory's page without the
// window.
#include "CliCommand.h"
#include "HeadlessPage.h"

#ifdef QUORVANE_CLI_WITH_BROWSER
#include "DocInfoReaders.h"
#include "HtmlDocument.h"
#include "QuorvaneError.h"
#include "TWebbrowser.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <cstdio>
#include <optional>
#endif

#ifdef QUORVANE_CLI_WITH_BROWSER
namespace {

const QStringList readers{QStringLiteral("source"), QStringLiteral("text"),
                          QStringLiteral("links"),  QStringLiteral("frames"),
                          QStringLiteral("images"), QStringLiteral("fields"),
                          QStringLiteral("tree")};

QStringList readLines(const QString &reader, TWebbrowser &browser)
{
    QStringList lines;
    if (reader == u"text")
        GetPlainText(&browser, lines);
    else if (reader == u"links")
        CollectLinks(&browser, lines);
    else if (reader == u"frames")
        lines = ListFrames(&browser);
    else if (reader == u"images")
        ListImages(&browser, lines);
    else if (reader == u"fields")
        ListFormFields(&browser, lines);
    else if (reader == u"tree")
        lines = FormTreeLines(ReadFormTree(&browser));
    return lines;
}

int page(const QStringList &args, QTextStream &out, QTextStream &err)
{
    if (args.size() != 2 || !readers.contains(args[0])) {
        err << "usage: quorvane-cli page " << readers.join(u'|') << " URL\n";
        return kCliUsageError;
    }
    const QUrl url = QUrl::fromUserInput(args[1], QDir::currentPath(), QUrl::AssumeLocalFile);
    try {
        TWebbrowser browser;
        browser.setSilent(true);
        browser.resize(1024, 768);
        if (!loadPageHeadless(browser, url)) {
            err << "The page \"" << args[1] << "\" could not be loaded.\n";
            return 1;
        }
        if (args[0] == u"source") {
            // The bytes as delivered, not re-encoded.
            const QByteArray source = GetDocumentSource(browser.Document());
            out.flush();
            std::fwrite(source.constData(), 1, std::size_t(source.size()), stdout);
            std::fflush(stdout);
            return 0;
        }
        for (const QString &line : readLines(args[0], browser))
            out << line << '\n';
        return 0;
    } catch (const QuorvaneError &error) {
        err << error.message() << '\n';
        return 1;
    }
}

const CliRegistrar pageRegistrar({QStringLiteral("page"),
                                  QStringLiteral("source|text|links|frames|images|fields|tree URL"),
                                  QStringLiteral("print what a Doc Info reader finds on a page "
                                                 "loaded headless"),
                                  &page});

} // namespace
#endif
