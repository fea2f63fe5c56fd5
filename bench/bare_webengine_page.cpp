// The baseline of bench_startup: the smallest Qt WebEngine program that shows one page in a
// maximised window. Prints "complete" on stdout once the page finished loading.
// Argument: the page's file path.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>
#include <QUrl>
#include <QWebEngineView>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QMainWindow window;
    auto *view = new QWebEngineView(&window);
    window.setCentralWidget(view);
    QObject::connect(view, &QWebEngineView::loadFinished, &app, [] {
        std::puts("complete");
        std::fflush(stdout);
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    });
    view->load(QUrl::fromLocalFile(QString::fromLocal8Bit(argc > 1 ? argv[1] : "")));
    window.showMaximized();
    return app.exec();
}
