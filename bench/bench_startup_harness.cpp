// Starts the program's main window exactly as the program does and prints "complete" on
// stdout once the welcome page finished loading in the first tab. Spawned by bench_startup;
// not a benchmark of its own.
// Argument: the program folder to run in (holding welcome.html).
// With "--tabs N" after it, the window then opens N directory tabs, as the queue opens them,
// each on the welcome page under its own query, prints "complete" once all are loaded and stays
// until it is ended (the memory side of bench_startup).
#include "BrowserTab.h"
#include "BrowserTabs.h"
#include "DirectorySubmitter.h"
#include "ProgramState.h"
#include "QueuePanel.h"
#include "QuorvaneApplication.h"

#include "TWebbrowser.h"
#include "WBFuncs.h"

#include <QTabWidget>
#include <QTimer>
#include <QUrl>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QuorvaneApplication app(argc, argv);
    ProgramState state(argc > 1 ? QString::fromLocal8Bit(argv[1]) : programFolderOfExecutable());

    TDirectorySubmitter mainWindow(state);
    const int tabs = argc > 3 && qstrcmp(argv[2], "--tabs") == 0 ? std::atoi(argv[3]) : 0;
    if (tabs > 0) {
        QTimer::singleShot(0, &mainWindow, [&mainWindow, &state, tabs] {
            for (int i = 0; i < tabs; ++i) {
                QUrl page =
                    QUrl::fromLocalFile(state.programFolder() + QStringLiteral("welcome.html"));
                page.setQuery(QStringLiteral("tab=%1").arg(i));
                const QString directory = QStringLiteral("http://directory%1.example/").arg(i);
                if (i == 0) {
                    // The first directory takes the free first tab, as "Next" does.
                    mainWindow.tabs().firstTab()->setDirectoryKey(directory);
                    NavigateAndWait(mainWindow.tabs().firstBrowser(), page.toString());
                    continue;
                }
                mainWindow.queue().setCurrentDirectory(directory, page.toString());
                mainWindow.queue().N12Click();
            }
            std::puts("complete");
            std::fflush(stdout);
        });
    } else {
        QObject::connect(mainWindow.tabs().firstBrowser(), &TWebbrowser::DocumentComplete, &app,
                         [] {
                             std::puts("complete");
                             std::fflush(stdout);
                             QTimer::singleShot(0, qApp, &QCoreApplication::quit);
                         });
    }
    mainWindow.showMaximized();
    return app.exec();
}
