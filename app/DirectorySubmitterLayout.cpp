// The window's controls: top panel, main tool bar, browser tabs, side page, status bar.
#include "BrowserTabs.h"
#include "DirectorySubmitter.h"
#include "ProgramState.h"
#include "SiteInfoPanel.h"
#include "StandardErrorBox.h"
#include "TStatusBar.h"
#include "TWebbrowser.h"
#include "ToolBarButtons.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int TopPanelHeight = 38;
constexpr int SidePanelWidth = 167;
} // namespace

void TDirectorySubmitter::createTopPanel()
{
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(TopPanelHeight);
    auto *row = new QHBoxLayout(Panel1);
    row->setContentsMargins(4, 2, 4, 2);
    row->addWidget(new QLabel(QStringLiteral("URL:"), Panel1));
    edURL = new QLineEdit(Panel1);
    edURL->setObjectName(QStringLiteral("edURL"));
    row->addWidget(edURL, 1);
    btnGo = new QPushButton(QStringLiteral("GO"), Panel1);
    btnGo->setToolTip(QStringLiteral("Navigate to a Webpage"));
    row->addWidget(btnGo);
    SpeedButton3 = new QPushButton(QStringLiteral("INTERNAL"), Panel1);
    SpeedButton3->setToolTip(QStringLiteral("For INTERNAL USE ONLY !!!"));
    row->addWidget(SpeedButton3);
    ListBox1 = new QListWidget(Panel1);
    ListBox1->hide();

    ProjectSelected = new QWidget(Panel1);
    ProjectSelected->setObjectName(QStringLiteral("ProjectSelected"));
    auto *buttons = new QHBoxLayout(ProjectSelected);
    buttons->setContentsMargins(0, 0, 0, 0);
    SpeedButton2 = addSmallButton(ProjectSelected, QString(), QStringLiteral("Go Top"));
    SpeedButton2->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    SpeedButton1 = addSmallButton(ProjectSelected, QString(), QStringLiteral("Go Bottom"));
    SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    SpeedButton4 =
        addSmallButton(ProjectSelected, QStringLiteral("db"), QStringLiteral("Load dBase"));
    SpeedButton5 =
        addSmallButton(ProjectSelected, QStringLiteral("t-Fill"), QStringLiteral("Test Fill"));
    // The flag and statistics buttons follow: the outcome bar adds them.
    row->addWidget(ProjectSelected);
}

void TDirectorySubmitter::createMainToolBar()
{
    Panel12 = new QWidget(this);
    Panel12->setObjectName(QStringLiteral("Panel12"));
    auto *row = new QHBoxLayout(Panel12);
    row->setContentsMargins(0, 0, 0, 0);
    ToolBar1 = new QToolBar(QStringLiteral("ToolBar1"), Panel12);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    ToolBar1->setIconSize(QSize(16, 16));
    row->addWidget(ToolBar1);
    row->addStretch(1);

    auto add = [this](const QString &caption, const QString &hint, QStyle::StandardPixmap icon,
                      bool enabled) {
        return addMainToolBarButton(ToolBar1, caption, hint, icon, enabled);
    };
    ToolbtnBack =
        add(QStringLiteral("Back"), QStringLiteral("Go Back"), QStyle::SP_ArrowBack, false);
    ToolBtnForward = add(QStringLiteral("Forward"), QStringLiteral("Go Forward"),
                         QStyle::SP_ArrowForward, false);
    ToolBtnStop =
        add(QStringLiteral(" Stop"), QStringLiteral("Cancel"), QStyle::SP_BrowserStop, false);
    ToolBar1->addSeparator();
    ToolBtnRefresh = add(QStringLiteral("Reload"), QStringLiteral("Reload Page"),
                         QStyle::SP_BrowserReload, true);
    ToolBtnHome = add(QStringLiteral("Dir Home"), QStringLiteral("Directory Home Page"),
                      QStyle::SP_DirHomeIcon, true);
    DirSubmitBtn = add(QStringLiteral("Submit Page"), QStringLiteral("Directory Submit Page"),
                       QStyle::SP_FileDialogDetailedView, false);
    ToolBar1->addSeparator();
    ToolButton14 = add(QStringLiteral("Close Tab"), QStringLiteral("Close active browser"),
                       QStyle::SP_DialogCloseButton, true);
    ToolBar1->addSeparator();
    // "Bad Site", "Listed" and "Submitted" follow: the outcome bar adds them.
}

