// The main window's size and its splitter's position outlive the run: closing saves them in the
// program folder, and the next window starts where this one was left; a folder without them
// keeps the starting sizes.
#include "MainWindowFixture.h"

#include <QFile>
#include <QSplitter>

TEST_F(MainWindowTest, SizeAndSplitterAreKeptFromOneRunToTheNext)
{
    createWindow();
    EXPECT_FALSE(window->restorePlacement()) << "nothing saved yet";
    window->resize(1000, 700);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->splitter()->setSizes({700, 300});
    QTest::qWait(0);
    const QList<int> sizes = window->splitter()->sizes();
    const QSize size = window->size();
    window->close();
    window.reset();
    state.reset();
    ASSERT_TRUE(QFile::exists(folder.path() + QStringLiteral("/window.ini")));

    createWindow();
    ASSERT_TRUE(window->restorePlacement());
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_EQ(window->size(), size);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->splitter()->sizes() == sizes; }))
        << window->splitter()->sizes().value(0) << " " << window->splitter()->sizes().value(1);
}
