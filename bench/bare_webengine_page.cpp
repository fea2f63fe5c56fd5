// The baseline of bench_startup: the smallest Qt WebEngine program that shows one page in a
// maximised window. Prints "complete" on stdout once the page finished loading.
// Argument: the page's file path.
// With "--tabs N PATH" it shows N views in tabs, one after another, each brought to the front
// and loading the page under its own query until it finished (as the program opens directory
// tabs), prints "complete" once all did and stays until it is ended (the memory baseline).
#include <QApplication>
#include <QMainWindow>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>
#include <QWebEngineView>

#include <cstdio>
#include <cstring>

namespace {
// Opens one view in a new front tab, and the next once its page finished loading, as the
// program opens directory tabs; "complete" once the last one loaded.
void openTab(QTabWidget *tabs, int index, int count, const QString &path)
{
    if (index == count) {
        std::puts("complete");
        std::fflush(stdout);
        return;
    }
    auto *view = new QWebEngineView(tabs);
    tabs->addTab(view, QStringLiteral("tab %1").arg(index));
    tabs->setCurrentWidget(view);
    QObject::connect(view, &QWebEngineView::loadFinished, tabs,
                     [=] { openTab(tabs, index + 1, count, path); });
    QUrl url = QUrl::fromLocalFile(path);
    url.setQuery(QStringLiteral("tab=%1").arg(index));
    view->load(url);
}

int showTabs(QApplication &app, int count, const QString &path)
{
    QMainWindow window;
    auto *tabs = new QTabWidget(&window);
    window.setCentralWidget(tabs);
    window.showMaximized();
    openTab(tabs, 0, count, path);
    return app.exec();
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    if (argc > 3 && std::strcmp(argv[1], "--tabs") == 0)
        return showTabs(app, std::atoi(argv[2]), QString::fromLocal8Bit(argv[3]));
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
