#include "TWebbrowser.h"

#include "HostStyle.h"
#include "HtmlDocument.h"
#include "HungRendererGuard.h"
#include "QuorvaneError.h"
#include "TWebPage.h"

#include <QChildEvent>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>
#include <utility>

namespace {
const QString PageFailedText =
    QStringLiteral("This page failed: the process showing it ended. Reload loads it again.");
} // namespace

TWebbrowser::TWebbrowser(QWidget *parent) : QWidget(parent)
{
    m_border = new QFrame(this);
    m_border->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_border);
    auto *inner = new QVBoxLayout(m_border);
    inner->setContentsMargins(0, 0, 0, 0);

    m_failureNotice = new QLabel(PageFailedText, m_border);
    m_failureNotice->setObjectName(QStringLiteral("failureNotice"));
    m_failureNotice->setAlignment(Qt::AlignCenter);
    m_failureNotice->setWordWrap(true);
    m_failureNotice->hide();
    inner->addWidget(m_failureNotice);
    m_view = new QWebEngineView(m_border);
    m_page = new TWebPage(this);
    m_view->setPage(m_page);
    m_hungRendererGuard = new HungRendererGuard(m_page, this);
    m_deferredLoadTimer = new QTimer(this);
    m_deferredLoadTimer->setSingleShot(true);
    m_deferredLoadTimer->setInterval(StopWaitMs);
    connect(m_deferredLoadTimer, &QTimer::timeout, this, [this] { startDeferredLoad(); });
    m_loadStartTimer = new QTimer(this);
    m_loadStartTimer->setSingleShot(true);
    m_loadStartTimer->setInterval(LoadStartWaitMs);
    connect(m_loadStartTimer, &QTimer::timeout, this, [this] { abandonUnstartedLoad(); });
    inner->addWidget(m_view);
    setFocusProxy(m_view);
    // Keys reach the page through the view's inner widget, created with the first page.
    m_view->installEventFilter(this);

    // The host decides about the context menu on every right click.
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_view, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { showContextMenu(pos); });
    wirePage();
}

TWebbrowser::~TWebbrowser()
{
    // The page must go before the view that shows it.
    m_view->setPage(nullptr);
    delete m_page;
    m_page = nullptr;
}

QWebEnginePage *TWebbrowser::page() const
{
    return m_page;
}

void TWebbrowser::wirePage()
{
    connect(m_page, &QWebEnginePage::loadStarted, this, [this] { onLoadStarted(); });
    connect(m_page, &QWebEnginePage::loadFinished, this, [this](bool ok) { onLoadFinished(ok); });
    connect(m_page, &QWebEnginePage::urlChanged, this, [this](const QUrl &u) { onUrlChanged(u); });
    connect(m_page, &QWebEnginePage::loadProgress, this,
            [this](int progress) { Q_EMIT ProgressChange(progress, 100); });
    connect(m_page, &QWebEnginePage::linkHovered, this,
            [this](const QString &url) { Q_EMIT StatusTextChange(url); });
    connect(m_page, &QWebEnginePage::titleChanged, this,
            [this](const QString &title) { Q_EMIT TitleChange(title); });
    connect(m_page, &QWebEnginePage::windowCloseRequested, this,
            [this] { handleWindowCloseRequest(); });
    connect(m_page, &QWebEnginePage::renderProcessTerminated, this,
            [this] { onRenderProcessTerminated(); });
}

THtmlDocument *TWebbrowser::Document() const
{
    return m_document.get();
}

QString TWebbrowser::LocationURL() const
{
    if (!m_navigationStarted)
        return QString();
    return m_page->url().toString();
}

QString TWebbrowser::LocationName() const
{
    return m_page->title();
}

bool TWebbrowser::Busy() const
{
    return m_navigationPending || m_loading;
}

int TWebbrowser::ReadyState() const
{
    // A browser that never navigated has nothing to wait for.
    if (!Busy())
        return READYSTATE_COMPLETE;
    return m_sawNavigateComplete ? READYSTATE_INTERACTIVE : READYSTATE_LOADING;
}

