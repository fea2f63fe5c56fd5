// Program entry: the command line's answers, then the application, the program's state and
// windows, the event loop.
#include "BrowserOptions.h"
#include "BrowserTabs.h"
#include "CommandLine.h"
#include "DirectorySubmitter.h"
#include "InternetOptionsDialog.h"
#include "ProgramState.h"
#include "ProgramWindows.h"
#include "QuorvaneApplication.h"
#include "ResourceCache.h"
#include "TWebbrowser.h"
#include "TopPanel.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <cstdio>
#include <memory>

namespace {

void failSelfTest(const QString &message)
{
    std::fprintf(stderr, "quorvane: %s\n", qPrintable(message));
    // The loop has not started yet when this comes from the start-up checks.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(1); });
}

// Loaded means: the file is there and the browser finished its document without an error. A
// missing file would also "complete", with the browser's error page in it.
void reportWelcomePageThenQuit(TDirectorySubmitter &window, const QString &welcomePage)
{
    if (!QFileInfo(welcomePage).isFile()) {
        failSelfTest(QStringLiteral("the welcome page \"%1\" is missing")
                         .arg(QDir::toNativeSeparators(welcomePage)));
        return;
    }
    // DocumentComplete names the document; the page's own loadFinished, which the browser
    // handles first, says right after it whether the load succeeded.
    auto completed = std::make_shared<QString>();
    QObject::connect(window.tabs().firstBrowser(), &TWebbrowser::DocumentComplete, &window,
                     [completed](const QString &address) { *completed = address; });
    QObject::connect(
        window.tabs().firstBrowser()->page(), &QWebEnginePage::loadFinished, &window,
        [completed](bool ok) {
            if (completed->isEmpty())
                return;
            if (!ok) {
                failSelfTest(QStringLiteral("the welcome page %1 did not load").arg(*completed));
                return;
            }
            std::printf("welcome page loaded: %s\n", qPrintable(*completed));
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
    windows.mainWindow().topPanel().showForRun(options.internal);
    // Where the last run left it, else maximized as it starts the first time.
    if (windows.mainWindow().restorePlacement())
        windows.mainWindow().show();
    else
        windows.mainWindow().showMaximized();
    if (options.selfTest)
        reportWelcomePageThenQuit(windows.mainWindow(),
                                  state.programFolder() + QStringLiteral("welcome.html"));
    return app.exec();
}
