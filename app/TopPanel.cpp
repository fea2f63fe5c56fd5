#include "TopPanel.h"

#include "BrowserTab.h"
#include "BrowserTabs.h"
#include "MainActions.h"
#include "ProgramState.h"
#include "StandardErrorBox.h"
#include "TabBrowserAccess.h"
#include "WBFuncs.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {
constexpr int TopPanelHeight = 38;
}

TopPanel::TopPanel(ProgramState &state, MainActions &actions, BrowserTabs &tabs, QWidget *parent)
    : QObject(parent), m_state(state), m_tabs(tabs)
{
    m_panel = new QWidget(parent);
    m_panel->setObjectName(QStringLiteral("Panel1"));
    m_panel->setFixedHeight(TopPanelHeight);
    auto *row = new QHBoxLayout(m_panel);
    row->setContentsMargins(4, 2, 4, 2);
    row->addWidget(new QLabel(QStringLiteral("URL:"), m_panel));
    m_edURL = new QLineEdit(m_panel);
    m_edURL->setObjectName(QStringLiteral("edURL"));
    row->addWidget(m_edURL, 1);
    m_btnGo = new QPushButton(QStringLiteral("GO"), m_panel);
    m_btnGo->setObjectName(QStringLiteral("btnGo"));
    m_btnGo->setToolTip(QStringLiteral("Navigate to a Webpage"));
    row->addWidget(m_btnGo);
    m_internal = new QPushButton(QStringLiteral("INTERNAL"), m_panel);
    m_internal->setObjectName(QStringLiteral("SpeedButton3"));
    m_internal->setToolTip(QStringLiteral("For INTERNAL USE ONLY !!!"));
    row->addWidget(m_internal);
    m_list = new QListWidget(m_panel);
    m_list->setObjectName(QStringLiteral("ListBox1"));
    m_list->hide();

    m_buttonRow = new QWidget(m_panel);
    m_buttonRow->setObjectName(QStringLiteral("ProjectSelected"));
    auto *buttons = new QHBoxLayout(m_buttonRow);
    buttons->setContentsMargins(0, 0, 0, 0);
    for (const char *name : {"SpeedButton2", "SpeedButton1", "SpeedButton4", "SpeedButton5"})
        actions.addSmallButton(m_buttonRow, QString::fromLatin1(name));
    // The flag and statistics buttons follow: the outcome bar adds them.
    row->addWidget(m_buttonRow);

    connect(m_btnGo, &QPushButton::clicked, this, guarded([this] { btnGoClick(); }));
    connect(m_internal, &QPushButton::clicked, this, &TopPanel::toolsWindowRequested);
    hookEvents(m_edURL, this, [this](QEvent *event) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                btnGoClick();
                return true; // the edit never sees the key
            }
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            edURLDblClick();
            return true;
        }
        return false;
    });
    connect(&tabs, &BrowserTabs::currentTabChanged, this,
            guarded([this](BrowserTab *tab) { showTab(tab); }));
}

QString TopPanel::shownAddress() const
{
    return m_edURL->text();
}

void TopPanel::showTab(BrowserTab *tab)
{
    TWebbrowser *browser = tab ? tab->browser() : nullptr;
    if (!browser)
        return;
    // The tab-change routine runs again after each navigation of the active tab: the address
    // follows the active tab only.
    m_edURL->setText(browserLocationURL(browser));
}

void TopPanel::btnGoClick()
{
    if (m_edURL->text().isEmpty())
        return;
    m_state.commands().run(m_btnGo->text(), [this] {
        m_tabs.clearEventLog();
        NavigateAndWait(m_tabs.ActiveBrowser(), m_edURL->text());
        FocusDocument(m_tabs.ActiveBrowser());
    });
}

void TopPanel::edURLDblClick()
{
    m_edURL->selectAll();
}

void TopPanel::showForRun(bool shown)
{
    m_shownForRun = shown;
    reset();
}

void TopPanel::reset()
{
    m_panel->setVisible(m_shownForRun);
    m_panel->setEnabled(m_shownForRun);
}

void TopPanel::showExportedLines(const QStringList &lines)
{
    m_list->clear();
    m_list->addItems(lines);
}
