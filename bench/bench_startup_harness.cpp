// Starts the program's main window exactly as the program does and prints "complete" on
// stdout once the welcome page finished loading in the first tab. Spawned by bench_startup;
// not a benchmark of its own.
// Argument: the program folder to run in (holding welcome.html).
#include "DirectorySubmitter.h"
#include "ProgramStrings.h"
#include "QuorvaneApplication.h"

#include "TWebbrowser.h"

#include <QTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QuorvaneApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane"));
    if (argc > 1)
        setProgramFolderForTests(QString::fromLocal8Bit(argv[1]));

    TDirectorySubmitter mainWindow;
    QObject::connect(mainWindow.WebBrowser1, &TWebbrowser::DocumentComplete, &app, [] {
        std::puts("complete");
        std::fflush(stdout);
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    });
    mainWindow.showMaximized();
    return app.exec();
}
