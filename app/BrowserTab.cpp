/*
 * Ties a page of the tab strip to its browser, which is looked up through the page on each call
 * and not stored, and to a directory key that also sets the caption.
 */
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
    // The :: is needed because the member of the same name hides the free function.
    if (TWebbrowser *tabBrowser = browser())
        ::destroyBrowser(tabBrowser);
}

void BrowserTab::setDirectoryKey(const QString &key)
{
    // The free tab's caption names no directory.
    m_directoryKey = key == QueueRules::freeTabCaption ? QString() : key;
    // A tab not yet in the strip has index -1: it takes the key but no caption.
    const int index = m_strip->indexOf(this);
    if (index >= 0)
        m_strip->setTabText(index, key.isEmpty() ? freeTabCaption() : key);
}

QString BrowserTab::caption() const
{
    return m_strip->tabText(m_strip->indexOf(const_cast<BrowserTab *>(this)));
}

QString BrowserTab::title() const
{
    TWebbrowser *tabBrowser = browser();
    return tabBrowser ? tabBrowser->PageTitle : QString();
}

QString BrowserTab::freeTabCaption()
{
    return QueueRules::freeTabCaption;
}
