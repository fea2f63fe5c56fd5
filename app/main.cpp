// Program entry: the application, the main window, the event loop. No argument is read.
#include "DirectorySubmitter.h"
#include "ProgramStrings.h"
#include "QuorvaneApplication.h"

int main(int argc, char **argv)
{
    // There is no COM apartment to join and no floating-point control word to set on this
    // platform: Qt needs neither.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QuorvaneApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane"));

    int result = 0;
    {
        // The secondary windows are created right after this one as they join the program.
        TDirectorySubmitter mainWindow;
        mainWindow.showMaximized();
        result = app.exec();
    }
    clearProgramStrings();
    return result;
}
