#include "UNulContainer.h"

#include "QuorvaneError.h"
#include "TWebbrowser.h"

namespace {
// Programming errors of the container read like the classic assertion message, naming the unit.
[[noreturn]] void assertionFailure(int line)
{
    throw QuorvaneError(
        QStringLiteral("Assertion failure (UContainer\\UNulContainer, line %1)").arg(line));
}
} // namespace

TNulWBContainer::TNulWBContainer(TWebbrowser *browser)
{
    bind(browser);
}

TNulWBContainer::~TNulWBContainer()
{
    // Leave no browser holding a pointer to a freed site.
    for (const QPointer<TWebbrowser> &browser : m_hostedBrowsers) {
        if (browser && browser->clientSite() == ClientSite())
            browser->SetClientSite(nullptr);
    }
}

void TNulWBContainer::Rebind(TWebbrowser *browser)
{
    bind(browser);
}

void TNulWBContainer::bind(TWebbrowser *browser)
{
    if (!browser)
        assertionFailure(__LINE__);
    m_boundBrowser = browser;
    AttachClientSite(ClientSite());
    if (!m_hostedBrowsers.contains(browser))
        m_hostedBrowsers.append(browser);
}

void TNulWBContainer::AttachClientSite(IOleClientSite *site)
{
    if (site && site != ClientSite())
        assertionFailure(__LINE__);
    if (!m_boundBrowser)
        return; // the bound browser is gone: nothing to attach to or detach from
    void *oleObject = nullptr;
    if (m_boundBrowser->QueryInterface(IID_IOleObject, &oleObject) != ole::S_OK || !oleObject)
        throw QuorvaneError(
            QStringLiteral("Browser's Default interface does not support IOleObject"));
    static_cast<IOleObject *>(oleObject)->SetClientSite(site);
}

HRESULT TNulWBContainer::QueryInterface(const QString &iid, void **object)
{
    if (!object)
        return ole::E_NOINTERFACE;
    if (iid.compare(IID_IUnknown, Qt::CaseInsensitive) == 0 ||
        iid.compare(IID_IOleClientSite, Qt::CaseInsensitive) == 0) {
        *object = static_cast<IOleClientSite *>(this);
        return ole::S_OK;
    }
    if (iid.compare(IID_IDocHostUIHandler, Qt::CaseInsensitive) == 0) {
        *object = static_cast<IDocHostUIHandler *>(this);
        return ole::S_OK;
    }
    *object = nullptr;
    return ole::E_NOINTERFACE;
}

HRESULT TNulWBContainer::SaveObject()
{
    return ole::S_OK;
}

HRESULT TNulWBContainer::GetMoniker(std::uint32_t, std::uint32_t, IUnknown **moniker)
{
    if (moniker)
        *moniker = nullptr;
    return ole::E_NOTIMPL;
}

HRESULT TNulWBContainer::GetContainer(IUnknown **container)
{
    if (container)
        *container = nullptr;
    return ole::E_NOINTERFACE;
}

HRESULT TNulWBContainer::ShowObject()
{
    return ole::S_OK;
}

HRESULT TNulWBContainer::OnShowWindow(bool)
{
    return ole::S_OK;
}

HRESULT TNulWBContainer::RequestNewObjectLayout()
{
    return ole::E_NOTIMPL;
}

HRESULT TNulWBContainer::ShowContextMenu(std::uint32_t, const QPoint &, IUnknown *, IUnknown *)
{
    return ole::S_FALSE;
}

HRESULT TNulWBContainer::GetHostInfo(DOCHOSTUIINFO *)
{
    return ole::S_OK;
}

HRESULT TNulWBContainer::ShowUI(std::uint32_t, IUnknown *, IUnknown *, IUnknown *, IUnknown *)
{
    return ole::S_OK;
}

HRESULT TNulWBContainer::HideUI()
{
    return ole::S_OK;
}

HRESULT TNulWBContainer::UpdateUI()
{
    return ole::S_OK;
}

HRESULT TNulWBContainer::EnableModeless(bool)
{
    return ole::S_OK;
}

HRESULT TNulWBContainer::OnDocWindowActivate(bool)
{
    return ole::S_OK;
}

HRESULT TNulWBContainer::OnFrameWindowActivate(bool)
{
    return ole::S_OK;
}

HRESULT TNulWBContainer::ResizeBorder(const QRect &, IUnknown *, bool)
{
    return ole::S_FALSE;
}

HRESULT TNulWBContainer::TranslateAccelerator(const QEvent *, const QString &, std::uint32_t)
{
    return ole::S_FALSE;
}

HRESULT TNulWBContainer::GetOptionKeyPath(QString *, std::uint32_t)
{
    return ole::E_FAIL;
}

HRESULT TNulWBContainer::GetDropTarget(IUnknown *, IUnknown **target)
{
    if (target)
        *target = nullptr;
    return ole::E_FAIL;
}

HRESULT TNulWBContainer::GetExternal(IUnknown **object)
{
    if (object)
        *object = nullptr;
    return ole::E_FAIL;
}

HRESULT TNulWBContainer::TranslateUrl(std::uint32_t, const QString &, QString *)
{
    return ole::E_FAIL;
}

HRESULT TNulWBContainer::FilterDataObject(IUnknown *, IUnknown **objectOut)
{
    if (objectOut)
        *objectOut = nullptr;
    return ole::S_FALSE;
}
