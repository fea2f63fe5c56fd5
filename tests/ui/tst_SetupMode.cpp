// Setup mode on the real main window: a right-click on a form field of a directory's page opens
// the role menu (the page never sees the click), a role stores the field's name in dBase.xml,
// the address menu and the presets write the current directory, the element probe reads the
// element under the mouse, and Ctrl+N opens a blank tab from any window.
#include "DatabaseManagerWindow.h"
#include "DirectoryDatabaseUpdates.h"
#include "GuiDialogs.h"
#include "InternalToolsFixture.h"
#include "OutcomeBar.h"
#include "TopPanel.h"
#include "tst_windows_support.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QJsonArray>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

// The address that identifies the directory in the table and in the file. The page opened for it
// is a local fixture, so the tab's page address and the directory's address differ.
const QString alpha = QStringLiteral("http://alpha.example");

// Plays the user of setup mode. openFormOfAlpha comes first: it starts the windows and sets the
// browser that the page helpers use. A test then switches the mode on by its check box,
// right-clicks an element or triggers a menu item, and looks at the outcome in up to three places:
// the current record in memory, the row in the file, and the fields of the tools window.
class SetupModeTest : public InternalToolsTest
{
protected:
    void TearDown() override
    {
        // A test that stops at a failed assertion can leave a menu open, so both are closed while
        // the window still exists. The window is null if the test ended before starting it.
        if (window) {
            setupMenu()->close();
            addressMenu()->close();
        }
        InternalToolsTest::TearDown();
    }

    // The fixture form, opened as the page of directory alpha, whose record becomes current.
    void openFormOfAlpha()
    {
        startWithTools();
        // Pairs the directory's address with the page to load for it, so the tab opened next
        // belongs to alpha although it shows a local file.
        window->queue().setCurrentDirectory(
            alpha, QUrl::fromLocalFile(testfiles::fixturePath(QStringLiteral("internal/form.html")))
                       .toString());
        window->queue().N12Click();
        browser = activeBrowser();
        // The page must be in a tab of its own: the first tab stays free, and a later test types
        // an address there.
        ASSERT_NE(browser, firstBrowser());
        ASSERT_TRUE(waitForComplete(browser));
        ASSERT_EQ(current(QStringLiteral("URL")), alpha);
    }

    void setSetupMode(bool on)
    {
        // A click toggles the box, so it is sent only if the state has to change.
        if (tools->chkDisablePopupMenu->isChecked() != on) {
            // The box must be on the visible page of the tools window to be clicked as a user
            // would.
            tools->PageControl1->setCurrentWidget(tools->Design);
            QCheckBox *box = tools->chkDisablePopupMenu;
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2)); // its box
        }
        ASSERT_EQ(tools->chkDisablePopupMenu->isChecked(), on);
    }

    // The screen position of the centre of the page element that selector finds.
    QPoint centreOf(const QString &selector)
    {
        // The rectangle is relative to the visible part of the page, so scrolling is accounted
        // for: a left edge of 10 and a width of 100 give x = 60. The values are used as widget
        // coordinates, which needs a zoom factor of 1. The selector stands inside single quotes
        // and must not contain any.
        const QVariant xy = guitest::runPageScript(
            browser->page(),
            QStringLiteral("(function () { var r = document.querySelector('%1')"
                           ".getBoundingClientRect(); return [r.left + r.width / 2, "
                           "r.top + r.height / 2]; })()")
                .arg(selector));
        const QVariantList list = xy.toList();
        // A selector that finds nothing makes the script fail and yields no pair; the caller gets
        // a null point, which it can test with isNull.
        if (list.size() != 2)
            return {};
        return browser->view()->mapToGlobal(QPoint(list[0].toInt(), list[1].toInt()));
    }

    // A right-click as the window system delivers it: to the main window's window, which
    // passes it to the widget under the mouse (the page's render widget).
    void rightClickAt(const QPoint &global)
    {
        QWindow *handle = window->windowHandle();
        const QPoint inWindow = handle->mapFromGlobal(global);
        QTest::mousePress(handle, Qt::RightButton, {}, inWindow);
        QTest::mouseRelease(handle, Qt::RightButton, {}, inWindow);
    }

    // What the page's own listeners saw of right-clicks: [mousedown, contextmenu].
    QPair<int, int> pageSaw()
    {
        const QVariantList seen =
            guitest::runPageScript(browser->page(),
                                   QStringLiteral("[seen.mousedown, seen.contextmenu]"))
                .toList();
        // A script without a usable result gives -1 for both, so it cannot pass for "the page saw
        // nothing", which is 0 and 0.
        return seen.size() == 2 ? qMakePair(seen[0].toInt(), seen[1].toInt()) : qMakePair(-1, -1);
    }

    QAction *item(QMenu *menu, const QString &caption)
    {
        // Captions are compared exactly and the first match wins. The result is null if there is
        // none, so a changed caption shows up here first.
        for (QAction *action : menu->actions())
            if (action->text() == caption)
                return action;
        return nullptr;
    }

    bool waitForRoleMenu()
    {
        return guitest::waitUntil([&] { return setupMenu()->isVisible(); }, 10000);
    }

    // A second directory whose address is a page with a "Listing Title" input, in the file and
    // in the window's table.
    QString addBetaDirectory()
    {
        // The address is the page's own file address, so typing it loads the page and also names
        // the directory.
        const QString beta =
            QUrl::fromLocalFile(testfiles::fixturePath(QStringLiteral("internal/listing.html")))
                .toString();
        RecordTable table;
        table.loadFromFile(dbasePath());
        table.appendRecord({beta, QStringLiteral("Beta"), 2});
        table.saveToFile(dbasePath());
        // The file is saved before the reload, because the window takes the new row from there.
        window->queue().LoadDatabase();
        return beta;
    }

    // The role menu and the address field's menu of setup mode.
    QMenu *setupMenu() const { return window->setupMode().SET_MODE_MENU; }
    QMenu *addressMenu() const { return window->setupMode().SET_MODE_MENU_2; }

    // The browser that centreOf and pageSaw work on. A test that moves to another tab has to set
    // it again, or the helpers measure the page of the old tab.
    TWebbrowser *browser = nullptr;
};

} // namespace

