#pragma once
// The do-nothing browser host: answers the client-site and host UI handler questions of the
// browser it is bound to with fixed answers. Not reference counted; its owner decides its life.
#include "IntfDocHostUIHandler.h"

#include <QList>
#include <QPointer>

class TWebbrowser;

class TNulWBContainer : public IOleClientSite, public IDocHostUIHandler
{
public:
    // Binds to browser (which must not be null) and becomes its client site.
    explicit TNulWBContainer(TWebbrowser *browser);
    virtual ~TNulWBContainer();
    TNulWBContainer(const TNulWBContainer &) = delete;
    TNulWBContainer &operator=(const TNulWBContainer &) = delete;

    // Binds this same object to another browser, which gets it as its client site. Browsers
    // bound earlier keep it too.
    virtual void Rebind(TWebbrowser *browser);

    TWebbrowser *BoundBrowser() const { return m_boundBrowser; }
    IOleClientSite *ClientSite() { return this; }

    // Sets site (null or this object's own client site) on the bound browser's IOleObject.
    void AttachClientSite(IOleClientSite *site);

    // IUnknown
    HRESULT QueryInterface(const QString &iid, void **object) override;
    int AddRef() override { return -1; }
    int Release() override { return -1; }

    // IOleClientSite
    HRESULT SaveObject() override;
    HRESULT GetMoniker(std::uint32_t assign, std::uint32_t which, IUnknown **moniker) override;
    HRESULT GetContainer(IUnknown **container) override;
    HRESULT ShowObject() override;
    HRESULT OnShowWindow(bool show) override;
    HRESULT RequestNewObjectLayout() override;

    // IDocHostUIHandler
    HRESULT ShowContextMenu(std::uint32_t id, const QPoint &screenPoint, IUnknown *commandTarget,
                            IUnknown *object) override;
    HRESULT GetHostInfo(DOCHOSTUIINFO *info) override;
    HRESULT ShowUI(std::uint32_t id, IUnknown *activeObject, IUnknown *commandTarget,
                   IUnknown *frame, IUnknown *documentWindow) override;
    HRESULT HideUI() override;
    HRESULT UpdateUI() override;
    HRESULT EnableModeless(bool enable) override;
    HRESULT OnDocWindowActivate(bool activate) override;
    HRESULT OnFrameWindowActivate(bool activate) override;
    HRESULT ResizeBorder(const QRect &border, IUnknown *window, bool isFrame) override;
    HRESULT TranslateAccelerator(const QEvent *message, const QString &commandGroup,
                                 std::uint32_t commandId) override;
    HRESULT GetOptionKeyPath(QString *key, std::uint32_t reserved) override;
    HRESULT GetDropTarget(IUnknown *controlTarget, IUnknown **target) override;
    HRESULT GetExternal(IUnknown **object) override;
    HRESULT TranslateUrl(std::uint32_t translate, const QString &urlIn, QString *urlOut) override;
    HRESULT FilterDataObject(IUnknown *object, IUnknown **objectOut) override;

private:
    void bind(TWebbrowser *browser);

    QPointer<TWebbrowser> m_boundBrowser;
    // Every browser this object was handed to, so that destroying it detaches them all.
    QList<QPointer<TWebbrowser>> m_hostedBrowsers;
};
