/*
 * Carries out page commands by three routes: numbered commands through ExecDocumentCommand or
 * RunBrowserCommand, calls on the document object, and scripts run in the page. Functions that
 * touch the document themselves first check that there is one and otherwise return quietly with 0,
 * false or nothing. Scrolling and charset changes also absorb QuorvaneError, while the other
 * functions let it reach their caller. Nothing is stored here between calls.
 */
#include "BrowserCommands.h"

#include "HtmlDocument.h"
#include "QuorvaneError.h"
#include "SafeScript.h"
#include "ScriptArguments.h"
#include "TWebbrowser.h"
#include "WBFuncs.h"

#include <QJsonObject>
#include <QWebEnginePage>
#include <climits>
#include <optional>

namespace {
void runEditCommand(TWebbrowser *browser, int command)
{
    // The command's output is dropped, so callers cannot learn whether the edit took effect.
    QVariant out;
    ExecDocumentCommand(browser, false, command, OLECMDEXECOPT_DODEFAULT, QVariant(), &out);
}

template <typename Action> void swallowing(Action action)
{
    // Only QuorvaneError stops here; any other exception still reaches the caller.
    try {
        action();
    } catch (const QuorvaneError &) {
        // These commands never report failures.
    }
}

std::optional<THtmlElement> bodyOf(TWebbrowser *browser)
{
    if (!HasHtmlDocument(browser))
        return std::nullopt;
    return browser->Document()->body();
}
} // namespace

void CopySelection(TWebbrowser *browser)
{
    runEditCommand(browser, OLECMDID_COPY);
}

void CutSelection(TWebbrowser *browser)
{
    runEditCommand(browser, OLECMDID_CUT);
}

void PasteClipboard(TWebbrowser *browser)
{
    runEditCommand(browser, OLECMDID_PASTE);
}

void SelectAllContent(TWebbrowser *browser)
{
    runEditCommand(browser, OLECMDID_SELECTALL);
}

void ShowFindDialog(TWebbrowser *browser)
{
    RunBrowserCommand(browser, HTMLID_FIND);
}

void ScrollToTop(TWebbrowser *browser)
{
    if (HasHtmlDocument(browser))
        swallowing([browser] { browser->Document()->ScrollTo(0, 0); });
}

void ScrollToBottom(TWebbrowser *browser)
{
    // The page height need not be measured: INT_MAX lies past the end, and the browser stops at
    // the bottom.
    if (HasHtmlDocument(browser))
        swallowing([browser] { browser->Document()->ScrollTo(0, INT_MAX); });
}

int GetTextSize(TWebbrowser *browser)
{
    if (!HasHtmlDocument(browser))
        return 0;
    QVariant out;
    ExecDocumentCommand(browser, false, OLECMDID_ZOOM, OLECMDEXECOPT_DONTPROMPTUSER, QVariant(),
                        &out);
    // 0 is also the smallest level, so a missing answer looks the same as the smallest text.
    return out.isValid() ? out.toInt() : 0;
}

void SetTextSize(TWebbrowser *browser, int level)
{
    QVariant out;
    ExecDocumentCommand(browser, false, OLECMDID_ZOOM, OLECMDEXECOPT_DODEFAULT, level, &out);
}

bool SetDocumentCharset(TWebbrowser *browser, const QString &charset)
{
    if (!HasHtmlDocument(browser))
        return false;
    // Stays false if ShowInCharset throws, so a swallowed failure reads as a refusal.
    bool accepted = false;
    swallowing([&] { accepted = browser->ShowInCharset(charset); });
    return accepted;
}

void SearchAndHighlight(TWebbrowser *browser, const QString &text)
{
    if (!browser || browser->Busy() || !browser->Document() || text.isEmpty())
        return;
    SafeScript::callResident(browser, QStringLiteral("commands.searchAndHighlight"), text);
}

void SetBodyBorder(TWebbrowser *browser, int mode)
{
    const std::optional<THtmlElement> body = bodyOf(browser);
    if (!body)
        return;
    // An empty value removes the inline style, so the page's own style sheet decides again.
    browser->Document()->setStyle(*body, QStringLiteral("borderStyle"),
                                  mode == 0 ? QStringLiteral("none") : QString());
}

void SetBodyScrollBars(TWebbrowser *browser, bool hidden)
{
    const std::optional<THtmlElement> body = bodyOf(browser);
    if (!body)
        return;
    browser->Document()->setStyle(*body, QStringLiteral("overflow"),
                                  hidden ? QStringLiteral("hidden") : QString());
}

void ApplyBodySwitches(TWebbrowser *browser, int borderMode, bool scrollBarsHidden)
{
    if (!HasHtmlDocument(browser))
        return;
    // Mode 0 with visible scroll bars gives borderStyle "none" and an empty overflow.
    const QJsonObject style{
        {QStringLiteral("borderStyle"), borderMode == 0 ? QStringLiteral("none") : QString()},
        {QStringLiteral("overflow"), scrollBarsHidden ? QStringLiteral("hidden") : QString()}};
    // runJavaScript returns without waiting for the page. The typeof test makes the script do
    // nothing where __quorvane does not exist yet, instead of raising a script error.
    browser->page()->runJavaScript(
        QStringLiteral(
            "typeof __quorvane === 'object' && __quorvane.call('commands.setBodyStyle', ") +
            QString::fromLatin1(ScriptArguments::value(style)) + QLatin1Char(')'),
        SafeScript::SafeJsWorld);
}