void TWebbrowser::setSilent(bool silent)
{
    m_silent = silent;
}

void TWebbrowser::startNavigation()
{
    if (!m_document)
        m_document = std::make_unique<THtmlDocument>(this);
    m_navigationStarted = true;
    m_navigationPending = true;
}

void TWebbrowser::Navigate(const QString &address, int flags)
{
    QString target = address.trimmed();
    if (auto *handler = [this]() -> IDocHostUIHandler * {
            void *object = nullptr;
            if (m_clientSite &&
                m_clientSite->QueryInterface(IID_IDocHostUIHandler, &object) == ole::S_OK)
                return static_cast<IDocHostUIHandler *>(object);
            return nullptr;
        }()) {
        QString translated;
        if (handler->TranslateUrl(0, target, &translated) == ole::S_OK && !translated.isEmpty())
            target = translated;
    }
    const QUrl url = QUrl::fromUserInput(target);
    if (!url.isValid() || url.isEmpty())
        return; // nothing the engine could load, so nothing to wait for
    // A script address loads no document: it would run text from the directory database in
    // whatever page the tab shows. It is not run, and there is nothing to wait for.
    if (url.scheme().compare(QLatin1String("javascript"), Qt::CaseInsensitive) == 0)
        return;
    // The engine asks no permission for its own about: pages; the host still gets the event.
    if (url.scheme() == QLatin1String("about") && !askBeforeNavigate(url))
        return;
    const bool hasEntry = m_navigationStarted && !m_page->history()->items().isEmpty();
    startNavigation();
    // The load always starts here, never by a script in the page: a page may not be allowed to
    // go where it is sent (the local welcome page to the web), or may never run a script again.
    m_entryToReplace =
        (flags & navNoHistory) && hasEntry ? m_page->history()->currentItemIndex() : -1;
    m_traversingHistory = false;
    loadWhenIdle(url);
    // Only a document shown can hold its renderer; the first load has nothing to get past.
    if (hasEntry)
        m_hungRendererGuard->watchLoad(url);
    else
        m_hungRendererGuard->stopWatching();
}

void TWebbrowser::loadWhenIdle(const QUrl &url)
{
    if (!m_loading) {
        m_deferredLoad.clear();
        loadPage(url);
        return;
    }
    // The engine reports one end for the document still loading and a load started meanwhile:
    // should that document end first, its end would pass for the new load's and the new load
    // would never report its own. So that document is stopped, and the load starts once its end
    // is in (or after a short wait, should none come).
    m_deferredLoad = url;
    m_deferredLoadTimer->start();
    m_page->triggerAction(QWebEnginePage::Stop);
}

void TWebbrowser::startDeferredLoad()
{
    m_deferredLoadTimer->stop();
    if (m_deferredLoad.isEmpty())
        return;
    const QUrl url = std::exchange(m_deferredLoad, QUrl());
    m_loading = false;
    loadPage(url);
}

void TWebbrowser::loadPage(const QUrl &url)
{
    m_loadStartTimer->start();
    m_page->load(url);
}

void TWebbrowser::abandonUnstartedLoad()
{
    if (m_loading || !m_navigationPending || !m_deferredLoad.isEmpty())
        return;
    m_navigationPending = false;
    Q_EMIT DownloadComplete();
}

void TWebbrowser::Stop()
{
    m_deferredLoad.clear();
    m_deferredLoadTimer->stop();
    m_loadStartTimer->stop();
    m_page->triggerAction(QWebEnginePage::Stop);
    m_hungRendererGuard->stopWatching();
    if (!m_loading)
        m_navigationPending = false;
}

void TWebbrowser::Refresh()
{
    Refresh2(REFRESH_NORMAL);
}

