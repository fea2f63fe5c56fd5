#pragma once
// Synchronous helpers for browser tests: each waits on the event loop with a time-out and
// reports failure instead of hanging.
#include <QJsonValue>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <functional>

class QWebEnginePage;
class TWebbrowser;

namespace guitest {

inline constexpr int DefaultTimeoutMs = 15000;

// Processes events until condition() holds; false on time-out.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs = DefaultTimeoutMs);

// Navigates and waits for DocumentComplete; false on time-out.
bool loadAndWait(TWebbrowser *browser, const QUrl &url, int timeoutMs = DefaultTimeoutMs);

// Runs script in the page's own (main) world and returns its result; an invalid QVariant on
// time-out. Used by tests to act like the page itself would.
QVariant runPageScript(QWebEnginePage *page, const QString &script,
                       int timeoutMs = DefaultTimeoutMs);

// The file URL of a page under tests/fixtures/pages.
QUrl fixturePage(const QString &name);

} // namespace guitest
