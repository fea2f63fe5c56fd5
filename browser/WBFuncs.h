#pragma once
// The basic helpers that drive a browser: all take the browser first and accept null.
#include "IntfDocHostUIHandler.h"

#include <QString>
#include <QUrl>
#include <QVariant>

class TWebbrowser;

// Standard command ids and execution options used with ExecDocumentCommand.
inline constexpr int OLECMDID_PRINT = 6;
inline constexpr int OLECMDID_PRINTPREVIEW = 7;
inline constexpr int OLECMDID_PAGESETUP = 8;
inline constexpr int OLECMDID_CUT = 11;
inline constexpr int OLECMDID_COPY = 12;
inline constexpr int OLECMDID_PASTE = 13;
inline constexpr int OLECMDID_SELECTALL = 17;
inline constexpr int OLECMDID_ZOOM = 19;
inline constexpr int OLECMDEXECOPT_DODEFAULT = 0;
inline constexpr int OLECMDEXECOPT_PROMPTUSER = 1;
inline constexpr int OLECMDEXECOPT_DONTPROMPTUSER = 2;

// True when browser is not null and has a document.
bool HasHtmlDocument(TWebbrowser *browser);
// The longest wait for a page in a tab. Past it the page goes on loading in its tab, and the
// command that waited goes on without it.
inline constexpr int PageLoadWaitMs = 60000;
// Waits, processing events, until the page is complete, the program is closing, the browser is
// destroyed or timeoutMs passed. Sleeps on the event queue rather than spinning. The user keeps
// the window meanwhile (Stop, closing the tab, quitting); commands that must not run inside the
// wait are kept out by their callers.
void WaitUntilComplete(TWebbrowser *browser, int timeoutMs = PageLoadWaitMs);
// Loads url and waits, processing events, until its load finished or timeoutMs passed; true when
// it loaded. For browsers the user does not see (hidden frames, the command line, benchmarks).
bool LoadPageAndWait(TWebbrowser &browser, const QUrl &url, int timeoutMs);
// Loads address in place of the current history entry and waits for it.
void NavigateAndWait(TWebbrowser *browser, const QString &address);
void FocusDocument(TWebbrowser *browser);
// These four do nothing without a document and swallow every failure.
void BrowserGoBack(TWebbrowser *browser);
void BrowserGoForward(TWebbrowser *browser);
void BrowserStop(TWebbrowser *browser);
// A complete reload (bypassing the cache) while Ctrl is held, else a normal one.
void BrowserRefresh(TWebbrowser *browser);
// Runs a command through the document's command target; failures are swallowed.
void ExecDocumentCommand(TWebbrowser *browser, bool inBrowserGroup, int commandId, int option,
                         const QVariant &in, QVariant *out);
void RunBrowserCommand(TWebbrowser *browser, int commandId);
// The document's queryCommandEnabled(command); false without a document.
bool IsEditCommandEnabled(TWebbrowser *browser, const QString &command);
// The document readers of the "Doc Info" pages belong to the same set of helpers.
#include "DocInfoReaders.h"
