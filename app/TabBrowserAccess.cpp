#include "TabBrowserAccess.h"

#include "StandardErrorBox.h"
#include "TWebbrowser.h"
#include "UContainer.h"
#include "WBFuncs.h"

#include <QEvent>
#include <QVBoxLayout>

#include <memory>

namespace {
QWidget *firstChildWidget(QWidget *page)
{
    for (QObject *child : page->children()) {
        if (child->isWidgetType())
            return static_cast<QWidget *>(child);
    }
    return nullptr;
}
} // namespace

TWebbrowser *createTabBrowser(QWidget *page, TWBContainer *container)
{
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    std::unique_ptr<TWebbrowser> created(new TWebbrowser);
    // The host's options apply from the browser's first document on.
    if (container)
        container->Rebind(created.get());
    TWebbrowser *browser = created.release();
    layout->addWidget(browser);
    // Pages report no script errors in boxes of their own.
    browser->setSilent(true);
    browser->setVisible(true);
    return browser;
}

TWebbrowser *browserOfPage(QWidget *page)
{
    if (!page)
        return nullptr;
    return qobject_cast<TWebbrowser *>(firstChildWidget(page));
}

void destroyBrowser(TWebbrowser *browser)
{
    delete browser;
}

TWBContainer *createBrowserContainer(TWebbrowser *browser)
{
    return new TWBContainer(browser);
}

void rebindBrowserContainer(TWBContainer *container, TWebbrowser *browser)
{
    container->Rebind(browser);
}

void navigateBrowser(TWebbrowser *browser, const QString &address)
{
    if (browser)
        browser->Navigate(address);
}

QString browserLocationURL(TWebbrowser *browser)
{
    return browser ? browser->LocationURL() : QString();
}

bool browserHasDocument(TWebbrowser *browser)
{
    return browser && browser->Document() != nullptr;
}

namespace {
class EventHook : public QObject
{
public:
    EventHook(QObject *context, std::function<bool(QEvent *)> handler)
        : QObject(context), m_handler(std::move(handler))
    {}

protected:
    // A failure of the handler is told like any handler's and lets the event pass on.
    bool eventFilter(QObject *, QEvent *event) override
    {
        bool taken = false;
        runGuarded([&] { taken = m_handler(event); });
        return taken;
    }

private:
    std::function<bool(QEvent *)> m_handler;
};
} // namespace

void hookEvents(QObject *watched, QObject *context, std::function<bool(QEvent *)> handler)
{
    watched->installEventFilter(new EventHook(context, std::move(handler)));
}