TEST_F(SetupModeTest, SwitchingItOnShowsTheElementPanelAndTheAddressMenu)
{
    openFormOfAlpha();
    EXPECT_FALSE(tools->chkShowElementInfo->isChecked());
    setSetupMode(true);
    // Setup mode ticks the element box as well, which was still clear a moment ago.
    EXPECT_TRUE(tools->chkShowElementInfo->isChecked());
    EXPECT_FALSE(tools->PnlElementInfo1->isHidden());
    EXPECT_EQ(window->topPanel().addressEdit()->contextMenuPolicy(), Qt::CustomContextMenu);
    setSetupMode(false);
    EXPECT_EQ(window->topPanel().addressEdit()->contextMenuPolicy(), Qt::DefaultContextMenu);
    EXPECT_TRUE(tools->chkShowElementInfo->isChecked()) << "the element box keeps its state";

    EXPECT_EQ(window->setupMode().Timer1->interval(), 1000);
    // Setup mode is off again at this point and the timer still runs: whether an element is read
    // depends on the element box, not on the timer being stopped.
    EXPECT_TRUE(window->setupMode().Timer1->isActive());
    QStringList roleMenu;
    // Separators become "-" so that the comparison covers their place among the items too.
    for (QAction *action : setupMenu()->actions())
        roleMenu << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(roleMenu, QStringList({"Set name=\"...\"", "_SearchPostField", "_URL", "_Title",
                                     "_Description", "_DescriptionLONG", "_Name", "_Email",
                                     "_Keywords", "_META_Keywords", "_META_Description", "-",
                                     "phpLD + q", "phpLD + search", "cpLinks", "ADP"}));
    // The first entry shows the picked name and is no command, so it cannot be chosen.
    EXPECT_FALSE(setupMenu()->actions()[0]->isEnabled());
}

