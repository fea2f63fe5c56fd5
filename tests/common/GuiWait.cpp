#include "GuiWait.h"

#include "TWebbrowser.h"
#include "TestFiles.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWebEnginePage>
#include <memory>

namespace guitest {

bool waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

bool loadAndWait(TWebbrowser *browser, const QUrl &url, int timeoutMs)
{
    bool complete = false;
    auto connection = QObject::connect(browser, &TWebbrowser::DocumentComplete, browser,
                                       [&complete](const QString &) { complete = true; });
    browser->Navigate(url.toString());
    const bool ok = waitUntil([&] { return complete; }, timeoutMs);
    QObject::disconnect(connection);
    return ok;
}

QVariant runPageScript(QWebEnginePage *page, const QString &script, int timeoutMs)
{
    auto result = std::make_shared<std::pair<bool, QVariant>>(false, QVariant());
    page->runJavaScript(script, [result](const QVariant &value) {
        result->first = true;
        result->second = value;
    });
    if (!waitUntil([&] { return result->first; }, timeoutMs))
        return QVariant();
    return result->second;
}

QUrl fixturePage(const QString &name)
{
    return QUrl::fromLocalFile(testfiles::fixturePath(QStringLiteral("pages/") + name));
}

} // namespace guitest
