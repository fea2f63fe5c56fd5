#pragma once
// The program's browser host: the do-nothing host plus five user-interface options that shape
// the context menu and the document's look (scroll bars, border, selection, host CSS).
#include "UNulContainer.h"

#include <QByteArray>

class TWBContainer : public TNulWBContainer
{
public:
    explicit TWBContainer(TWebbrowser *browser);

    // Binds to another browser and puts the options back to their defaults.
    void Rebind(TWebbrowser *browser) override;

    bool CustomMenuEnabled = false;
    bool ScrollBarsVisible = true;
    bool BorderVisible = true;
    bool TextSelectable = true;
    QByteArray HostStyleSheet;

    HRESULT ShowContextMenu(std::uint32_t id, const QPoint &screenPoint, IUnknown *commandTarget,
                            IUnknown *object) override;
    HRESULT GetHostInfo(DOCHOSTUIINFO *info) override;

private:
    void setDefaultOptions();
};