TEST_F(SetupModeTest, RightClickOnAFieldAssignsItsNameToTheChosenRoleAndSavesTheFile)
{
    openFormOfAlpha();
    setSetupMode(true);
    const QPoint email = centreOf(QStringLiteral("#email"));
    ASSERT_FALSE(email.isNull());
    rightClickAt(email);
    ASSERT_TRUE(waitForRoleMenu());
    QMenu *menu = setupMenu();
    EXPECT_EQ(menu->actions()[0]->text(), "name=\" email \"");
    // The title of the tools window carries the picked name: a role item stores whatever stands
    // there. Other tests use this and set the title themselves instead of clicking on an element.
    EXPECT_EQ(tools->windowTitle(), "email") << "the picked name, handed over";
    EXPECT_EQ(tools->edElementTag->text(), "INPUT");
    EXPECT_EQ(tools->edElementId->text(), "email");
    EXPECT_EQ(tools->edElementclassName->text(), "wide field");
    // Neither the press nor the context menu event may arrive, otherwise the page could react to a
    // click meant for setup mode.
    EXPECT_EQ(pageSaw(), qMakePair(0, 0)) << "the page never saw the right-click";

    QAction *emailRole = item(menu, QStringLiteral("_Email"));
    ASSERT_NE(emailRole, nullptr);
    emailRole->trigger();
    // Triggering an action from code does not close the menu it belongs to.
    menu->close();
    EXPECT_EQ(current(QStringLiteral("_Email")), "email");
    EXPECT_EQ(columnOnDisk(alpha, QStringLiteral("_Email")), "email") << "saved at once";
    // The record view shows the directory as it is now.
    const QStringList view = lines(tools->ListBox1);
    // The view lists a column's name and its value on consecutive lines, so the value is looked up
    // one line below "_Email:". value() gives an empty text if the list ends there.
    const int at = view.indexOf(QStringLiteral("_Email:"));
    ASSERT_GE(at, 0);
    EXPECT_EQ(view.value(at + 1), "email");

    // An element without a name keeps the name probed before.
    rightClickAt(centreOf(QStringLiteral("#nameless")));
    ASSERT_TRUE(waitForRoleMenu());
    // The new id shows that this element has been read, so the name below was kept and is not
    // merely waiting to be updated.
    EXPECT_EQ(tools->edElementId->text(), "nameless");
    EXPECT_EQ(tools->edElementName->text(), "email");
    setupMenu()->close();
}

TEST_F(SetupModeTest, RightClickInAFramePicksTheFrameElement)
{
    openFormOfAlpha();
    setSetupMode(true);
    // The centre of the frame lies inside the frame's own document, yet the frame element of the
    // outer page must be picked, not something within it.
    rightClickAt(centreOf(QStringLiteral("#frame1")));
    ASSERT_TRUE(waitForRoleMenu());
    EXPECT_EQ(tools->edElementTag->text(), "IFRAME");
    EXPECT_EQ(tools->edElementName->text(), "frame1");
    EXPECT_EQ(setupMenu()->actions()[0]->text(), "name=\" frame1 \"");
    setupMenu()->close();

    // A right double-click opens the menu as well, and the page sees neither click.
    QWindow *handle = window->windowHandle();
    QTest::mouseDClick(handle, Qt::RightButton, {},
                       handle->mapFromGlobal(centreOf(QStringLiteral("#email"))));
    ASSERT_TRUE(waitForRoleMenu());
    // The name changes from "frame1" to "email", which shows that the double-click was handled as
    // a pick of its own. The page's counters cover both clicks of this test.
    EXPECT_EQ(tools->edElementName->text(), "email");
    EXPECT_EQ(pageSaw(), qMakePair(0, 0));
}

// The counterpart to the tests that expect the page to see nothing: here both counters reach 1,
// which shows that the page's listeners work and that only setup mode holds the click back.
TEST_F(SetupModeTest, WithSetupModeOffTheRightClickReachesThePage)
{
    openFormOfAlpha();
    rightClickAt(centreOf(QStringLiteral("#email")));
    ASSERT_TRUE(guitest::waitUntil([&] { return pageSaw().first == 1; }, 10000));
    EXPECT_TRUE(guitest::waitUntil([&] { return pageSaw().second == 1; }, 10000))
        << "the browser's own context menu was asked for";
    // The browser's own context menu opens, not the role menu.
    ASSERT_TRUE(guitest::waitUntil(
        [] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()) != nullptr; }, 10000));
    EXPECT_NE(QApplication::activePopupWidget(), setupMenu());
    EXPECT_FALSE(setupMenu()->isVisible());
    // The browser's menu is closed here because the fixture's clean-up deals only with the two
    // setup menus.
    QApplication::activePopupWidget()->close();
}

