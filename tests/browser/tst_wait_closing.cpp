// Closing the program while a page wait runs ends the wait. Own executable: once the
// application was told to quit, no later event loop of this process would run.
#include "GuiLoopbackServer.h"
#include "GuiWait.h"
#include "TWebbrowser.h"
#include "WBFuncs.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

using namespace guitest;

TEST(WaitUntilComplete, EndsWhenTheProgramIsClosing)
{
    LoopbackServer server;
    server.setHanging(QStringLiteral("/never"));
    TWebbrowser browser;
    bool waitEnded = false;
    bool watchdogFired = false;
    // The wait runs inside the application's own loop, as a handler would.
    QTimer::singleShot(0, qApp, [&] {
        browser.Navigate(server.url(QStringLiteral("/never")).toString());
        WaitUntilComplete(&browser);
        waitEnded = true;
    });
    QTimer::singleShot(500, qApp, [] { QApplication::quit(); });
    QTimer::singleShot(30000, qApp, [&] {
        watchdogFired = true;
        QApplication::exit(1);
    });
    QApplication::exec();
    EXPECT_FALSE(watchdogFired);
    EXPECT_TRUE(waitEnded);
    EXPECT_TRUE(browser.Busy()) << "the page never completed; the wait ended on the quit";
}
