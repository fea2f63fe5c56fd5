// The GUI test programs' check for Qt warnings: which messages fail a test, that one really does,
// and that a test can accept a warning it provokes on purpose.
#include "QtWarningCheck.h"

#include <QLoggingCategory>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

// The two names differ in the part after "qt.": the tests below expect a warning in the first
// category to fail a test and one in the second to pass. Both go through Qt's logging macros, so
// they take the same route as a warning from Qt itself.
Q_LOGGING_CATEGORY(widgetsCategory, "qt.widgets.check")
Q_LOGGING_CATEGORY(engineCategory, "qt.webengine.check")

TEST(QtWarningCheck, TellsQtFaultsFromEngineLinesAndPlatformNotices)
{
    // The rows are handed straight to isFault and nothing is logged, so a row that counts as a
    // fault does not fail this test by itself.
    const struct
    {
        QtMsgType type;
        const char *category;
        const char *text;
        bool fault;
    } cases[] = {
        {QtWarningMsg, "default", "QAbstractItemView::closeEditor called with an editor", true},
        {QtCriticalMsg, "default", "anything", true},
        {QtWarningMsg, nullptr, "no category at all", true},
        {QtWarningMsg, "qt.qpa.xcb", "a platform warning", true},
        {QtWarningMsg, "qt.core.qobject.connect", "QObject::connect: No such signal", true},
        {QtDebugMsg, "default", "a debug line", false},
        {QtInfoMsg, "qt.widgets", "an info line", false},
        {QtWarningMsg, "qt.webengine.compositor", "an engine line", false},
        {QtWarningMsg, "js", "Uncaught ReferenceError", false},
        {QtWarningMsg, "quorvane.browser", "the program's own category", false},
        {QtWarningMsg, "default", "This plugin does not support propagateSizeHints()", false},
        {QtWarningMsg, "default", "No suitable graphics backend found\n", false},
        {QtWarningMsg, "default", "This plugin does not support raise()", false},
        {QtWarningMsg, "default", "This plugin does not support grabbing the keyboard", false},
        // Only the exact notice is let through.
        {QtWarningMsg, "default", "This plugin does not support propagateSizeHints() at all", true},
        {QtWarningMsg, "default", "This plugin does not support", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(qtwarnings::isFault(c.type, c.category, QString::fromLatin1(c.text)), c.fault)
            << (c.category ? c.category : "(none)") << ": " << c.text;
}

TEST(QtWarningCheck, AWarningFailsTheRunningTest)
{
    // EXPECT_NONFATAL_FAILURE wants exactly one failure containing the given text, so a warning
    // reported twice would fail here too.
    EXPECT_NONFATAL_FAILURE(qWarning("a warning from the default category"),
                            "a warning from the default category");
    // The expected text includes the category in brackets, so the report has to name it.
    EXPECT_NONFATAL_FAILURE(qCWarning(widgetsCategory) << "a widgets warning",
                            "[qt.widgets.check]: a widgets warning");
    // The engine's own categories pass.
    qCWarning(engineCategory) << "an engine warning";
}

TEST(QtWarningCheck, AnExpectedWarningIsTakenOnceAndAMissingOneFails)
{
    {
        // The inner block matters: a missing message is reported when the object goes out of
        // scope, so the warning must come before the closing brace.
        qtwarnings::ExpectedMessage expected(QtWarningMsg, QStringLiteral("provoked on purpose"));
        qWarning("provoked on purpose");
    }
    // One expectation meets two equal warnings: the first uses it up and the second is the single
    // failure wanted here.
    EXPECT_NONFATAL_FAILURE(
        {
            qtwarnings::ExpectedMessage expected(QtWarningMsg, QStringLiteral("provoked once"));
            qWarning("provoked once");
            qWarning("provoked once");
        },
        "provoked once");
    // No warning is logged at all; the failure arises as the block closes.
    EXPECT_NONFATAL_FAILURE(
        { qtwarnings::ExpectedMessage expected(QtWarningMsg, QStringLiteral("never comes")); },
        "expected Qt message never came: never comes");
}

} // namespace
