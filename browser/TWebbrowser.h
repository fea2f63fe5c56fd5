#pragma once
// One tab's browser: a widget owning a WebEngine view and page that offers the browser
// control's properties, methods and events (raised in the classic control's order), the
// per-tab fields the main window keeps, and the document model (Document()).
#include "IntfDocHostUIHandler.h"
#include "ReplacedHistoryEntries.h"

#include <QMenu>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>

class FindBar;
class HungRendererGuard;
class QFrame;
class QLabel;
class QTimer;
class QWebEngineView;
class QWebEnginePage;
class THtmlDocument;
class TWebPage;

// ReadyState values.
inline constexpr int READYSTATE_UNINITIALIZED = 0;
inline constexpr int READYSTATE_LOADING = 1;
inline constexpr int READYSTATE_INTERACTIVE = 3;
inline constexpr int READYSTATE_COMPLETE = 4;

// Navigate flags and Refresh2 levels.
inline constexpr int navNoHistory = 2;
inline constexpr int REFRESH_NORMAL = 0;
inline constexpr int REFRESH_COMPLETELY = 3;

// CommandStateChange command ids.
inline constexpr int CSC_NAVIGATEFORWARD = 1;
inline constexpr int CSC_NAVIGATEBACK = 2;

class TWebbrowser : public QWidget, public IOleObject
{
    Q_OBJECT
public:
    explicit TWebbrowser(QWidget *parent = nullptr);
    ~TWebbrowser() override;

    // Per-tab fields kept by the main window's handlers.
    bool CanGoForward = false;
    bool CanGoBack = false;
    QString PageTitle;

    // Control properties.
    THtmlDocument *Document() const; // null until the first navigation starts
    QString LocationURL() const;
    QString LocationName() const;
    bool Busy() const;
    int ReadyState() const;
    TWebbrowser *Application() { return this; }
    bool Silent() const { return m_silent; }
    void setSilent(bool silent);
    bool Visible() const { return isVisible(); }
    // True from the moment the page's renderer process ended until the next load starts.
    bool RendererFailed() const { return m_rendererFailed; }

    // Control methods. Navigate with navNoHistory replaces the current history entry. GoBack and
    // GoForward pass over replaced entries and throw when there is nowhere to go.
    void Navigate(const QString &address, int flags = 0);
    void GoBack();
    void GoForward();
    // One step back (-1) or forward (+1) through the history, passing over replaced entries;
    // false when there is nowhere to go. Every Back and Forward of the page comes here.
    bool stepThroughHistory(int direction);
    void Stop();
    void Refresh();
    void Refresh2(int level);
    // Shows the current page again, decoded as charset ("_autodetect_all": as the page says).
    // False for an empty or unknown charset, or a page whose bytes are not at hand.
    bool ShowInCharset(const QString &charset);

    // The document's command target: runs a command of the standard group (empty group) or
    // of CGID_WebBrowser. Answers S_OK, or E_NOTIMPL for a command it does not know.
    HRESULT ExecCommand(const QString &group, int commandId, int option, const QVariant &in,
                        QVariant *out);

    // Asked before each navigation starts (after BeforeNavigate2): false refuses it. Without a
    // filter every navigation goes on.
    using NavigationFilter = std::function<bool(const QString &url)>;
    void setNavigationFilter(NavigationFilter filter) { m_navigationFilter = std::move(filter); }
    // Asked when the page opens a new window (after NewWindow2): the browser that takes it, or
    // none to refuse it. Without a handler every new window is refused.
    using NewWindowHandler = std::function<TWebbrowser *()>;
    void setNewWindowHandler(NewWindowHandler handler) { m_newWindowHandler = std::move(handler); }

    // The popup menu shown when the host asks for its own context menu.
    QMenu *PopupMenu() const { return m_popupMenu; }
    void setPopupMenu(QMenu *menu) { m_popupMenu = menu; }

    QWebEngineView *view() const { return m_view; }
    // The find bar over the page, made when first asked for.
    FindBar *findBar();
    QWebEnginePage *page() const;

