#include "SetupModeEventFilter.h"

#include "BrowserTab.h"
#include "BrowserTabs.h"
#include "SetupMode.h"

#include "StandardErrorBox.h"

#include "TWebbrowser.h"
#include "WBFuncs.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWebEngineView>

SetupModeEventFilter::SetupModeEventFilter(BrowserTabs &tabs, SetupMode &setupMode, QObject *parent)
    : QObject(parent), m_tabs(tabs), m_setupMode(setupMode)
{
    qApp->installEventFilter(this);
}

SetupModeEventFilter::~SetupModeEventFilter()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

bool SetupModeEventFilter::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::ContextMenu:
        return takeRightClick(watched, event);
    case QEvent::KeyPress:
        return takeNewTabKey(event);
    default:
        return false;
    }
}

bool SetupModeEventFilter::isInActivePage(QObject *watched) const
{
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget)
        return false;
    TWebbrowser *active = m_tabs.ActiveBrowser();
    if (!HasHtmlDocument(active))
        return false;
    // The page's own widgets: the web view and the render widget inside it (its focus proxy),
    // not the browser's find bar or notices.
    QWidget *view = active->view();
    return widget == view || view->isAncestorOf(widget);
}

bool SetupModeEventFilter::takeRightClick(QObject *watched, QEvent *event)
{
    QPoint globalPos;
    bool opensMenu = false;
    if (event->type() == QEvent::ContextMenu) {
        globalPos = static_cast<QContextMenuEvent *>(event)->globalPos();
    } else {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::RightButton)
            return false;
        globalPos = mouse->globalPosition().toPoint();
        opensMenu = event->type() != QEvent::MouseButtonRelease;
    }
    if (!m_setupMode.isOn() || !isInActivePage(watched))
        return false;
    if (opensMenu) {
        // After this event: the menu probes the page, which waits for its answer.
        QTimer::singleShot(0, this,
                           guarded([this, globalPos] { m_setupMode.openRoleMenu(globalPos); }));
    }
    event->accept();
    return true; // the page never sees the click, so its own menu never opens
}

bool SetupModeEventFilter::takeNewTabKey(QEvent *event)
{
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_N || !key->modifiers().testFlag(Qt::ControlModifier) ||
        key->isAutoRepeat())
        return false;
    // A tab opened behind a modal window would wait for its page where the user cannot see it.
    if (QApplication::activeModalWidget() || !HasHtmlDocument(m_tabs.ActiveBrowser()))
        return false;
    QTimer::singleShot(0, this, guarded([this] {
                           m_tabs.NewTabNoFocus(QStringLiteral("about:blank"),
                                                BrowserTab::freeTabCaption());
                       }));
    event->accept();
    return true;
}
