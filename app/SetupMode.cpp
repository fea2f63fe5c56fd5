/*
 * Turns picks from two popup menus into column writes in the active tab's directory. The timer and
 * the opening of the role menu both run probeAt, which copies the element under a screen point
 * into the tools window's fields; the picked name then travels through that window's title to
 * SetSEARCH1Click. Role, address and preset items all end in changeActiveDirectory, which updates
 * the database, returns to the directory's row and emits directoryChanged. The tools window can be
 * absent, so the methods that read it ask for it at each call and do nothing without it.
 */
#include "SetupMode.h"

#include "BrowserTabs.h"
#include "DirectoryDatabase.h"
#include "DirectoryDatabaseUpdates.h"
#include "DirectoryPresets.h"
#include "FieldRoles.h"
#include "HtmlDocument.h"
#include "InternalToolsWindow.h"
#include "ProgramState.h"
#include "RecordTable.h"
#include "StandardErrorBox.h"
#include "TWebbrowser.h"
#include "ToolsWindowLink.h"
#include "WBFuncs.h"

#include <QCheckBox>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

// Each string is both the menu caption and the column name that SClick hands to fieldByName, so
// rewording a caption changes which column is written.
const QStringList addressColumns = {QStringLiteral("SubmitLink"), QStringLiteral("SearchLink"),
                                    QStringLiteral("_URL")};

// A menu whose item captions are shown exactly as written: they double as column names, so
// no "&" may turn into an accelerator.
QAction *addExactItem(QMenu *menu, const QString &caption)
{
    // "A & B" is stored as "A && B", which Qt draws as "A & B". The handlers therefore use the
    // caption they captured, not the action's text.
    return menu->addAction(QString(caption).replace(QLatin1Char('&'), QStringLiteral("&&")));
}

} // namespace

SetupMode::SetupMode(ProgramState &state, BrowserTabs &tabs, ToolsWindowLink &tools,
                     QLineEdit *edURL, QWidget *window)
    : QObject(window), m_state(state), m_tabs(tabs), m_tools(tools), m_edURL(edURL)
{
    createRoleMenu(window);
    createAddressMenu(window);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, guarded([this] { Timer1Timer(); }));
    Timer1->start();
    // Qt emits this signal only under Qt::CustomContextMenu, the policy chkDisablePopupMenuClick
    // sets and takes back, so the connection can stay for good.
    connect(m_edURL, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { SET_MODE_MENU_2->popup(m_edURL->mapToGlobal(pos)); });
    // "SETUP SITES MODE" lives in the tools window: each window attached switches the mode.
    connect(&tools, &ToolsWindowLink::attached, this, [this](TspecialForm *toolsWindow) {
        // clicked is not emitted by setChecked, so code that checks the box this way does not
        // switch the address field's menu; only a click does.
        connect(toolsWindow->chkDisablePopupMenu, &QCheckBox::clicked, this,
                guarded([this] { chkDisablePopupMenuClick(); }));
    });
}

void SetupMode::createRoleMenu(QWidget *window)
{
    SET_MODE_MENU = new QMenu(window);
    SET_MODE_MENU->setObjectName(QStringLiteral("SET_MODE_MENU"));
    m_nameItem = SET_MODE_MENU->addAction(QStringLiteral("Set name=\"...\""));
    // The item only displays the probed name and has no handler, so it cannot be chosen.
    m_nameItem->setEnabled(false);
    for (const QString &role : FieldRoles::namesInMenuOrder()) {
        QAction *item = addExactItem(SET_MODE_MENU, role);
        // The role is captured by value because the handler runs long after the loop variable is
        // gone.
        connect(item, &QAction::triggered, this, guarded([this, role] { SetSEARCH1Click(role); }));
    }
    SET_MODE_MENU->addSeparator();
    for (const QString &caption : DirectoryPresets::captions()) {
        QAction *item = addExactItem(SET_MODE_MENU, caption);
        connect(item, &QAction::triggered, this,
                guarded([this, caption] { applyPreset(caption); }));
    }
}

void SetupMode::createAddressMenu(QWidget *window)
{
    SET_MODE_MENU_2 = new QMenu(window);
    SET_MODE_MENU_2->setObjectName(QStringLiteral("SET_MODE_MENU_2"));
    for (const QString &column : addressColumns) {
        QAction *item = addExactItem(SET_MODE_MENU_2, column);
        connect(item, &QAction::triggered, this, guarded([this, column] { SClick(column); }));
    }
}

bool SetupMode::isOn() const
{
    return m_tools.toolsWindow() && m_tools.toolsWindow()->chkDisablePopupMenu->isChecked();
}

void SetupMode::chkDisablePopupMenuClick()
{
    TspecialForm *tools = m_tools.toolsWindow();
    if (!tools)
        return;
    if (tools->chkDisablePopupMenu->isChecked()) {
        tools->chkShowElementInfo->setChecked(true); // shows the element panel
        m_edURL->setContextMenuPolicy(Qt::CustomContextMenu);
    } else {
        // The line edit gets its own editing menu back. chkShowElementInfo stays as it is, so the
        // probe can go on after setup mode ends.
        m_edURL->setContextMenuPolicy(Qt::DefaultContextMenu);
    }
}

void SetupMode::Timer1Timer()
{
    TspecialForm *tools = m_tools.toolsWindow();
    if (!tools || !tools->chkShowElementInfo->isChecked())
        return;
    probeAt(QCursor::pos());
}