    // The client site set through IOleObject (null when none).
    IOleClientSite *clientSite() const { return m_clientSite; }

    // IUnknown / IOleObject
    HRESULT QueryInterface(const QString &iid, void **object) override;
    int AddRef() override { return -1; }
    int Release() override { return -1; }
    HRESULT SetClientSite(IOleClientSite *site) override;
    HRESULT GetClientSite(IOleClientSite **site) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

Q_SIGNALS:
    // A navigation is about to start; the navigation filter decides whether it does.
    void BeforeNavigate2(const QString &url);
    void DownloadBegin();
    void NavigateComplete2(const QString &url);
    void DownloadComplete();
    void DocumentComplete(const QString &url);
    void ProgressChange(int progress, int progressMax);
    void StatusTextChange(const QString &text);
    void TitleChange(const QString &text);
    void CommandStateChange(int command, bool enabled);
    // The page asked for a new window; the new-window handler answers where it goes.
    void NewWindow2();

private:
    friend class TWebPage;
    void wirePage();
    void onLoadStarted();
    void onLoadFinished(bool ok);
    void onUrlChanged(const QUrl &url);
    void reportHistoryState();
    void noteHistoryChange();
    void noteNavigationRequest(bool historyTraversal);
    bool canStepBack() const;
    bool canStepForward() const;
    void applyHostInfo();
    void showContextMenu(const QPoint &pos);
    bool askBeforeNavigate(const QUrl &url);
    QWebEnginePage *askNewWindow();
    static constexpr int MaxWindowsPerDocument = 20;
    void handleWindowCloseRequest();
    void onRenderProcessTerminated();
    void startNavigation();
    void loadWhenIdle(const QUrl &url);
    void startDeferredLoad();
    // Hands url to the engine and watches that the engine starts loading it.
    void loadPage(const QUrl &url);
    void abandonUnstartedLoad();

    QFrame *m_border = nullptr;        // the 3-D border around the document
    QLabel *m_failureNotice = nullptr; // shown over a page whose renderer process ended
    FindBar *m_findBar = nullptr;
    QWebEngineView *m_view = nullptr;
    TWebPage *m_page = nullptr;
    HungRendererGuard *m_hungRendererGuard = nullptr;
    std::unique_ptr<THtmlDocument> m_document;
    IOleClientSite *m_clientSite = nullptr;
    QPointer<QMenu> m_popupMenu;
    NavigationFilter m_navigationFilter;
    NewWindowHandler m_newWindowHandler;
    bool m_silent = false;
    bool m_navigationStarted = false;
    // New windows the current document has been given; a page that opens windows in a loop
    // would otherwise fill the program with tabs until memory runs out.
    int m_windowsOpenedByDocument = 0;
    bool m_navigationPending = false; // asked to load, engine not started yet
    bool m_loading = false;
    bool m_sawNavigateComplete = false;
    bool m_rendererFailed = false;
    bool m_lastCanGoBack = false;
    bool m_lastCanGoForward = false;
    QUrl m_committedUrl;  // the address of the document shown, as last reported
    QUrl m_charsetSource; // the page shown in a chosen encoding, while it is shown so
    // A load asked for while a document was still loading waits for that document to stop.
    QUrl m_deferredLoad;
    QTimer *m_deferredLoadTimer = nullptr;
    static constexpr int StopWaitMs = 1000;
    // A load the engine has not started by then never starts (an address it drops without a
    // word): the browser stops waiting for it.
    QTimer *m_loadStartTimer = nullptr;
    static constexpr int LoadStartWaitMs = 10000;
    ReplacedHistoryEntries m_replacedEntries;
    int m_entryToReplace = -1;        // replaced once the load started in its place adds its entry
    bool m_traversingHistory = false; // the next history change moves, it adds no entry
    int m_seenEntryIndex = -1;        // the history's current index and size, as last seen
    int m_seenEntryCount = 0;
};
