// The main tool bar's navigation buttons and the address edit, acting on the active tab.
#include "DirectorySubmitter.h"
#include "QuorvaneError.h"

#include "BrowserTabs.h"
#include "InternalToolsWindow.h"
#include "ProgramState.h"
#include "RecordTable.h"
#include "StandardErrorBox.h"
#include "TWebbrowser.h"
#include "TabBrowserAccess.h"
#include "WBFuncs.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace {
// Directs the navigation buttons and the address edit to the browser of the active tab, looked up
// anew at each use. Two commands first read the tab's caption: a directory tab carries the
// directory's address there, a free tab this fixed word, which is nothing to navigate to. The
// comparison is exact, so the word has to match the caption free tabs are given. A typed address
// goes through the program's command runner instead of straight to the browser.
const QString FreeTabCaption = QStringLiteral("Browser");
} // namespace

void TDirectorySubmitter::connectNavigationButtons()
{
    connect(ToolbtnBack, &QToolButton::clicked, this, guarded([this] { ToolbtnBackClick(); }));
    connect(ToolBtnForward, &QToolButton::clicked, this,
            guarded([this] { ToolBtnForwardClick(); }));
    connect(ToolBtnStop, &QToolButton::clicked, this, guarded([this] { ToolBtnStopClick(); }));
    connect(ToolBtnRefresh, &QToolButton::clicked, this,
            guarded([this] { ToolBtnRefreshClick(); }));
    connect(ToolBtnHome, &QToolButton::clicked, this, guarded([this] { ToolBtnHomeClick(); }));
    connect(DirSubmitBtn, &QToolButton::clicked, this, guarded([this] { DirectorySubmitPage(); }));
    connect(ToolButton14, &QToolButton::clicked, this, guarded([this] { CloseTab1Click(); }));
    connect(SpeedButton3, &QPushButton::clicked, this, guarded([this] {
                if (specialForm)
                    specialForm->show(); // a tool window: the main window stays usable
            }));
    connectAddressEdit();
}

void TDirectorySubmitter::connectAddressEdit()
{
    connect(btnGo, &QPushButton::clicked, this, guarded([this] { btnGoClick(); }));
    // Returning true swallows the event and false leaves it to the edit, so ordinary typing passes
    // through. Return and the keypad's Enter have different key codes, hence the double test.
    hookEvents(edURL, this, [this](QEvent *event) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                btnGoClick();
                return true; // the edit never sees the key
            }
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            // Swallowed afterwards, as the edit's own double-click selects a single word and would
            // replace the full selection.
            edURLDblClick();
            return true;
        }
        return false;
    });
}

void TDirectorySubmitter::ToolbtnBackClick()
{
    BrowserGoBack(ActiveBrowser());
}

void TDirectorySubmitter::ToolBtnForwardClick()
{
    BrowserGoForward(ActiveBrowser());
}

void TDirectorySubmitter::ToolBtnStopClick()
{
    BrowserStop(ActiveBrowser());
}

void TDirectorySubmitter::ToolBtnRefreshClick()
{
    BrowserRefresh(ActiveBrowser());
    // A refresh starts a new load, so there is something to stop from here on.
    ToolBtnStop->setEnabled(true);
}

void TDirectorySubmitter::ToolBtnHomeClick()
{
    // A directory tab's caption is the directory's own address.
    const QString caption = m_tabs->activeTabCaption();
    if (caption != FreeTabCaption)
        navigateBrowser(ActiveBrowser(), caption);
}

void TDirectorySubmitter::DirectorySubmitPage()
{
    const QString caption = m_tabs->activeTabCaption();
    if (caption == FreeTabCaption || !ClientDataSet1)
        return;
    try {
        // Takes the link from the record the table stands on; the caption is not looked up, so the
        // tab's directory must already be the current record.
        navigateBrowser(ActiveBrowser(),
                        ClientDataSet1->fieldByName(QStringLiteral("SubmitLink")).asString());
    } catch (const QuorvaneError &) {
        // No directory record to go by: the button does nothing.
    }
}

void TDirectorySubmitter::btnGoClick()
{
    if (edURL->text().isEmpty())
        return;
    m_state.commands().run(btnGo->text(), [this] {
        // The log is cleared before navigating so that earlier events do not mix with the new
        // ones. Focus comes last, so it goes to the new document and not to the one being left.
        clearEventLog();
        NavigateAndWait(ActiveBrowser(), edURL->text());
        FocusDocument(ActiveBrowser());
    });
}

void TDirectorySubmitter::edURLDblClick()
{
    edURL->selectAll();
}
