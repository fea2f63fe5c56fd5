#include "ToolsWindowLink.h"

#include "BrowserCommands.h"
#include "BrowserTabs.h"
#include "DocInfoPages.h"
#include "InternalToolsWindow.h"
#include "StandardErrorBox.h"
#include "TWebbrowser.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QToolButton>

ToolsWindowLink::ToolsWindowLink(BrowserTabs &tabs, QObject *parent) : QObject(parent), m_tabs(tabs)
{
    connect(&tabs, &BrowserTabs::eventLogged, this, &ToolsWindowLink::appendToLog);
    connect(&tabs, &BrowserTabs::eventLogCleared, this, &ToolsWindowLink::clearLog);
    connect(&tabs, &BrowserTabs::pageLoaded, this,
            guarded([this](TWebbrowser *browser) { applyBodySwitches(browser); }));
}

TspecialForm *ToolsWindowLink::toolsWindow() const
{
    return m_tools;
}

void ToolsWindowLink::attach(TspecialForm *tools)
{
    if (m_tools == tools)
        return; // already connected
    m_tools = tools;
    if (!tools)
        return;
    connectDocInfoPages();
    connect(tools->btnSearchAndHighlight, &QToolButton::clicked, this,
            guarded([this] { btnSearchAndHighlightClick(); }));
    connect(tools->edSearchAndHighlight, &QLineEdit::returnPressed, this,
            guarded([this] { btnSearchAndHighlightClick(); }));
    connect(tools->chk3DBorderStyle, &QCheckBox::clicked, this,
            guarded([this] { chk3DBorderStyleClick(); }));
    connect(tools->chkNoScrollBars, &QCheckBox::clicked, this,
            guarded([this] { chkNoScrollBarsClick(); }));
    emit attached(tools);
}

void ToolsWindowLink::showToolsWindow()
{
    if (m_tools)
        m_tools->show(); // a tool window: the main window stays usable
}

void ToolsWindowLink::appendToLog(const QString &text)
{
    // The log is written only while someone can read it.
    if (!m_tools || !m_tools->isVisible())
        return;
    m_tools->lvEventLog->addItem(text);
    m_tools->lvEventLog->setCurrentRow(m_tools->lvEventLog->count() - 1);
}

void ToolsWindowLink::clearLog()
{
    if (m_tools)
        m_tools->lvEventLog->clear();
}

void ToolsWindowLink::PageControlInfosChange()
{
    if (m_tools && m_tools->DocInfo)
        m_tools->DocInfo->fillShowingPage(m_tabs.lastBrowser());
}

void ToolsWindowLink::connectDocInfoPages()
{
    if (!m_tools->DocInfo)
        return;
    QTabWidget *outer = m_tools->PageControl1;
    DocInfoPages *docInfo = m_tools->DocInfo;
    connect(docInfo->PageControlInfos, &QTabWidget::currentChanged, this,
            guarded([this](int) { PageControlInfosChange(); }));
    connect(outer, &QTabWidget::currentChanged, this, guarded([this, outer, docInfo](int index) {
                if (outer->widget(index) == docInfo)
                    PageControlInfosChange();
            }));
}

void ToolsWindowLink::btnSearchAndHighlightClick()
{
    if (m_tools)
        SearchAndHighlight(m_tabs.ActiveBrowser(), m_tools->edSearchAndHighlight->text());
}

void ToolsWindowLink::chk3DBorderStyleClick()
{
    if (m_tools)
        SetBodyBorder(m_tabs.ActiveBrowser(), m_tools->chk3DBorderStyle->isChecked() ? 0 : 1);
}

void ToolsWindowLink::chkNoScrollBarsClick()
{
    if (m_tools)
        SetBodyScrollBars(m_tabs.ActiveBrowser(), m_tools->chkNoScrollBars->isChecked());
}

void ToolsWindowLink::applyBodySwitches(TWebbrowser *browser)
{
    if (m_tools)
        ApplyBodySwitches(browser, m_tools->chk3DBorderStyle->isChecked() ? 0 : 1,
                          m_tools->chkNoScrollBars->isChecked());
}
