// The bottom button rows of the secondary windows, offscreen: each shows its captions in its
// own order on its own side, also where the desktop orders dialog buttons differently; no
// button answers Enter unless the window chose one; the Cancel/Close button closes the window.
#include "DatabaseManagerWindow.h"
#include "DiscoveryAddressesWindow.h"
#include "DiscoveryReportWindow.h"
#include "FieldEditorWindow.h"
#include "ImportWindow.h"
#include "NewProjectWizard.h"
#include "ProjectManagerWindow.h"
#include "ProjectSettingsWindow.h"
#include "UpdateCheckWindow.h"
#include "tst_windows_support.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A desktop whose dialogs order their buttons by another convention (macOS puts the action
// buttons at the left and Cancel before the others).
class DesktopButtonOrder : public QProxyStyle
{
public:
    // Built on Fusion, so that the button order is what sets it apart and not the look of the
    // platform the test runs on.
    explicit DesktopButtonOrder(QDialogButtonBox::ButtonLayout layout)
        : QProxyStyle(QStyleFactory::create(QStringLiteral("fusion"))), m_layout(layout)
    {}
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returned) const override
    {
        // QDialogButtonBox asks the style for this hint when it lays out its buttons. Each other
        // hint is passed on to the base style.
        if (hint == SH_DialogButtonLayout)
            return m_layout;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }

private:
    QDialogButtonBox::ButtonLayout m_layout;
};

// The application runs under another style while this lives.
class ApplicationStyle
{
public:
    // The style is remembered by name because setStyle deletes the one it replaces; a kept pointer
    // would dangle. The initialiser reads the name before the body changes the style.
    explicit ApplicationStyle(QStyle *style) : m_saved(QApplication::style()->name())
    {
        QApplication::setStyle(style);
    }
    ~ApplicationStyle() { QApplication::setStyle(m_saved); }

private:
    QString m_saved;
};

// A window's button row as it should appear.
struct Row
{
    // Owns the dialog and with it the buttons, so the plain pointers below are valid just as long
    // as this row.
    std::unique_ptr<QDialog> window;
    QList<QPushButton *> buttons;
    QStringList captions; // left to right
    // The remaining buttons belong to the right side; 0 puts the whole row there.
    int atLeft = 0;       // how many of them sit at the left edge
    // Null means that no button of the window may be the default one.
    QPushButton *defaultButton = nullptr;
    QPushButton *cancel = nullptr;
};

// Holds a function rather than a finished window: the table is built before main, when no
// QApplication exists and no widget may be created. Each call also gives a fresh window.
struct WindowCase
{
    const char *name;
    std::function<Row(windowstest::ProgramFolderStrings &, TfieldEditor &)> make;
};

const WindowCase windows[] = {
    {"check for updates",
     [](auto &, auto &) {
         auto w = std::make_unique<TCheckUpdate>();
         w->setUpdatePage(QStringLiteral("about:blank"));
         // The window starts as null and is moved in last, because the lines before still reach
         // the buttons through w.
         Row row{nullptr, {w->btnHomePage, w->btnClose}, {"Go to Program Home Page", "Close"}};
         row.cancel = w->btnClose;
         row.window = std::move(w);
         return row;
     }},
    {"import",
     [](auto &, auto &) {
         auto w = std::make_unique<TImport>();
         Row row{nullptr, {w->btnImport, w->btnCancel}, {"Import Directories", "Cancel"}};
         row.cancel = w->btnCancel;
         row.window = std::move(w);
         return row;
     }},
    {"open project",
     [](auto &strings, auto &) {
         auto w = std::make_unique<TprojectManager>(strings.refs());
         Row row{nullptr, {w->btnOpen, w->btnCancel}, {"Open", "Cancel"}};
         // The one window here that chooses a button for Enter.
         row.defaultButton = w->btnOpen;
         row.cancel = w->btnCancel;
         row.window = std::move(w);
         return row;
     }},
    {"project settings",
     [](auto &strings, auto &editor) {
         auto w = std::make_unique<TProject>(strings.refs(), &editor);
         Row row{nullptr, {w->btnOK, w->btnCancel}, {"OK", "Cancel"}};
         row.cancel = w->btnCancel;
         row.window = std::move(w);
         return row;
     }},
    {"new project wizard",
     [](auto &strings, auto &editor) {
         auto w = std::make_unique<TnewProject>(strings.refs(), &editor);
         // The final 1 puts Cancel alone at the left; Prev and Next stand at the right.
         Row row{nullptr, {w->btnCancel, w->btnPrev, w->btnNext}, {"Cancel", "Prev", "Next"}, 1};
         row.cancel = w->btnCancel;
         row.window = std::move(w);
         return row;
     }},
    {"database manager",
     [](auto &strings, auto &) {
         // No import window is passed, as the test does not press the import button.
         auto w = std::make_unique<TDatabaseEditor>(strings.refs(), nullptr);
         // Three buttons at the left, and Save Changes and Cancel at the right.
         Row row{nullptr,
                 {w->btnImport, w->btnHealth, w->btnDiscover, w->btnSave, w->btnCancel},
                 {"Import dir list (one directory per line)", "Check Health", "Discover...",
                  "Save Changes", "Cancel"},
                 3};
         row.cancel = w->btnCancel;
         row.window = std::move(w);
         return row;
     }},
    {"discover addresses",
     [](auto &, auto &) {
         auto w = std::make_unique<TDiscoverAddresses>(nullptr);
         Row row{nullptr,
                 {w->btnFromFile, w->btnDiscover, w->btnCancel},
                 {"From file...", "Discover", "Cancel"},
                 1};
         row.cancel = w->btnCancel;
         row.window = std::move(w);
         return row;
     }},
    {"discovery report",
     [](auto &, auto &) {
         // An empty result list and a callback that does nothing are enough, since the buttons are
         // checked and not the report.
         auto w = std::make_unique<TDiscoveryReport>(QList<DiscoveryResult>{},
                                                     [](const QList<DiscoveredDirectory> &) {});
         Row row{nullptr, {w->btnApply, w->btnCancel}, {"Apply", "Cancel"}};
         row.cancel = w->btnCancel;
         row.window = std::move(w);
         return row;
     }},
};

