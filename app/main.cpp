// Program entry: the command line's answers, then the application, the program's state and
// windows, the event loop.
#include "BrowserOptions.h"
#include "CommandLine.h"
#include "DirectorySubmitter.h"
#include "InternetOptionsDialog.h"
#include "ProgramState.h"
#include "ProgramWindows.h"
#include "QuorvaneApplication.h"
#include "ResourceCache.h"
#include "TWebbrowser.h"

#include <QTimer>
#include <QWebEngineProfile>
#include <cstdio>

namespace {

void reportWelcomePageThenQuit(TDirectorySubmitter &window)
{
    QObject::connect(window.WebBrowser1, &TWebbrowser::DocumentComplete, &window,
                     [](const QString &address) {
                         std::printf("welcome page loaded: %s\n", qPrintable(address));
                         std::fflush(stdout);
                         QCoreApplication::exit(0);
                     });
    QTimer::singleShot(60000, &window, [] {
        std::fprintf(stderr, "quorvane: the welcome page did not load within a minute\n");
        QCoreApplication::exit(1);
    });
}

} // namespace

int main(int argc, char **argv)
{
    StartOptions options;
    if (const int answered = answerCommandLine(argc, argv, options); answered >= 0)
        return answered;
    // There is no COM apartment to join and no floating-point control word to set on this
    // platform: Qt needs neither.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QuorvaneApplication app(argc, argv);

    // The state outlives the windows; all windows live until the main window has closed and
    // the loop has ended.
    ProgramState state(programFolderOfExecutable());
    // The copies of what the tabs loaded stay with the program's other files.
    ResourceCache::attach(QWebEngineProfile::defaultProfile(),
                          state.programFolder() + QStringLiteral("cache/resources"));
    // The browser options the user chose last time.
    BrowserOptions::load(InternetOptionsDialog::settingsFileIn(state.programFolder()))
        .applyTo(QWebEngineProfile::defaultProfile());
    ProgramWindows windows(state);
    windows.mainWindow().showInternalPanel(options.internal);
    // Where the last run left it, else maximized as it starts the first time.
    if (windows.mainWindow().restorePlacement())
        windows.mainWindow().show();
    else
        windows.mainWindow().showMaximized();
    if (options.selfTest)
        reportWelcomePageThenQuit(windows.mainWindow());
    return app.exec();
}
