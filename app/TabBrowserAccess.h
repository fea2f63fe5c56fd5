#pragma once
// The few operations the main window needs from a tab's browser and from the browser container,
// in one place, so the window's code reads in its own terms.
#include <QString>

#include <functional>

class QEvent;
class QObject;
class QWidget;
class TWBContainer;
class TWebbrowser;

// Creates a browser filling the given tab page (its first and only child). A container given
// is bound to the browser before the browser gets its parent.
TWebbrowser *createTabBrowser(QWidget *page, TWBContainer *container = nullptr);
// The browser that is the page's first child, or none.
TWebbrowser *browserOfPage(QWidget *page);
void destroyBrowser(TWebbrowser *browser);

TWBContainer *createBrowserContainer(TWebbrowser *browser);
void rebindBrowserContainer(TWBContainer *container, TWebbrowser *browser);

// Starts loading an address without waiting for it.
void navigateBrowser(TWebbrowser *browser, const QString &address);
QString browserLocationURL(TWebbrowser *browser);
bool browserHasDocument(TWebbrowser *browser);

// Runs handler for every event watched receives while context lives; a true answer swallows it.
void hookEvents(QObject *watched, QObject *context, std::function<bool(QEvent *)> handler);
