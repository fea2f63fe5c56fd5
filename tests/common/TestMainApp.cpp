// main() of the tests that drive the program's windows: the program's own application object,
// so that the windows run as they do in the program. A warning from Qt Core, Gui or Widgets
// fails the test (QtWarningCheck).
#include "QtWarningCheck.h"
#include "QuorvaneApplication.h"

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    int result = 0;
    {
        QuorvaneApplication app(argc, argv);
        QApplication::setApplicationName(QStringLiteral("Quorvane"));
        qtwarnings::install();
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    return qtwarnings::finish(result);
}
