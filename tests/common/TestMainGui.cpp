// main() for tests that create windows or WebEngine pages (run offscreen by CTest).
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // WebEngine shares GL contexts with the widgets; this must be set before the application.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
