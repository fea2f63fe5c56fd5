// The main window's life: creation, first show, resizing, closing, and closing a project.
#include "DirectorySubmitter.h"
#include "WindowPlacement.h"

#include "BrowserTab.h"
#include "BrowserTabs.h"
#include "ProgramState.h"
#include "StandardErrorBox.h"
#include "TStatusBar.h"
#include "TWebbrowser.h"
#include "TabBrowserAccess.h"
#include "UContainer.h"
#include "dbaseEditor.h"
#include "frmProject.h"

#include <QApplication>

#include <QCloseEvent>
#include <QDir>
#include <QMessageBox>
#include <QProgressBar>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>

TDirectorySubmitter::TDirectorySubmitter(ProgramState &state, QWidget *parent)
    : QMainWindow(parent), m_state(state)
{
    setObjectName(QStringLiteral("DirectorySubmitter"));
    setWindowTitle(QStringLiteral("Quorvane"));
    QFont windowFont(QStringLiteral("Arial"));
    windowFont.setPointSize(8);
    setFont(windowFont);
    resize(763, 726);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    createTopPanel();
    createMainToolBar();
    createOutcomeBar();
    createBrowserArea();
    createSidePanel();
    createStatusBar();
    layOutWindow();
    createMainMenus();
    createBrowserCommands();
    connectNavigationButtons();
    connectQueueCommands();
    createSetupMode();
    FormCreate();
}

TDirectorySubmitter::~TDirectorySubmitter()
{
    FormClose();
    m_tabs->deleteBrowserContainer(); // after every browser it hosted is gone
    BrowserContainer = nullptr;
}

void TDirectorySubmitter::FormCreate()
{
    m_tabs->createFirstTab();
    TabSheet1 = m_tabs->TabSheet1;
    WebBrowser1 = m_tabs->WebBrowser1;
    BrowserContainer = m_tabs->BrowserContainer;

    setSidePageVisible(false);
    // One level only; a read-only program folder is not reported (the project windows will
    // then simply find no projects).
    if (!QDir(m_state.projectsFolder()).exists())
        QDir().mkdir(m_state.projectsFolder());
    resetTopPanel();
}

void TDirectorySubmitter::FormShow()
{
    navigateBrowser(
        WebBrowser1,
        QUrl::fromLocalFile(m_state.programFolder() + QStringLiteral("welcome.html")).toString());
    FormResize();
}

void TDirectorySubmitter::FormResize()
{
    // The progress bar takes panel 0's place as it was before the widths are set again.
    const QRect panel0 = StatusBar1->panelRect(0);
    ProgressBar1->setParent(StatusBar1);
    ProgressBar1->setGeometry(panel0.left(), panel0.top(), panel0.width() - 5, panel0.height());
    StatusBar1->setPanelWidth(1, StatusBar1->width() / 2 - 10);
    StatusBar1->setPanelWidth(0, 80);
    StatusBar1->setPanelWidth(2, 90);
    StatusBar1->setPanelWidth(3, 25);
    StatusBar1->setPanelWidth(4, 150);
    StatusBar1->update();
}

void TDirectorySubmitter::FormClose()
{
    // Every tab's browser goes before the window; nothing is saved here.
    if (!PageControl)
        return;
    m_tabs->destroyBrowsers();
    WebBrowser1 = nullptr;
}

void TDirectorySubmitter::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    FormShow();
}

void TDirectorySubmitter::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // The status bar has its new width only once the layout ran; lay the panels out then.
    QTimer::singleShot(0, this, guarded([this] { FormResize(); }));
}

void TDirectorySubmitter::closeEvent(QCloseEvent *event)
{
    QMainWindow::closeEvent(event);
    if (!event->isAccepted())
        return;
    WindowPlacement::save(*this, *Splitter1, m_state.programFolder());
    FormClose();
}

bool TDirectorySubmitter::restorePlacement()
{
    return WindowPlacement::restore(*this, *Splitter1, m_state.programFolder());
}

void TDirectorySubmitter::CloseProject()
{
    m_tabs->closeAllTabs();
    m_state.closeProject();
    m_tabs->resetFirstTab();
    setSidePageVisible(false);
    resetTopPanel();
}

void TDirectorySubmitter::ToolButton12Click()
{
    // The project settings window shows only while a project is open; otherwise nothing.
    if (!m_state.hasOpenProject() || !Project)
        return;
    Project->showModalSettings();
}

void TDirectorySubmitter::VerifyListings1Click()
{
    // Like the project settings: only while a project is open.
    if (!m_state.hasOpenProject() || !Project)
        return;
    Project->showModalVerification();
}

void TDirectorySubmitter::DatabaseManager1Click()
{
    if (m_state.hasOpenProject()) {
        QMessageBox::information(
            this, QApplication::applicationName(),
            QStringLiteral("You must close the currently opened project first!"));
        return;
    }
    // The manager loads its own copy of dBase.xml and shows even when that failed; the load
    // failure reaches the standard error box once the window has closed.
    if (DatabaseEditor)
        DatabaseEditor->showModalManager();
}

void TDirectorySubmitter::setSidePageVisible(bool visible)
{
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet10), visible);
    TabSheet10->setVisible(visible);
    PageControl1->setVisible(visible);
}

void TDirectorySubmitter::resetTopPanel()
{
    Panel1->setVisible(m_internalPanelShown);
    Panel1->setEnabled(m_internalPanelShown);
}

void TDirectorySubmitter::showInternalPanel(bool shown)
{
    m_internalPanelShown = shown;
    resetTopPanel();
}
