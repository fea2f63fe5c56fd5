#include "HeadlessPage.h"

#include <QStringList>

#ifdef QUORVANE_CLI_WITH_BROWSER
#include "TWebbrowser.h"
#include "WBFuncs.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QUrl>
#include <cstdio>
#endif

#ifdef QUORVANE_CLI_WITH_BROWSER
namespace {
// Without a display (offscreen) the engine finds no GL platform and says so on every start; a
// page command draws nothing on screen, so this is nothing the user can act on. Every other message
// goes out as usual.
void dropHeadlessGraphicsNotice(QtMsgType type, const QMessageLogContext &context,
                                const QString &message)
{
    if (type == QtWarningMsg &&
        (message.trimmed() == QLatin1String("No suitable graphics backend found") ||
         message.trimmed() == QLatin1String("This plugin does not support propagateSizeHints()")))
        return;
    const QString line = qFormatLogMessage(type, context, message);
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
}
} // namespace
#endif

std::unique_ptr<QCoreApplication> createCliApplication(int &argc, char **argv)
{
#ifdef QUORVANE_CLI_WITH_BROWSER
    static const QStringList pageCommands = {QStringLiteral("fill"), QStringLiteral("page"),
                                             QStringLiteral("discover")};
    if (argc > 1 && pageCommands.contains(QString::fromLocal8Bit(argv[1]))) {
        if (qEnvironmentVariableIsEmpty("DISPLAY") &&
            qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
            qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // Standard error carries only what the user must act on. A headless page needs no GPU
        // process (without one the engine also has no GL context to complain about), and
        // Chromium's own log lines are not the user's to act on. Flags a user set are kept.
        if (!qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"))
            qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --log-level=3");
        // The engine's account of its set-up (GL type, start parameters) is for whoever debugs
        // it; QT_LOGGING_RULES still turns it on.
        QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
        qInstallMessageHandler(dropHeadlessGraphicsNotice);
        // WebEngine shares GL contexts with the widgets (Qt WebEngine Widgets' set-up); this
        // must precede the application object.
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        return std::make_unique<QApplication>(argc, argv);
    }
#endif
    return std::make_unique<QCoreApplication>(argc, argv);
}

#ifdef QUORVANE_CLI_WITH_BROWSER
bool loadPageHeadless(TWebbrowser &browser, const QUrl &url)
{
    constexpr int pageTimeoutMs = 60000;
    return LoadPageAndWait(browser, url, pageTimeoutMs);
}
#endif
