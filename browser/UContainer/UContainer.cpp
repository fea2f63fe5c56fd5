#include "UContainer.h"

#include "QuorvaneError.h"
#include "TWebbrowser.h"

#include <QMenu>
#include <cstring>

TWBContainer::TWBContainer(TWebbrowser *browser) : TNulWBContainer(browser)
{
    setDefaultOptions();
}

void TWBContainer::Rebind(TWebbrowser *browser)
{
    TNulWBContainer::Rebind(browser);
    setDefaultOptions();
}

void TWBContainer::setDefaultOptions()
{
    CustomMenuEnabled = false;
    ScrollBarsVisible = true;
    BorderVisible = true;
    TextSelectable = true;
    HostStyleSheet.clear();
}

HRESULT TWBContainer::ShowContextMenu(std::uint32_t, const QPoint &screenPoint, IUnknown *,
                                      IUnknown *)
{
    if (!CustomMenuEnabled)
        return ole::S_FALSE;
    if (TWebbrowser *browser = BoundBrowser(); browser && browser->PopupMenu())
        browser->PopupMenu()->popup(screenPoint);
    return ole::S_OK;
}

HRESULT TWBContainer::GetHostInfo(DOCHOSTUIINFO *info)
{
    if (!info)
        return ole::E_FAIL;
    try {
        *info = DOCHOSTUIINFO{};
        info->cbSize = sizeof(DOCHOSTUIINFO);
        if (!ScrollBarsVisible)
            info->dwFlags |= DOCHOSTUIFLAG_SCROLL_NO;
        if (!BorderVisible)
            info->dwFlags |= DOCHOSTUIFLAG_NO3DBORDER;
        if (!TextSelectable)
            info->dwFlags |= DOCHOSTUIFLAG_DIALOG;
        // This platform has no visual-theme service, so neither theme flag is set.

        const QString css = QString::fromUtf8(HostStyleSheet);
        const std::size_t chars = std::size_t(css.size());
        auto *block = static_cast<char16_t *>(TaskMemAlloc((chars + 1) * sizeof(char16_t)));
        if (!block)
            throw QuorvaneError(QStringLiteral("Task allocator can't allocate CSS string"));
        std::memcpy(block, css.utf16(), chars * sizeof(char16_t));
        block[chars] = u'\0';
        info->pchHostCss = block;
        return ole::S_OK;
    } catch (const QuorvaneError &) {
        return ole::E_FAIL;
    }
}