TEST_F(SetupModeTest, APageCallingWindowCloseKeepsItsTab)
{
    openFormOfAlpha();
    setSetupMode(true);
    const int tabs = tabStrip()->count();
    guitest::runPageScript(browser->page(), QStringLiteral("window.close()"));
    // The page is replaced by a blank one and the tab stays. The last check compares the browser
    // itself, so a tab closed and opened again would be noticed.
    ASSERT_TRUE(waitForComplete(browser, QStringLiteral("about:blank")));
    EXPECT_EQ(tabStrip()->count(), tabs);
    EXPECT_EQ(activeBrowser(), browser);
}

TEST_F(SetupModeTest, EditingKeysAndCtrlCombinationsReachThePage)
{
    openFormOfAlpha();
    setSetupMode(true);
    // With the input focused, the editing keys have something to act on.
    guitest::runPageScript(browser->page(),
                           QStringLiteral("document.getElementById('email').focus()"));
    // Key presses go to the widget that has the focus inside the view; sent to the view itself
    // they would not take the way real input takes.
    QWidget *page = browser->view()->focusProxy();
    ASSERT_NE(page, nullptr);
    page->setFocus();
    // Tab is last because it moves the focus out of the input, and the keys before it are meant
    // for the field.
    for (const auto &[key, modifiers] : {std::pair{Qt::Key_X, Qt::NoModifier},
                                         {Qt::Key_Left, Qt::NoModifier},
                                         {Qt::Key_Right, Qt::NoModifier},
                                         {Qt::Key_Backspace, Qt::NoModifier},
                                         {Qt::Key_Delete, Qt::NoModifier},
                                         {Qt::Key_B, Qt::ControlModifier},
                                         {Qt::Key_Return, Qt::NoModifier},
                                         {Qt::Key_Tab, Qt::NoModifier}})
        QTest::keyClick(page, key, modifiers);
    const QStringList expected = {"x",      "ArrowLeft", "ArrowRight", "Backspace",
                                  "Delete", "Control+b", "Enter",      "Tab"};
    QStringList got;
    // The page records the keys some time after they are sent, so its list is polled until it is
    // long enough. The comparison afterwards still catches a wrong order or an additional key.
    EXPECT_TRUE(guitest::waitUntil(
        [&] {
            got = guitest::runPageScript(browser->page(), QStringLiteral("keys")).toStringList();
            return got.size() >= expected.size();
        },
        10000));
    EXPECT_EQ(got, expected);
}

TEST_F(SetupModeTest, AddressMenuStoresTheShownAddressAndSavesIt)
{
    openFormOfAlpha();
    setSetupMode(true);
    // Changes the text of the field without loading anything: the tab still shows alpha's form, so
    // the directory is still alpha while the stored value is the text shown.
    window->topPanel().addressEdit()->setText(QStringLiteral("http://alpha.example/add-site.php"));
    QAction *submitLink = item(addressMenu(), QStringLiteral("SubmitLink"));
    ASSERT_NE(submitLink, nullptr);
    // The item is triggered without opening the menu, since it takes the address from the field
    // and not from a mouse position.
    submitLink->trigger();
    EXPECT_EQ(current(QStringLiteral("SubmitLink")), "http://alpha.example/add-site.php");
    EXPECT_EQ(columnOnDisk(alpha, QStringLiteral("SubmitLink")),
              "http://alpha.example/add-site.php");
    item(addressMenu(), QStringLiteral("SearchLink"))->trigger();
    EXPECT_EQ(current(QStringLiteral("SearchLink")), "http://alpha.example/add-site.php");
    EXPECT_EQ(columnOnDisk(alpha, QStringLiteral("SearchLink")),
              "http://alpha.example/add-site.php");
}

