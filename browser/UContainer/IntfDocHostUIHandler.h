#pragma once
// Our own declaration of the host interfaces a browser control asks its client site through:
// the object root (IUnknown), the client site (IOleClientSite), the host UI handler
// (IDocHostUIHandler, fifteen methods in the platform's order) and the control's IOleObject.
// Result codes and interface ids keep their platform values so the answers read the same.
#include <QPoint>
#include <QRect>
#include <QString>
#include <QVariant>
#include <cstddef>
#include <cstdint>

class QEvent;

using HRESULT = std::int32_t;

namespace ole {
inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOTIMPL = HRESULT(0x80004001u);
inline constexpr HRESULT E_NOINTERFACE = HRESULT(0x80004002u);
inline constexpr HRESULT E_FAIL = HRESULT(0x80004005u);
} // namespace ole

// Interface and command-group ids, in registry notation.
inline const QString IID_IUnknown = QStringLiteral("{00000000-0000-0000-C000-000000000046}");
inline const QString IID_IOleClientSite = QStringLiteral("{00000118-0000-0000-C000-000000000046}");
inline const QString IID_IOleObject = QStringLiteral("{00000112-0000-0000-C000-000000000046}");
inline const QString IID_IDocHostUIHandler =
    QStringLiteral("{BD3F23C0-D43E-11CF-893B-00AA00BDCE1A}");
inline const QString IID_IOleCommandTarget =
    QStringLiteral("{B722BCCB-4E68-101B-A2BC-00AA00404770}");
inline const QString CGID_WebBrowser = QStringLiteral("{ED016940-BD5B-11CF-BA4E-00C04FD70816}");

// DOCHOSTUIINFO flags the host may set.
inline constexpr std::uint32_t DOCHOSTUIFLAG_DIALOG = 0x1;
inline constexpr std::uint32_t DOCHOSTUIFLAG_NO3DBORDER = 0x4;
inline constexpr std::uint32_t DOCHOSTUIFLAG_SCROLL_NO = 0x8;
inline constexpr std::uint32_t DOCHOSTUIFLAG_THEME = 0x40000;
inline constexpr std::uint32_t DOCHOSTUIFLAG_NOTHEME = 0x80000;

// The record GetHostInfo fills. pchHostCss is a zero-terminated UTF-16 string taken from the
// task allocator; whoever receives the record frees it with TaskMemFree.
struct DOCHOSTUIINFO
{
    std::uint32_t cbSize = 0;
    std::uint32_t dwFlags = 0;
    std::uint32_t dwDoubleClick = 0;
    char16_t *pchHostCss = nullptr;
    char16_t *pchHostNS = nullptr;
};

// The task allocator: plain heap memory, replaceable so that an exhausted allocator can be
// simulated. Passing nullptr restores the default.
using TaskAllocFunction = void *(*)(std::size_t bytes);
void *TaskMemAlloc(std::size_t bytes);
void TaskMemFree(void *block);
void SetTaskAllocator(TaskAllocFunction allocator);

class IUnknown
{
public:
    virtual HRESULT QueryInterface(const QString &iid, void **object) = 0;
    virtual int AddRef() = 0;
    virtual int Release() = 0;

protected:
    ~IUnknown() = default;
};

class IOleClientSite : public IUnknown
{
public:
    virtual HRESULT SaveObject() = 0;
    virtual HRESULT GetMoniker(std::uint32_t assign, std::uint32_t which, IUnknown **moniker) = 0;
    virtual HRESULT GetContainer(IUnknown **container) = 0;
    virtual HRESULT ShowObject() = 0;
    virtual HRESULT OnShowWindow(bool show) = 0;
    virtual HRESULT RequestNewObjectLayout() = 0;

protected:
    ~IOleClientSite() = default;
};

class IOleObject : public IUnknown
{
public:
    virtual HRESULT SetClientSite(IOleClientSite *site) = 0;
    virtual HRESULT GetClientSite(IOleClientSite **site) = 0;

protected:
    ~IOleObject() = default;
};

class IDocHostUIHandler : public IUnknown
{
public:
    virtual HRESULT ShowContextMenu(std::uint32_t id, const QPoint &screenPoint,
                                    IUnknown *commandTarget, IUnknown *object) = 0;
    virtual HRESULT GetHostInfo(DOCHOSTUIINFO *info) = 0;
    virtual HRESULT ShowUI(std::uint32_t id, IUnknown *activeObject, IUnknown *commandTarget,
                           IUnknown *frame, IUnknown *documentWindow) = 0;
    virtual HRESULT HideUI() = 0;
    virtual HRESULT UpdateUI() = 0;
    virtual HRESULT EnableModeless(bool enable) = 0;
    virtual HRESULT OnDocWindowActivate(bool activate) = 0;
    virtual HRESULT OnFrameWindowActivate(bool activate) = 0;
    virtual HRESULT ResizeBorder(const QRect &border, IUnknown *window, bool isFrame) = 0;
    virtual HRESULT TranslateAccelerator(const QEvent *message, const QString &commandGroup,
                                         std::uint32_t commandId) = 0;
    virtual HRESULT GetOptionKeyPath(QString *key, std::uint32_t reserved) = 0;
    virtual HRESULT GetDropTarget(IUnknown *controlTarget, IUnknown **target) = 0;
    virtual HRESULT GetExternal(IUnknown **object) = 0;
    virtual HRESULT TranslateUrl(std::uint32_t translate, const QString &urlIn,
                                 QString *urlOut) = 0;
    virtual HRESULT FilterDataObject(IUnknown *object, IUnknown **objectOut) = 0;

protected:
    ~IDocHostUIHandler() = default;
};
