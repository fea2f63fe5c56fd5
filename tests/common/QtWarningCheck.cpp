#include "QtWarningCheck.h"

#include <QLatin1StringView>
#include <QMutex>
#include <QStringList>
#include <gtest/gtest.h>

#include <cstdio>
#include <map>

namespace qtwarnings {
namespace {

// Notices of the offscreen platform plugin about window-system features it lacks, and the
// browser engine's own note (in the default category) that the offscreen platform gives it no
// GPU; they say nothing about the program. Matched by exact text.
const QLatin1StringView platformNotices[] = {
    QLatin1StringView("This plugin does not support propagateSizeHints()"),
    QLatin1StringView("This plugin does not support raise()"),
    QLatin1StringView("This plugin does not support grabbing the keyboard"),
    QLatin1StringView("No suitable graphics backend found\n"),
};

// Qt's message handler is a plain function, so what it records lives here, for the test
// program only.
struct Record
{
    QMutex mutex;
    QtMessageHandler previous = nullptr;
    QStringList outsideTests;
    std::map<int, std::pair<QtMsgType, QString>> expected;
    std::map<int, bool> seen;
    int nextId = 0;
};

Record &record()
{
    static Record r;
    return r;
}

const char *typeName(QtMsgType type)
{
    switch (type) {
    case QtWarningMsg:
        return "warning";
    case QtCriticalMsg:
        return "critical";
    case QtFatalMsg:
        return "fatal";
    default:
        return "message";
    }
}

// Takes the message when a test expects it; true when it did.
bool takeExpected(Record &r, QtMsgType type, const QString &text)
{
    for (auto &[id, message] : r.expected) {
        if (!r.seen[id] && message.first == type && message.second == text) {
            r.seen[id] = true;
            return true;
        }
    }
    return false;
}

void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    Record &r = record();
    const char *category = context.category ? context.category : "default";
    {
        QMutexLocker lock(&r.mutex);
        if (isFault(type, category, text) && takeExpected(r, type, text))
            return;
    }
    if (r.previous)
        r.previous(type, context, text);
    if (!isFault(type, category, text))
        return;
    const QString line =
        QStringLiteral("Qt %1 [%2]: %3")
            .arg(QLatin1StringView(typeName(type)), QLatin1StringView(category), text);
    if (::testing::UnitTest::GetInstance()->current_test_info()) {
        ADD_FAILURE() << line.toStdString();
        return;
    }
    QMutexLocker lock(&r.mutex);
    r.outsideTests << line;
}

} // namespace

bool isFault(QtMsgType type, const char *category, const QString &text)
{
    if (type != QtWarningMsg && type != QtCriticalMsg && type != QtFatalMsg)
        return false;
    const QLatin1StringView name(category ? category : "default");
    const bool qtCategory = name == QLatin1StringView("default") ||
                            (name.startsWith(QLatin1StringView("qt.")) &&
                             !name.startsWith(QLatin1StringView("qt.webengine")));
    if (!qtCategory)
        return false;
    for (const QLatin1StringView notice : platformNotices) {
        if (text == notice)
            return false;
    }
    return true;
}

void install()
{
    record().previous = qInstallMessageHandler(handle);
}

int finish(int testsResult)
{
    Record &r = record();
    QMutexLocker lock(&r.mutex);
    if (r.outsideTests.isEmpty())
        return testsResult;
    std::fprintf(stderr, "Qt warnings outside the tests:\n");
    for (const QString &line : std::as_const(r.outsideTests))
        std::fprintf(stderr, "  %s\n", qPrintable(line));
    return 1;
}

ExpectedMessage::ExpectedMessage(QtMsgType type, const QString &text)
{
    Record &r = record();
    QMutexLocker lock(&r.mutex);
    m_id = r.nextId++;
    r.expected[m_id] = {type, text};
    r.seen[m_id] = false;
}

ExpectedMessage::~ExpectedMessage()
{
    Record &r = record();
    QMutexLocker lock(&r.mutex);
    const bool seen = r.seen[m_id];
    const QString text = r.expected[m_id].second;
    r.expected.erase(m_id);
    r.seen.erase(m_id);
    lock.unlock();
    EXPECT_TRUE(seen) << "expected Qt message never came: " << text.toStdString();
}

} // namespace qtwarnings
