// Program entry: the application, the program's windows, the event loop. No argument is read.
#include "DirectorySubmitter.h"
#include "ProgramStrings.h"
#include "ProgramWindows.h"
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
        // All windows live until the main window has closed and the loop has ended.
        ProgramWindows windows;
        windows.mainWindow().showMaximized();
        result = app.exec();
    }
    clearProgramStrings();
    return result;
}
