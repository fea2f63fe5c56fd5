#include "HeadlessPage.h"

#include <QStringList>

#ifdef QUORVANE_CLI_WITH_BROWSER
#include "TWebbrowser.h"
#include "WBFuncs.h"

#include <QApplication>
#include <QUrl>
#endif

std::unique_ptr<QCoreApplication> createCliApplication(int &argc, char **argv)
{
#ifdef QUORVANE_CLI_WITH_BROWSER
    static const QStringList pageCommands = {QStringLiteral("fill"), QStringLiteral("page")};
    if (argc > 1 && pageCommands.contains(QString::fromLocal8Bit(argv[1]))) {
        if (qEnvironmentVariableIsEmpty("DISPLAY") &&
            qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
            qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // WebEngine shares GL contexts with the widgets; this must precede the application.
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
