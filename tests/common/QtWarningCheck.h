#pragma once
// Makes the GUI test programs fail on warnings from Qt Core, Gui and Widgets: a warning, critical
// or fatal message in the default category or a "qt.*" category (the browser engine's own
// "qt.webengine*" lines and page console lines aside) fails the running test; one outside any
// test fails the test program at exit. Messages still reach standard error as before.
#include <QString>
#include <QtGlobal>

namespace qtwarnings {

// Installs the handler; call once, after the application object exists.
void install();

// The exit code of the test program: `testsResult`, or 1 after printing the warnings that came
// outside any test (while starting up, between tests, or while the application shut down).
int finish(int testsResult);

// Whether a message of that category and text fails a test (pure, for the handler's own test).
bool isFault(QtMsgType type, const char *category, const QString &text);

// Accepts one message of exactly this type and text in the scope of the object (for a test that
// provokes a warning on purpose); the test fails when the message never came.
class ExpectedMessage
{
public:
    ExpectedMessage(QtMsgType type, const QString &text);
    ~ExpectedMessage();
    ExpectedMessage(const ExpectedMessage &) = delete;
    ExpectedMessage &operator=(const ExpectedMessage &) = delete;

private:
    int m_id;
};

} // namespace qtwarnings