TEST_F(SetupModeTest, APresetFromTheRoleMenuMapsTheTabsDirectory)
{
    openFormOfAlpha();
    setSetupMode(true);
    rightClickAt(centreOf(QStringLiteral("#email")));
    ASSERT_TRUE(waitForRoleMenu());
    // A preset fills several columns at once and ignores the picked name: "email" was picked, but
    // _SearchPostField becomes "q". The submission address is the directory's address with
    // "/submit.php" added, and it replaces the earlier one.
    item(setupMenu(), QStringLiteral("phpLD + q"))->trigger();
    setupMenu()->close();
    EXPECT_EQ(current(QStringLiteral("SubmitLink")), "http://alpha.example/submit.php");
    EXPECT_EQ(current(QStringLiteral("_SearchPostField")), "q");
    EXPECT_EQ(current(QStringLiteral("_META_Keywords")), "mk");
    EXPECT_TRUE(lines(tools->ListBox1).contains(QStringLiteral("http://alpha.example/submit.php")));
    EXPECT_EQ(columnOnDisk(alpha, QStringLiteral("_URL")), "URL") << "saved at once";
    EXPECT_EQ(columnOnDisk(alpha, QStringLiteral("SubmitLink")), "http://alpha.example/submit.php");
}

TEST_F(SetupModeTest, OnAPageOfNoDirectoryEveryItemIsRefusedAndNothingIsWritten)
{
    openFormOfAlpha();
    // The blank tab belongs to no directory while alpha is still the current record of the table.
    // Going by that record would write to alpha, and this is what the test rules out.
    tabs().NewTabBlankClick();
    ASSERT_EQ(tabStrip()->tabText(tabStrip()->currentIndex()), "Browser");
    ASSERT_TRUE(waitForComplete(activeBrowser()));
    setSetupMode(true);
    const QByteArray before = testfiles::readAll(dbasePath());
    // A picked name is provided so that the role cannot be refused just for lack of one.
    tools->setWindowTitle(QStringLiteral("q"));
    // One item of each kind: a preset, a role and an entry of the address menu.
    for (QAction *action : {item(setupMenu(), QStringLiteral("phpLD + q")),
                            item(setupMenu(), QStringLiteral("_Title")),
                            item(addressMenu(), QStringLiteral("SubmitLink"))}) {
        SCOPED_TRACE(action->text().toStdString());
        // Has to exist before the item is triggered, because the message box may hold up the
        // trigger call until it is answered.
        gui::MessageBoxAnswerer answerer;
        action->trigger();
        ASSERT_TRUE(answerer.waitForBoxes(1));
        EXPECT_TRUE(answerer.seen()[0].text.contains("belongs to no directory"))
            << answerer.seen()[0].text.toStdString();
    }
    EXPECT_EQ(testfiles::readAll(dbasePath()), before);
    // The record in memory must be as untouched as the file, or a later save would bring the
    // refused change along.
    EXPECT_EQ(current(QStringLiteral("SubmitLink")), "http://alpha.example/old.php");
}

TEST_F(SetupModeTest, TheProbeReadsTheElementUnderTheMouse)
{
    openFormOfAlpha();
    tools->PageControl1->setCurrentWidget(tools->Extras);
    // The handler is called directly here and below, so the test need not wait for the next tick.
    window->setupMode().Timer1Timer(); // the box is off: nothing is read
    EXPECT_TRUE(tools->edElementTag->text().isEmpty());
    QTest::mouseClick(tools->chkShowElementInfo, Qt::LeftButton, {},
                      QPoint(8, tools->chkShowElementInfo->height() / 2));

    // The probe goes by the position of the mouse pointer, so the pointer is really moved and no
    // event is sent.
    QCursor::setPos(centreOf(QStringLiteral("#link")));
    window->setupMode().Timer1Timer();
    EXPECT_EQ(tools->edElementTag->text(), "A");
    EXPECT_EQ(tools->edElementName->text(), "home");
    EXPECT_EQ(tools->edElementinnerText->text(), "Home page");
    EXPECT_EQ(tools->edElementhref->text(), "https://directory.example/home.html");

    QCursor::setPos(centreOf(QStringLiteral("#logo")));
    window->setupMode().Timer1Timer();
    EXPECT_EQ(tools->edElementTag->text(), "IMG");
    // An image has no link address; the field shows the data address of the picture instead.
    EXPECT_TRUE(tools->edElementhref->text().startsWith(QStringLiteral("data:image/gif")));
    EXPECT_EQ(tools->edElementName->text(), "home") << "no name: the field keeps its text";

    // The timer does the same once a second.
    QCursor::setPos(centreOf(QStringLiteral("#email")));
    // This time nothing calls the handler: the text can change only through the running timer,
    // which gets about five ticks to do it.
    EXPECT_TRUE(guitest::waitUntil([&] { return tools->edElementId->text() == "email"; }, 5000));
    EXPECT_EQ(tools->edElementhref->text().left(10), "data:image") << "an input has no href";
}

