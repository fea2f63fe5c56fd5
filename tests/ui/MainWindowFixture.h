#pragma once
// Runs the real main window offscreen inside a temporary program folder that holds the shipped
// welcome page, and waits for its pages.
#include "DirectorySubmitter.h"
#include "ProgramStrings.h"
#include "TestFiles.h"

#include "TWebbrowser.h"

#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include <memory>

inline constexpr int PageTimeoutMs = 20000;

// Waits until the browser finished loading (and, when given, shows that address).
inline bool waitForComplete(TWebbrowser *browser, const QString &location = {})
{
    return QTest::qWaitFor(
        [&] {
            return browser->ReadyState() == READYSTATE_COMPLETE &&
                   (location.isEmpty() || browser->LocationURL() == location);
        },
        PageTimeoutMs);
}

class MainWindowTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        window.reset();
        setProgramFolderForTests(QString());
        clearProgramStrings();
    }

    void startWindow()
    {
        setProgramFolderForTests(folder.path());
        window = std::make_unique<TDirectorySubmitter>();
        window->resize(1100, 760);
        window->show();
    }

    // Starts the window and waits until the welcome page finished loading in the first tab.
    void startWithWelcomePage()
    {
        startWindow();
        QSignalSpy completed(window->WebBrowser1, &TWebbrowser::DocumentComplete);
        ASSERT_TRUE(completed.wait(PageTimeoutMs) || completed.count() > 0);
        QTest::qWait(50); // let queued handlers of the completed load run
    }

    static QString fixtureUrl(const QString &name)
    {
        return QUrl::fromLocalFile(testfiles::fixturePath(QStringLiteral("mainwindow/") + name))
            .toString();
    }

    testfiles::TempProgramFolder folder;
    std::unique_ptr<TDirectorySubmitter> window;
};