void SetupMode::probeAt(const QPoint &globalPos)
{
    TspecialForm *tools = m_tools.toolsWindow();
    TWebbrowser *browser = m_tabs.ActiveBrowser();
    // A call that arrives while another probe is still waiting ends here; the lock is taken only
    // further down, once the point is known to lie in the page.
    if (!tools || m_probing.isLocked() || !HasHtmlDocument(browser))
        return;
    // Outside the page there is no element to find: no call.
    QWebEngineView *view = browser->view();
    const QPoint inView = view->mapFromGlobal(globalPos);
    if (!view->rect().contains(inView))
        return;
    const GuardLocker probing(m_probing);
    // The page's coordinates are CSS pixels: the view's divided by its zoom.
    const QPointF local = QPointF(inView) / view->page()->zoomFactor();
    std::optional<THtmlElement> element;
    try {
        // int() drops the fraction: at zoom 1.5 the view point (100, 50) becomes (66.67, 33.33),
        // and the page is asked for (66, 33).
        element = browser->Document()->elementFromPoint(int(local.x()), int(local.y()));
    } catch (const QuorvaneError &) {
        return; // a page that does not answer (yet) is probed again next time
    }
    tools = m_tools.toolsWindow(); // the wait processed events: read it again
    if (!element || !tools)
        return;
    tools->edElementTag->setText(element->TagName);
    tools->edElementId->setText(element->ID);
    const QVariant name = element->getAttribute(QStringLiteral("name"));
    // Only a null value leaves the field alone; an empty name that is not null is written and
    // clears it.
    if (!name.isNull())
        tools->edElementName->setText(name.toString());
    tools->edElementinnerText->setText(element->innerText);
    tools->edElementinnerHTML->setText(element->innerHTML);
    tools->edElementclassName->setText(element->className);
    // The comparison is case-sensitive and expects upper-case tag names; for other tags
    // edElementhref keeps its text.
    if (element->TagName == QLatin1String("IMG"))
        tools->edElementhref->setText(element->Src); // an image's address
    else if (element->TagName == QLatin1String("A"))
        tools->edElementhref->setText(element->href);
}

void SetupMode::openRoleMenu(const QPoint &globalPos)
{
    // This must come before popup(), which shows the menu and returns at once, so that the first
    // item already carries the probed name.
    SET_MODE_MENUPopup(globalPos);
    SET_MODE_MENU->popup(globalPos);
}

void SetupMode::SET_MODE_MENUPopup(const QPoint &globalPos)
{
    TspecialForm *tools = m_tools.toolsWindow();
    if (!tools)
        return;
    probeAt(globalPos);
    const QString name = tools->edElementName->text();
    // The title is what SetSEARCH1Click stores. The timer goes on probing while the menu is open
    // and may overwrite edElementName, but it leaves the title alone, so the pick holds until an
    // item is chosen.
    tools->setWindowTitle(name);
    // Shown exactly, like the role items: an "&" of the name stays an "&".
    m_nameItem->setText(
        QStringLiteral("name=\" %1 \"").arg(name).replace(QLatin1Char('&'), QStringLiteral("&&")));
}

QString SetupMode::noDirectoryMessage()
{
    return QStringLiteral("This page belongs to no directory of the database, so nothing was "
                          "saved. Open the directory from the queue, or go to its address, "
                          "then assign its fields.");
}

void SetupMode::changeActiveDirectory(const std::function<void(RecordTable &)> &change)
{
    RecordTable *table = &m_state.directories();
    // The directory is the page's own, whatever row the table was left on.
    const QString directory = m_tabs.activeDirectory();
    // Refusing before updateDirectory is called means that neither the table nor the file is
    // touched; the exception leaves through the menu item's handler.
    if (directory.isEmpty())
        throw InputRefused(noDirectoryMessage());
    DirectoryDatabase::updateDirectory(DirectoryDatabase::filePath(m_state.programFolder()), *table,
                                       directory, change);
    // The table is put on the directory's row before the signal goes out, so that listeners find
    // it there. If updateDirectory throws, neither this nor the signal happens.
    DirectoryDatabase::findByAddress(*table, directory);
    emit directoryChanged();
}

void SetupMode::SetSEARCH1Click(const QString &roleColumn)
{
    if (!m_tools.toolsWindow())
        return;
    // Taken from the title, where SET_MODE_MENUPopup put it, and not probed again: by now the
    // mouse is over the menu item.
    const QString name = m_tools.toolsWindow()->windowTitle();
    changeActiveDirectory([&](RecordTable &directory) {
        directory.writeCurrent([&] { directory.fieldByName(roleColumn).setValue(name); });
    });
}

void SetupMode::SClick(const QString &column)
{
    // This is the field's text as it stands, which may have been edited since the page loaded. The
    // row to change still comes from the active tab, not from this text.
    const QString address = m_edURL->text();
    changeActiveDirectory([&](RecordTable &directory) {
        directory.writeCurrent([&] { directory.fieldByName(column).setValue(address); });
    });
}

void SetupMode::applyPreset(const QString &caption)
{
    // The caption arrives without doubled "&", as captions() gave it. One that matches no preset
    // ends here with nothing written.
    const DirectoryPresets::Preset *preset = DirectoryPresets::find(caption);
    if (!preset)
        return;
    // An empty address needs no test here: changeActiveDirectory refuses it before the preset is
    // applied.
    const QString directoryUrl = m_tabs.activeDirectory();
    changeActiveDirectory(
        [&](RecordTable &directory) { DirectoryPresets::apply(directory, *preset, directoryUrl); });
}