TEST_F(SetupModeTest, CtrlNOpensABlankTabFromAnyWindow)
{
    openFormOfAlpha();
    const int tabs = tabStrip()->count();
    // The search field must be on the visible page to receive the key as it would from a user.
    tools->PageControl1->setCurrentWidget(tools->Addons);
    tools->activateWindow();
    // The key goes to a field of the tools window, while the tab has to appear in the main window.
    QTest::keyClick(tools->edSearch, Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(guitest::waitUntil([&] { return tabStrip()->count() == tabs + 1; }));
    // The new tab is added at the end and becomes active, so its index equals the earlier count:
    // with two tabs before, it is 2.
    EXPECT_EQ(tabStrip()->currentIndex(), tabs);
    EXPECT_EQ(tabStrip()->tabText(tabs), "Browser");
    EXPECT_TRUE(waitForComplete(activeBrowser()));
    EXPECT_TRUE(tools->edSearch->text().isEmpty()) << "the key never reached the field";
}

// As a new user does it: a directory opened from the queue before, then the free tab, another
// directory's address typed in the address field, setup mode, a right-click on its "Listing
// Title" input and "_Title". The name belongs to the page's directory, never to the row the
// directory table was left on; "BAD" there flags that directory too.
TEST_F(SetupModeTest, ARoleOnAPageTypedInTheFreeTabGoesToThatPagesDirectory)
{
    openFormOfAlpha();
    const QString beta = addBetaDirectory();
    // Besides checking that alpha exists, this leaves the directory table on alpha's row. A role
    // stored in the current row, whatever the page, would land there and be found by the check of
    // alpha below.
    ASSERT_TRUE(DirectoryDatabase::findByAddress(directories(), alpha));

    tabStrip()->setCurrentIndex(0);
    ASSERT_EQ(tabStrip()->tabText(0), "Browser");
    // The helpers must measure the page of the free tab from here on, not alpha's form.
    browser = activeBrowser();
    window->topPanel().addressEdit()->setText(beta); // typed
    QTest::keyClick(window->topPanel().addressEdit(), Qt::Key_Return);
    // The address is given so that the wait ends with the typed page and not with the blank one
    // that was complete before.
    ASSERT_TRUE(waitForComplete(browser, beta));
    setSetupMode(true);
    rightClickAt(centreOf(QStringLiteral("#title")));
    ASSERT_TRUE(waitForRoleMenu());
    EXPECT_EQ(tools->windowTitle(), "LINK_TITLE");
    item(setupMenu(), QStringLiteral("_Title"))->trigger();
    setupMenu()->close();

    EXPECT_EQ(columnOnDisk(beta, QStringLiteral("_Title")), "LINK_TITLE");
    EXPECT_EQ(columnOnDisk(alpha, QStringLiteral("_Title")), "")
        << "the directory opened before keeps its mapping";
    EXPECT_EQ(current(QStringLiteral("URL")), beta) << "the record view shows the page's directory";

    window->outcomes().SpeedButton6Click(); // "BAD"
    // The flag is stored as the text "True" or "False". Both rows are checked, because a flag in
    // the wrong row would otherwise go unnoticed.
    EXPECT_EQ(columnOnDisk(beta, DirectoryDatabase::badSite), "True");
    EXPECT_EQ(columnOnDisk(alpha, DirectoryDatabase::badSite), "False");
}

// The window's directory table was read at start-up; the Database Manager then removes one
// directory and adds another. A role assigned afterwards keeps both changes of the file.
TEST_F(SetupModeTest, ARoleAssignedAfterTheManagerSavedKeepsTheManagersChanges)
{
    openFormOfAlpha();
    const QString removed = QStringLiteral("http://bad-two.example/");
    const QString added = QStringLiteral("http://new.example/");
    TDatabaseEditor manager(*state, nullptr, window.get());
    // Must be set up before the manager is shown: showModalManager returns only when the manager
    // is closed, and the function given here does its work in the meantime.
    windowstest::ModalAnswer<TDatabaseEditor> answer([&](TDatabaseEditor *shown) {
        RecordTable &table = shown->ClientDataSet1;
        // The search also moves the table to the row it finds, and remove() then deletes that row.
        ASSERT_TRUE(DirectoryDatabase::findByAddress(table, removed));
        table.remove();
        table.appendRecord({added, QStringLiteral("New"), 5});
        QTest::mouseClick(shown->btnSave, Qt::LeftButton);
    });
    manager.showModalManager();
    ASSERT_TRUE(answer.answered());
    // Makes sure that the manager has saved before the role is assigned; otherwise the checks
    // below would say nothing about the merge.
    ASSERT_EQ(columnOnDisk(added, QStringLiteral("URL")), added);

    setSetupMode(true);
    rightClickAt(centreOf(QStringLiteral("#email")));
    ASSERT_TRUE(waitForRoleMenu());
    // Saving the role is the critical step. Writing out the window's table as read at start-up
    // would bring the removed directory back and drop the added one.
    item(setupMenu(), QStringLiteral("_Email"))->trigger();
    setupMenu()->close();
    EXPECT_EQ(columnOnDisk(alpha, QStringLiteral("_Email")), "email");
    // This is the text columnOnDisk gives for an address without a row in the file.
    EXPECT_EQ(columnOnDisk(removed, QStringLiteral("URL")), "<no such directory>");
    EXPECT_EQ(columnOnDisk(added, QStringLiteral("URL")), added);
    EXPECT_FALSE(DirectoryDatabase::findByAddress(directories(), removed))
        << "the window's table shows the file as saved";
}

// The other way round: a role assigned while the manager is open, then the manager saves a
// change of that same directory: refused with a message naming the file; another directory's
// change is merged.
TEST_F(SetupModeTest, TheManagerRefusesToSaveOverARowChangedMeanwhileAndMergesTheOthers)
{
    openFormOfAlpha();
    setSetupMode(true);
    // The passes build on each other through the file: the first leaves "mail" in alpha's _Email,
    // so the second uses "mail2" to make its own change visible.
    for (const bool sameRow : {true, false}) {
        SCOPED_TRACE(sameRow ? "same row" : "another row");
        const QString changed = sameRow ? alpha : QStringLiteral("http://plain.example/");
        TDatabaseEditor manager(*state, nullptr, window.get());
        gui::MessageBoxAnswerer errors;
        windowstest::ModalAnswer<TDatabaseEditor> answer([&](TDatabaseEditor *shown) {
            // Runs while the manager is open, so the role reaches the file after the manager has
            // taken its copy of the rows. This order creates the conflict.
            tools->setWindowTitle(sameRow ? QStringLiteral("mail") : QStringLiteral("mail2"));
            item(setupMenu(), QStringLiteral("_Email"))->trigger();
            RecordTable &table = shown->ClientDataSet1;
            ASSERT_TRUE(DirectoryDatabase::findByAddress(table, changed));
            // Changes a different column from the role's. For alpha the save is refused all the
            // same, so a conflict is judged by the row and not by the single column.
            table.writeCurrent([&] { table.fieldByName("PR").setValue(9); });
            QTest::mouseClick(shown->btnSave, Qt::LeftButton);
            if (sameRow) {
                EXPECT_TRUE(errors.waitForBoxes(1));
                EXPECT_TRUE(shown->isVisible()) << "the manager stays open";
                // A refused save leaves the manager open, so it has to be dismissed here, or
                // showModalManager would not return.
                shown->reject();
            }
        });
        manager.showModalManager();
        ASSERT_TRUE(answer.answered());
        // The role's value has to survive in both passes, whether the manager's save was refused
        // or merged.
        EXPECT_EQ(columnOnDisk(alpha, QStringLiteral("_Email")), sameRow ? "mail" : "mail2");
        if (sameRow) {
            ASSERT_EQ(errors.seen().size(), 1);
            EXPECT_TRUE(errors.seen()[0].text.contains(dbasePath()))
                << errors.seen()[0].text.toStdString();
            // Still the old rank: nothing of the refused save, here the 9, may have reached the
            // file.
            EXPECT_EQ(columnOnDisk(alpha, QStringLiteral("PR")), "3");
        } else {
            EXPECT_TRUE(errors.seen().isEmpty());
            // The merged case: the manager's 9 is in the other directory's row, next to the role's
            // new name in alpha's.
            EXPECT_EQ(columnOnDisk(changed, QStringLiteral("PR")), "9");
        }
    }
}
