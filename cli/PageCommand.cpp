// "page": prints what one "Doc Info" reader finds on a page loaded headless (source, text,
// links, frames, images, fields, tree), so a user can inspect a directory's page without the
// window.
#include "CliCommand.h"

#include <QCoreApplication>
#include <memory>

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

namespace {
const QString pageCommandName = QStringLiteral("page");
} // namespace

// The GUI application that the page command needs (offscreen without a display), or nothing for
// any other command.
std::unique_ptr<QCoreApplication> createPageCliApplication(int &argc, char **argv)
{
#ifdef QUORVANE_CLI_WITH_BROWSER
    if (argc > 1 && pageCommandName == QLatin1String(argv[1])) {
        if (qEnvironmentVariableIsEmpty("DISPLAY") &&
            qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
            qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // WebEngine shares GL contexts with the widgets; this must precede the application.
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        return std::make_unique<QApplication>(argc, argv);
    }
#else
    Q_UNUSED(argc);
    Q_UNUSED(argv);
#endif
    return nullptr;
}

#ifdef QUORVANE_CLI_WITH_BROWSER
namespace {

constexpr int pageTimeoutMs = 60000;
const QStringList readers{QStringLiteral("source"), QStringLiteral("text"),
                          QStringLiteral("links"),  QStringLiteral("frames"),
                          QStringLiteral("images"), QStringLiteral("fields"),
                          QStringLiteral("tree")};

bool loadPage(TWebbrowser &browser, const QUrl &url)
{
    QEventLoop loop;
    std::optional<bool> ok;
    QObject::connect(browser.page(), &QWebEnginePage::loadFinished, &loop, [&](bool success) {
        ok = success;
        loop.quit();
    });
    QTimer::singleShot(pageTimeoutMs, &loop, &QEventLoop::quit);
    browser.Navigate(url.toString());
    if (!ok)
        loop.exec();
    return ok.value_or(false);
}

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
        if (!loadPage(browser, url)) {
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

const CliRegistrar pageRegistrar({pageCommandName,
                                  QStringLiteral("source|text|links|frames|images|fields|tree URL"),
                                  QStringLiteral("print what a Doc Info reader finds on a page "
                                                 "loaded headless"),
                                  &page});

} // namespace
#endif
