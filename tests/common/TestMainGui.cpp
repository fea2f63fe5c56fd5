// main() for tests that create windows or WebEngine pages (run offscreen by CTest). A warning
// from Qt Core, Gui or Widgets fails the test (QtWarningCheck).
#include "QtWarningCheck.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // WebEngine shares GL contexts with the widgets; this must be set before the application.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    int result = 0;
    {
        QApplication app(argc, argv);
        qtwarnings::install();
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    return qtwarnings::finish(result);
}
