#pragma once
// What the page-loading commands (fill, page) share: the application they need and loading a
// page headless.
#include <QCoreApplication>
#include <memory>

class QUrl;
class TWebbrowser;

// A GUI application (offscreen without a display) for a command that loads pages, a core one
// for the others.
std::unique_ptr<QCoreApplication> createCliApplication(int &argc, char **argv);

#ifdef QUORVANE_CLI_WITH_BROWSER
// Loads the address and waits for the top document; false when it failed or took over a minute.
bool loadPageHeadless(TWebbrowser &browser, const QUrl &url);
#endif
