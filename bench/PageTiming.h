#pragma once
// What the page benchmarks share: loading a page and waiting for it, one empty script round
// trip (the baseline they measure against), and the median of timed runs.
#include "SafeScript.h"
#include "TWebbrowser.h"
#include "WBFuncs.h"

#include <QEventLoop>
#include <QUrl>
#include <QWebEnginePage>
#include <algorithm>
#include <chrono>
#include <vector>

namespace pagetiming {

inline bool loadPage(TWebbrowser &browser, const QUrl &url)
{
    return LoadPageAndWait(browser, url, 30000);
}

inline void emptyRoundTrip(TWebbrowser &browser)
{
    QEventLoop loop;
    browser.page()->runJavaScript(QStringLiteral("null"), SafeScript::SafeJsWorld,
                                  [&](const QVariant &) { loop.quit(); });
    loop.exec();
}

inline double medianMs(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

template <typename F> double timeMs(F &&work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

} // namespace pagetiming
