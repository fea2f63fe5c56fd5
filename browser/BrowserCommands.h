#pragma once
// The user's commands on the page of a browser: clipboard, find, print, text size, encoding,
// scrolling, search and highlight, the body's border and scroll bars. All accept a null
// browser and do nothing without a document unless said otherwise.
#include <QString>

class TWebbrowser;

// Commands of the browser's own group.
inline constexpr int HTMLID_FIND = 1;
inline constexpr int HTMLID_OPTIONS = 3;

// The charset name of the encoding menu's "Automatic": the page's own encoding.
inline const QString AutomaticCharset = QStringLiteral("_autodetect_all");

void CopySelection(TWebbrowser *browser);
void CutSelection(TWebbrowser *browser);
void PasteClipboard(TWebbrowser *browser);
void SelectAllContent(TWebbrowser *browser);
// Shows the find bar over the page.
void ShowFindDialog(TWebbrowser *browser);

// The print dialog, then printing; "Canceled by User" or "Error While Printing" in a message
// box. Nothing at all while the page's print command is disabled (no finished document).
void PrintDocument(TWebbrowser *browser);
// The PDF file the print dialog offers when no printer is installed: the name the user gave, or
// else the page's title made a file name in the folder.
QString PdfFileNameFor(const QString &current, const QString &title, const QString &folder);
// The print preview dialog; failures are swallowed.
void ShowPrintPreview(TWebbrowser *browser);
// The page setup dialog for the printer all pages share; failures are swallowed.
void ShowPageSetup(TWebbrowser *browser);

// Failures are swallowed.
void ScrollToTop(TWebbrowser *browser);
void ScrollToBottom(TWebbrowser *browser);

// Text size levels 0 (smallest) to 4 (largest); 0 without a document.
int GetTextSize(TWebbrowser *browser);
void SetTextSize(TWebbrowser *browser, int level);

// Shows the page again in the encoding named by charset (AutomaticCharset: the page's own).
// True when the encoding could be set; an empty or unknown name is refused. Failures of the
// reload are swallowed.
bool SetDocumentCharset(TWebbrowser *browser, const QString &charset);

// Wraps every occurrence of text in the page (case-insensitive) in the highlight markup and
// scrolls to the last one. Nothing while the browser is busy, without a document or for empty
// text. Throws QuorvaneError "Interface not supported" on a frameset page.
void SearchAndHighlight(TWebbrowser *browser, const QString &text);

// Mode 0 takes the body's border away (borderStyle "none"), mode 1 gives it back.
void SetBodyBorder(TWebbrowser *browser, int mode);
// Hides the body's scroll bars (overflow "hidden") or gives them back.
void SetBodyScrollBars(TWebbrowser *browser, bool hidden);
// Both at once without waiting for the page: for the moment a download completes, when the
// page may not answer yet (a window it opened is still being set up).
void ApplyBodySwitches(TWebbrowser *browser, int borderMode, bool scrollBarsHidden);
