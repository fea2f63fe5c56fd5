// Program entry: the application, the program's state and windows, the event loop. No argument
// is read.
#include "BrowserOptions.h"
#include "DirectorySubmitter.h"
#include "InternetOptionsDialog.h"
#include "ProgramState.h"
#include "ProgramWindows.h"
#include "QuorvaneApplication.h"
#include "ResourceCache.h"

#include <QWebEngineProfile>

int main(int argc, char **argv)
{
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
    windows.mainWindow().showMaximized();
    return app.exec();
}