void TWebbrowser::Refresh2(int level)
{
    if (!m_navigationStarted)
        return;
    startNavigation();
    if (m_rendererFailed && m_committedUrl.isValid()) {
        // The engine has no live document to reload: load the failed page's address anew.
        loadPage(m_committedUrl);
        return;
    }
    m_page->triggerAction(level >= REFRESH_COMPLETELY ? QWebEnginePage::ReloadAndBypassCache
                                                      : QWebEnginePage::Reload);
}

HRESULT TWebbrowser::QueryInterface(const QString &iid, void **object)
{
    if (!object)
        return ole::E_NOINTERFACE;
    if (iid.compare(IID_IUnknown, Qt::CaseInsensitive) == 0 ||
        iid.compare(IID_IOleObject, Qt::CaseInsensitive) == 0) {
        *object = static_cast<IOleObject *>(this);
        return ole::S_OK;
    }
    *object = nullptr;
    return ole::E_NOINTERFACE;
}

HRESULT TWebbrowser::SetClientSite(IOleClientSite *site)
{
    m_clientSite = site;
    applyHostInfo();
    return ole::S_OK;
}

HRESULT TWebbrowser::GetClientSite(IOleClientSite **site)
{
    if (!site)
        return ole::E_FAIL;
    *site = m_clientSite;
    return ole::S_OK;
}

static IDocHostUIHandler *uiHandlerOf(IOleClientSite *site)
{
    void *object = nullptr;
    if (site && site->QueryInterface(IID_IDocHostUIHandler, &object) == ole::S_OK)
        return static_cast<IDocHostUIHandler *>(object);
    return nullptr;
}

void TWebbrowser::applyHostInfo()
{
    DOCHOSTUIINFO info;
    info.cbSize = sizeof(DOCHOSTUIINFO);
    IDocHostUIHandler *handler = uiHandlerOf(m_clientSite);
    const bool answered = handler && handler->GetHostInfo(&info) == ole::S_OK;
    const QString css = answered ? hostStyleSheetFor(info) : QString();
    if (info.pchHostCss)
        TaskMemFree(info.pchHostCss);
    if (info.pchHostNS)
        TaskMemFree(info.pchHostNS);
    if (!answered)
        info.dwFlags = 0;

    const bool border = !(info.dwFlags & DOCHOSTUIFLAG_NO3DBORDER);
    m_border->setFrameStyle(border ? (QFrame::StyledPanel | QFrame::Sunken) : QFrame::NoFrame);

    QWebEngineScriptCollection &scripts = m_page->scripts();
    for (const QWebEngineScript &old : scripts.find(HostStyleScriptName))
        scripts.remove(old);
    if (!css.isEmpty())
        scripts.insert(hostStyleScript(css));
}

