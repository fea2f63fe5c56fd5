#include "BrowserTab.h"

#include "QueueRules.h"
#include "TWebbrowser.h"
#include "TabBrowserAccess.h"

#include <QTabWidget>

BrowserTab::BrowserTab(QTabWidget *strip) : QWidget(strip), m_strip(strip) {}

TWebbrowser *BrowserTab::createBrowser(TWBContainer *container)
{
    return createTabBrowser(this, container);
}

TWebbrowser *BrowserTab::browser() const
{
    return browserOfPage(const_cast<BrowserTab *>(this));
}

void BrowserTab::destroyBrowser()
{
    if (TWebbrowser *tabBrowser = browser())
        ::destroyBrowser(tabBrowser);
}

QString BrowserTab::caption() const
{
    return m_strip->tabText(m_strip->indexOf(const_cast<BrowserTab *>(this)));
}

bool BrowserTab::isFreeTab() const
{
    return caption() == QueueRules::freeTabCaption;
}

QString BrowserTab::title() const
{
    TWebbrowser *tabBrowser = browser();
    return tabBrowser ? tabBrowser->PageTitle : QString();
}