void expectRowAsDesigned(Row &row)
{
    QDialog &window = *row.window;
    window.show();
    // The layout has to run before the buttons have their final positions.
    QApplication::processEvents();
    // Measured in window coordinates, so that buttons with different parents can be compared.
    const auto x = [&](QPushButton *b) { return b->mapTo(&window, QPoint(0, 0)).x(); };

    QList<QPushButton *> leftToRight = row.buttons;
    // Sorted by where they really stand, so the captions are compared with what is on screen and
    // not with the order in which the case lists them.
    std::sort(leftToRight.begin(), leftToRight.end(),
              [&](QPushButton *a, QPushButton *b) { return x(a) < x(b); });
    QStringList shown;
    for (QPushButton *b : leftToRight)
        shown << b->text();
    EXPECT_EQ(shown, row.captions);

    // Each side's buttons stand together: the left ones from the left edge, the others up to the
    // right edge.
    const int edge = 20;
    for (int i = 0; i < leftToRight.size(); ++i) {
        QPushButton *b = leftToRight[i];
        SCOPED_TRACE(b->text().toStdString());
        EXPECT_TRUE(b->isVisible());
        if (i == 0 && row.atLeft > 0)
            EXPECT_LT(x(b), edge) << "the left side starts at the window's edge";
        // Neighbours on one side must be less than 20 pixels apart. The first button of the right
        // side is left out, as the gap between the sides may be wide: with three of five at the
        // left, buttons 1, 2 and 4 are checked and 3 is not. With atLeft 0, each button after the
        // first is checked.
        if (i > 0 && i != row.atLeft) {
            QPushButton *before = leftToRight[i - 1];
            EXPECT_LT(x(b) - (x(before) + before->width()), edge) << "apart from its side";
        }
        // The last button has to end less than 20 pixels from the right edge.
        if (i == leftToRight.size() - 1)
            EXPECT_GT(x(b) + b->width(), window.width() - edge) << "the right side ends early";
        // Buttons in a QDialog are autoDefault unless this is turned off, and Enter would then
        // press the focused one.
        EXPECT_FALSE(b->autoDefault());
        EXPECT_EQ(b->isDefault(), b == row.defaultButton);
    }

    row.cancel->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Rejected);
}

// The strings and the field editor are shared by the windows of a test and outlive them, since
// each row is destroyed at the end of its loop round.
class DialogButtonRows : public ::testing::Test
{
protected:
    windowstest::ProgramFolderStrings strings;
    TfieldEditor editor;
};

} // namespace

TEST_F(DialogButtonRows, EachWindowShowsItsButtonsInItsOrderAndCancelCloses)
{
    for (const WindowCase &c : windows) {
        SCOPED_TRACE(c.name);
        Row row = c.make(strings, editor);
        expectRowAsDesigned(row);
    }
}

TEST_F(DialogButtonRows, ADesktopWithAnotherButtonOrderChangesNoRow)
{
    // Set before any window is created and restored after the last one is gone. The application
    // takes ownership of the style object.
    ApplicationStyle mac(new DesktopButtonOrder(QDialogButtonBox::MacLayout));
    for (const WindowCase &c : windows) {
        SCOPED_TRACE(c.name);
        Row row = c.make(strings, editor);
        // The same expectations as under the normal style: the rows must not follow the order the
        // desktop asks for.
        expectRowAsDesigned(row);
    }
}