bool TWebbrowser::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view && event->type() == QEvent::ChildAdded) {
        if (auto *child = qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child()))
            child->installEventFilter(this);
    } else if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        // The host may take a key before the page sees it.
        IDocHostUIHandler *handler = uiHandlerOf(m_clientSite);
        if (handler && handler->TranslateAccelerator(event, QString(), 0) == ole::S_OK) {
            event->accept();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TWebbrowser::showContextMenu(const QPoint &pos)
{
    const QPoint global = m_view->mapToGlobal(pos);
    if (IDocHostUIHandler *handler = uiHandlerOf(m_clientSite)) {
        if (handler->ShowContextMenu(0, global, nullptr, nullptr) == ole::S_OK)
            return; // the host showed its own menu, or none
    }
    if (QMenu *menu = m_view->createStandardContextMenu()) {
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(global);
    }
}

bool TWebbrowser::askBeforeNavigate(const QUrl &url)
{
    Q_EMIT BeforeNavigate2(url.toString());
    if (m_navigationFilter && !m_navigationFilter(url.toString())) {
        if (!m_loading)
            m_navigationPending = false;
        m_entryToReplace = -1;
        return false;
    }
    if (!m_document)
        m_document = std::make_unique<THtmlDocument>(this);
    m_navigationStarted = true;
    m_windowsOpenedByDocument = 0;
    // The host is asked for its user-interface options for each new document.
    applyHostInfo();
    return true;
}

QWebEnginePage *TWebbrowser::askNewWindow()
{
    if (m_windowsOpenedByDocument >= MaxWindowsPerDocument)
        return nullptr;
    Q_EMIT NewWindow2();
    TWebbrowser *target = m_newWindowHandler ? m_newWindowHandler() : nullptr;
    if (!target)
        return nullptr;
    ++m_windowsOpenedByDocument;
    // The target's state follows the engine's load events; a window opened without an
    // address never starts one, so nothing is marked pending here.
    return target->page();
}

void TWebbrowser::handleWindowCloseRequest()
{
    // A page may not close the tab: it stays, showing an empty page.
    Navigate(QStringLiteral("about:blank"));
}

void TWebbrowser::onRenderProcessTerminated()
{
    if (!m_deferredLoad.isEmpty() && !m_hungRendererGuard->endedRenderer()) {
        startDeferredLoad(); // the document waited for is gone; the load goes on in a new one
        return;
    }
    m_deferredLoad.clear();
    m_deferredLoadTimer->stop();
    m_hungRendererGuard->stopWatching();
    if (m_hungRendererGuard->endedRenderer()) {
        // Ended to get the program's load through: the load goes on in a new renderer.
        startNavigation();
        loadPage(m_hungRendererGuard->takeRestart());
        return;
    }
    // The page is gone but the tab stays: a notice above the empty view says so, waits on the
    // page end, and Reload (or any navigation) starts a new renderer.
    m_rendererFailed = true;
    m_failureNotice->show();
    const bool wasLoading = m_loading || m_navigationPending;
    m_loading = false;
    m_navigationPending = false;
    Q_EMIT StatusTextChange(PageFailedText);
    if (wasLoading)
        Q_EMIT DownloadComplete();
}

void TWebbrowser::onLoadStarted()
{
    if (m_rendererFailed) {
        m_rendererFailed = false;
        m_failureNotice->hide();
    }
    m_loadStartTimer->stop();
    m_navigationStarted = true;
    m_navigationPending = false;
    m_loading = true;
    m_sawNavigateComplete = false;
    Q_EMIT DownloadBegin();
}

void TWebbrowser::onUrlChanged(const QUrl &url)
{
    if (!m_navigationStarted || url.isEmpty())
        return;
    const QUrl previous = m_committedUrl;
    m_committedUrl = url;
    if (m_navigationPending && !m_loading) {
        // A jump within the same document loads nothing: it completes right here.
        const bool sameDocument =
            previous.isValid() && url != previous &&
            url.adjusted(QUrl::RemoveFragment) == previous.adjusted(QUrl::RemoveFragment);
        if (!sameDocument)
            return; // reported once the engine has started the load
        m_navigationPending = false;
        Q_EMIT NavigateComplete2(url.toString());
        reportHistoryState();
        Q_EMIT DocumentComplete(url.toString());
        return;
    }
    if (m_loading && m_sawNavigateComplete)
        return;
    m_sawNavigateComplete = true;
    Q_EMIT NavigateComplete2(url.toString());
    reportHistoryState();
}

void TWebbrowser::onLoadFinished(bool)
{
    if (!m_deferredLoad.isEmpty()) {
        startDeferredLoad(); // the stopped document's end completes nothing
        return;
    }
    m_hungRendererGuard->stopWatching();
    if (!m_loading)
        return;
    m_committedUrl = m_page->url();
    if (!m_sawNavigateComplete) {
        m_sawNavigateComplete = true;
        Q_EMIT NavigateComplete2(m_page->url().toString());
        reportHistoryState();
    } else {
        noteHistoryChange();
        if (canStepBack() != m_lastCanGoBack || canStepForward() != m_lastCanGoForward)
            reportHistoryState();
    }
    m_loading = false;
    m_navigationPending = false;
    Q_EMIT DownloadComplete();
    Q_EMIT DocumentComplete(m_page->url().toString());
}
