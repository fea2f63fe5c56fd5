// The main window's life: creation, first show, resizing, closing.
#include "DirectorySubmitter.h"

#include "BrowserTabs.h"
#include "MainActions.h"
#include "ProgramState.h"
#include "StandardErrorBox.h"
#include "StatusPanels.h"
#include "TabBrowserAccess.h"
#include "TopPanel.h"
#include "WindowPlacement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QScreen>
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

    createParts();
    layOutWindow();
    connectParts();
    wireWindowCommands();
    FormCreate();
}

TDirectorySubmitter::~TDirectorySubmitter()
{
    FormClose();
    m_tabs->deleteBrowserContainer(); // after every browser it hosted is gone
}

void TDirectorySubmitter::FormCreate()
{
    m_tabs->createFirstTab();
    setSidePageVisible(false);
    // One level only; a read-only program folder is not reported (the project windows will
    // then simply find no projects).
    if (!QDir(m_state.projectsFolder()).exists())
        QDir().mkdir(m_state.projectsFolder());
    m_topPanel->reset();
}

void TDirectorySubmitter::FormShow()
{
    navigateBrowser(
        m_tabs->firstBrowser(),
        QUrl::fromLocalFile(m_state.programFolder() + QStringLiteral("welcome.html")).toString());
    m_status->layOutPanels();
}

void TDirectorySubmitter::FormClose()
{
    // Every tab's browser goes before the window; nothing is saved here.
    m_tabs->destroyBrowsers();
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
    QTimer::singleShot(0, this, guarded([this] { m_status->layOutPanels(); }));
}

void TDirectorySubmitter::closeEvent(QCloseEvent *event)
{
    QMainWindow::closeEvent(event);
    if (!event->isAccepted())
        return;
    WindowPlacement::save(*this, *m_splitter, m_state.programFolder());
    FormClose();
}

bool TDirectorySubmitter::restorePlacement()
{
    return WindowPlacement::restore(*this, *m_splitter, m_state.programFolder());
}