void TDirectorySubmitter::createBrowserArea()
{
    Panel8 = new QWidget(this);
    Panel8->setObjectName(QStringLiteral("Panel8"));
    auto *column = new QVBoxLayout(Panel8);
    column->setContentsMargins(0, 0, 0, 0);
    m_tabs = new BrowserTabs(m_shared, Panel8, this, [this](TWebbrowser *browser, bool firstTab) {
        return browserEventHandlers(browser, firstTab);
    });
    PageControl = m_tabs->PageControl;
    PCPopup = m_tabs->PCPopup;
    CloseTab1 = m_tabs->CloseTab1;
    column->addWidget(PageControl);
    // The first tab and its browser are made by FormCreate.
    connect(m_tabs, &BrowserTabs::historyUnknown, this, guarded([this] {
                ToolbtnBack->setEnabled(false);
                ToolBtnForward->setEnabled(false);
            }));
    connect(m_tabs, &BrowserTabs::activeTabShown, this,
            guarded([this](TWebbrowser *browser, const QString &caption, const QString &title,
                           bool freeTab) { showActiveTab(browser, caption, title, freeTab); }));
}

void TDirectorySubmitter::createSidePanel()
{
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setMinimumWidth(SidePanelWidth);
    TabSheet10 = new QWidget(PageControl1);
    TabSheet10->setObjectName(QStringLiteral("TabSheet10"));
    PageControl1->addTab(TabSheet10, QStringLiteral("Submitter"));
    auto *column = new QVBoxLayout(TabSheet10);
    column->setContentsMargins(2, 2, 2, 2);

    createQueuePanel();
    column->addWidget(ToolBar3);
    column->addWidget(GroupBox4, 1);

    ToolBar2 = new QToolBar(TabSheet10);
    ToolBar2->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    AutoFill = new QToolButton(ToolBar2);
    AutoFill->setText(QStringLiteral("Auto Fill"));
    AutoFill->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    AutoFill->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    PopupMenu3 = new QMenu(AutoFill);
    createAutoFillMenu();
    AutoFill->setMenu(PopupMenu3);
    AutoFill->setPopupMode(QToolButton::MenuButtonPopup);
    ToolBar2->addWidget(AutoFill);
    ReloadValues = new QToolButton(ToolBar2);
    ReloadValues->setText(QStringLiteral("Reload"));
    // Text only, so that both buttons fit the narrow side panel.
    ReloadValues->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ToolBar2->addWidget(ReloadValues);
    column->addWidget(ToolBar2);

    m_siteInfo = new SiteInfoPanel(m_state, TabSheet10);
    m_siteInfo->stretchWithSidePanel(PageControl1, SidePanelWidth);
    GroupBox5 = m_siteInfo->groupBox();
    const QList<QLineEdit *> fields = m_siteInfo->fields();
    QLineEdit **names[] = {&Edit3, &Edit4, &Edit5, &Edit6, &Edit10, &Edit1, &Edit7, &Edit8, &Edit9};
    for (qsizetype i = 0; i < fields.size(); ++i)
        *names[i] = fields[i];
    column->addWidget(GroupBox5);
    connectSiteInfo(); // the top panel's Test Fill button exists by now
}

void TDirectorySubmitter::createStatusBar()
{
    StatusBar1 = new TStatusBar(5, this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setOwnerDrawn(3, true);
    StatusBar1->setDrawPanelHandler([this](QPainter &painter, int panel, const QRect &rect) {
        StatusBar1DrawPanel(painter, panel, rect);
    });
    ProgressBar1 = new QProgressBar(StatusBar1);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->hide();
    // A command refused while another waits for its page says so where fill results show.
    connect(&m_state.commands(), &CommandGate::refused, StatusBar1,
            [this](const QString &message) { StatusBar1->setPanelText(1, message); });
}

void TDirectorySubmitter::layOutWindow()
{
    auto *central = new QWidget(this);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(Panel1);
    column->addWidget(Panel12);

    Splitter1 = new QSplitter(Qt::Horizontal, central);
    Splitter1->addWidget(Panel8);
    Splitter1->addWidget(PageControl1);
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setStretchFactor(1, 0);
    Splitter1->setSizes({600, SidePanelWidth});
    column->addWidget(Splitter1, 1);
    column->addWidget(StatusBar1);
    setCentralWidget(central);
}
