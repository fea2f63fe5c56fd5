// The commands on a page: search and highlight, the body's border and scroll bars, text sizes,
// showing a page in another encoding, the find bar, and printing with its dialogs.
#include "BrowserCommands.h"
#include "FindBar.h"
#include "GuiDialogs.h"
#include "GuiLoopbackServer.h"
#include "GuiWait.h"
#include "HtmlDocument.h"
#include "QtWarningCheck.h"
#include "QuorvaneError.h"
#include "ResourceCache.h"
#include "TWebbrowser.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <gtest/gtest.h>
#include <optional>

using namespace guitest;

namespace {

// Kept as one exact string because the tests count it in the page's markup, so any change in
// spacing or property order in the inserted span makes those counts zero.
const QString HighlightOpen =
    QStringLiteral("<span style=\"background-color: yellow; font-weight: bolder;\">");

// Reads the live DOM as the engine serialises it, not the bytes the server sent, so it shows
// changes a command made to the page after loading.
QString bodyMarkup(TWebbrowser &browser)
{
    return runPageScript(browser.page(), QStringLiteral("document.body.innerHTML")).toString();
}

// Closes the first modal dialog of type Dialog that shows, and notes that it did.
template <typename Dialog> class ModalCloser
{
public:
    // Must be built before the call that opens the dialog: a modal dialog keeps that call from
    // returning, and this timer still fires inside the dialog's own event loop.
    ModalCloser()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            // The cast lets modal windows of other types pass, so a message box stays open for the
            // test's MessageBoxAnswerer.
            if (auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget())) {
                seen = true;
                dialog->reject();
            }
        });
        // Polls every 20 ms for as long as the object lives, and `seen` stays true once a dialog
        // was met.
        m_timer.start(20);
    }
    bool seen = false;

private:
    QTimer m_timer;
};

// Accepts the first print dialog shown, printing to the given PDF file.
class PrintDialogAccepter
{
public:
    // The path is captured by value, so the lambda stays valid after the caller's string is gone.
    explicit PrintDialogAccepter(const QString &pdfPath)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this, pdfPath] {
            if (auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget())) {
                seen = true;
                // The dialog sets the printer up from its own fields when accepted; without an
                // installed printer it prints to the PDF file named in its file field.
                auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
                // The field is looked up by its object name inside Qt's dialog. Where the dialog
                // has no such field it is accepted with its own settings, and the PDF path is not
                // used.
                if (name)
                    name->setText(pdfPath);
                dialog->accept();
            }
        });
        m_timer.start(20);
    }
    bool seen = false;

private:
    QTimer m_timer;
};

// Gives the tests a loopback server and a browser of their own. Members are destroyed in reverse
// order, so the browser goes first, then the server, and the cache folder is removed last, when
// neither is left to use it.
class BrowserCommands : public ::testing::Test
{
protected:
    // Showing a page in another encoding keeps a copy of its bytes: in a scratch folder.
    void SetUp() override
    {
        ResourceCache::attach(QWebEngineProfile::defaultProfile(), cacheFolder.path());
    }

    // The response is registered before the navigation asks for it. A failed ASSERT here ends this
    // helper but not the calling test, whose later checks then run against whatever page is
    // showing.
    void load(const QString &path, const QByteArray &body,
              const QByteArray &type = "text/html; charset=utf-8")
    {
        server.setResponse(path, body, type);
        ASSERT_TRUE(loadAndWait(&browser, server.url(path)));
    }

    QTemporaryDir cacheFolder;
    LoopbackServer server;
    TWebbrowser browser;
};

} // namespace

// The page holds three matches in differing case, one of them inside the word pineAPPLE, and a
// fourth in a script that must stay as it is. The 3000 px block pushes the last match far below
// the 400 px window, so a scroll position above 2000 can only come from scrolling down to it.
TEST_F(BrowserCommands, HighlightWrapsEveryOccurrenceOnceEachCallAndScrollsToTheLast)
{
    browser.resize(600, 400);
    browser.show();
    load(QStringLiteral("/words.html"),
         "<html><body><p>An Apple a day.</p><div style='height:3000px'>apple pie</div>"
         "<p id='end'>pineAPPLE</p><script>var apple = 1;</script></body></html>");
    SearchAndHighlight(&browser, QStringLiteral("apple"));
    const QString once = bodyMarkup(browser);
    EXPECT_EQ(once.count(HighlightOpen), 3) << once.toStdString();
    EXPECT_TRUE(once.contains(QStringLiteral("<p>An ") + HighlightOpen +
                              QStringLiteral("Apple</span> a day.</p>")))
        << once.toStdString();
    EXPECT_TRUE(
        once.contains(QStringLiteral("pine") + HighlightOpen + QStringLiteral("APPLE</span>")));
    EXPECT_TRUE(once.contains(QStringLiteral("var apple = 1;"))) << "scripts are not page text";
    EXPECT_EQ(HighlightOpen.size(), 61);
    EXPECT_GT(browser.Document()->scrollPosition().y(), 2000);

    // Text that is already highlighted is wrapped again: three spans from the first call and three
    // from this one make six, with the pairs nested directly in each other.
    SearchAndHighlight(&browser, QStringLiteral("apple"));
    const QString twice = bodyMarkup(browser);
    EXPECT_EQ(twice.count(HighlightOpen), 6);
    EXPECT_TRUE(
        twice.contains(HighlightOpen + HighlightOpen + QStringLiteral("Apple</span></span>")));

    // Empty text changes nothing.
    SearchAndHighlight(&browser, QString());
    EXPECT_EQ(bodyMarkup(browser), twice);
}

// Covers two states in which there is no ordinary body to mark: a frameset, which throws, and a
// page still loading, which is silently left alone.
TEST_F(BrowserCommands, HighlightDoesNothingWhileBusyAndFailsOnAFrameset)
{
    load(QStringLiteral("/set.html"), "<html><frameset cols='50%,50%'><frame src='/a.html'><frame "
                                      "src='/b.html'></frameset></html>");
    try {
        SearchAndHighlight(&browser, QStringLiteral("a"));
        ADD_FAILURE() << "no error on a frameset";
    } catch (const QuorvaneError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Interface not supported"));
    }

    server.setResponse(QStringLiteral("/plain.html"), plainPageBody);
    ASSERT_TRUE(loadAndWait(&browser, server.url(QStringLiteral("/plain.html"))));
    // The hanging address never finishes loading, which keeps the browser busy while the plain
    // page is still the one shown. That is why its markup can be read below, and why the test ends
    // with Stop.
    server.setHanging(QStringLiteral("/never.html"));
    browser.Navigate(server.url(QStringLiteral("/never.html")).toString());
    ASSERT_TRUE(browser.Busy());
    EXPECT_NO_THROW(SearchAndHighlight(&browser, QStringLiteral("still")));
    EXPECT_FALSE(bodyMarkup(browser).contains(HighlightOpen));
    browser.Stop();
}

TEST_F(BrowserCommands, BorderAndScrollBarsReadBackFromTheBodysStyle)
{
    load(QStringLiteral("/body.html"), plainPageBody);
    // Fetches the body anew at each use, so every expectation sees the style after the latest
    // command and not an earlier snapshot.
    const auto body = [&] { return *browser.Document()->body(); };
    SetBodyBorder(&browser, 0);
    EXPECT_EQ(body().styleBorderStyle, QStringLiteral("none"));
    // Turning the border back on removes the inline style instead of naming one, so it reads back
    // as empty. The scroll bars work the same way: true hides them, false clears the setting.
    SetBodyBorder(&browser, 1);
    EXPECT_EQ(body().styleBorderStyle, QString());
    SetBodyScrollBars(&browser, true);
    EXPECT_EQ(body().styleOverflow, QStringLiteral("hidden"));
    SetBodyScrollBars(&browser, false);
    EXPECT_EQ(body().styleOverflow, QString());
    EXPECT_NO_THROW(SetBodyBorder(nullptr, 0));
    EXPECT_NO_THROW(SetBodyScrollBars(nullptr, true));
}

TEST_F(BrowserCommands, TextSizesReadBackAsTheLevelSet)
{
    EXPECT_EQ(GetTextSize(&browser), 0) << "no document";
    load(QStringLiteral("/size.html"), plainPageBody);
    EXPECT_EQ(GetTextSize(&browser), 2);
    // A fresh page reads 2, and each level in this order differs from the one before it, so a call
    // that did nothing would be noticed. The last step returns to the starting level.
    for (int level : {4, 3, 1, 0, 2}) {
        SetTextSize(&browser, level);
        EXPECT_EQ(GetTextSize(&browser), level);
    }
}

// The same bytes are read in two encodings. The word's first letter is byte CF in windows-1251,
// which a Latin reading shows as Ï. All six letters lie between C0 and FF, where ISO-8859-1 and
// windows-1252 agree, so fromLatin1 predicts the wrong text exactly.
TEST_F(BrowserCommands, APageIsShownAgainInTheChosenEncodingAndBack)
{
    const QString russian = QStringLiteral("Привет");
    QStringEncoder cp1251("windows-1251");
    ASSERT_TRUE(cp1251.isValid());
    const QByteArray bytes = "<html><head><title>t</title></head><body><p id='w'>" +
                             QByteArray(cp1251.encode(russian)) + "</p></body></html>";
    load(QStringLiteral("/cyrillic.html"), bytes, "text/html; charset=windows-1251");
    const QString address = browser.LocationURL();
    const auto word = [&] {
        return runPageScript(browser.page(),
                             QStringLiteral("document.getElementById('w').textContent"))
            .toString();
    };
    // The page has to decode properly first, otherwise the wait for a different word below would
    // succeed at once and prove nothing.
    ASSERT_EQ(word(), russian);

    EXPECT_TRUE(SetDocumentCharset(&browser, QStringLiteral("iso-8859-1")));
    // The page is shown again asynchronously, so the wait needs both conditions: the load has
    // ended and the word has changed.
    ASSERT_TRUE(waitUntil([&] { return !browser.Busy() && word() != russian; }));
    EXPECT_EQ(word(), QString::fromLatin1(cp1251.encode(russian)));
    // Browsers treat the label iso-8859-1 as windows-1252, so the document reports that name and
    // not the one requested.
    EXPECT_EQ(browser.Document()->charset(), QStringLiteral("windows-1252"));
    EXPECT_EQ(browser.LocationURL(), address);

    EXPECT_TRUE(SetDocumentCharset(&browser, AutomaticCharset));
    ASSERT_TRUE(waitUntil([&] { return !browser.Busy() && word() == russian; }));
    EXPECT_EQ(browser.LocationURL(), address);

    // Big5's empty name and unknown names are refused; the page stays as it is.
    EXPECT_FALSE(SetDocumentCharset(&browser, QString()));
    EXPECT_FALSE(SetDocumentCharset(&browser, QStringLiteral("no-such-charset")));
    EXPECT_FALSE(browser.Busy());
    EXPECT_FALSE(SetDocumentCharset(nullptr, QStringLiteral("utf-8")));
}

// The three matches include the capitalised Kiwi, so the search ignores case. Results arrive some
// time after a keystroke or click, hence a wait before each next step; clicking earlier would step
// from an unknown position.
TEST_F(BrowserCommands, FindBarCountsAndStepsThroughMatches)
{
    browser.resize(600, 400);
    browser.show();
    load(QStringLiteral("/find.html"), "<html><body>kiwi, Kiwi and more kiwi</body></html>");
    ShowFindDialog(&browser);
    FindBar *bar = browser.findBar();
    ASSERT_TRUE(bar->isVisible());
    bar->FindText->setText(QStringLiteral("kiwi"));
    EXPECT_TRUE(waitUntil([&] { return bar->MatchCount->text() == QStringLiteral("1 of 3"); }))
        << bar->MatchCount->text().toStdString();
    bar->NextButton->click();
    EXPECT_TRUE(waitUntil([&] { return bar->MatchCount->text() == QStringLiteral("2 of 3"); }));
    bar->PreviousButton->click();
    EXPECT_TRUE(waitUntil([&] { return bar->MatchCount->text() == QStringLiteral("1 of 3"); }));
    bar->FindText->setText(QStringLiteral("mango"));
    EXPECT_TRUE(waitUntil([&] { return bar->MatchCount->text() == QStringLiteral("No matches"); }));
    bar->CloseButton->click();
    EXPECT_FALSE(bar->isVisible());
}

TEST_F(BrowserCommands, CancellingThePrintDialogSaysSo)
{
    load(QStringLiteral("/print.html"), plainPageBody);
    // Both helpers must exist before PrintDocument, which does not return until its dialog is
    // closed.
    gui::MessageBoxAnswerer answerer;
    ModalCloser<QPrintDialog> closer;
    PrintDocument(&browser);
    EXPECT_TRUE(closer.seen);
    // An ASSERT, because the next lines index the first box and would read past the end of an
    // empty list.
    ASSERT_TRUE(answerer.waitForBoxes(1));
    EXPECT_EQ(answerer.seen()[0].text, QStringLiteral("Canceled by User"));
    EXPECT_EQ(answerer.seen()[0].buttonCount, 1);
}

TEST_F(BrowserCommands, APrintedPageIsWrittenAndAFailedPrintSaysSo)
{
    load(QStringLiteral("/print.html"), plainPageBody);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    struct Case
    {
        const char *what;
        QString pdf;
        bool written;
        QStringList messages;
    };
    const Case cases[] = {
        {"to a file", folder.filePath(QStringLiteral("page.pdf")), true, {}},
        {"into a folder that does not exist",
         folder.filePath(QStringLiteral("missing/page.pdf")),
         false,
         {QStringLiteral("Error While Printing")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A file that cannot be opened: Qt says so on its way to the failure.
        std::optional<qtwarnings::ExpectedMessage> cannotPaint, cannotPrint;
        // The optionals stay empty for the good case, so there a Qt warning is not expected. They
        // live for one pass of the loop and do not carry over to another case.
        if (!c.written) {
            cannotPaint.emplace(QtWarningMsg, QStringLiteral("QPainter::begin(): Returned false"));
            cannotPrint.emplace(
                QtWarningMsg,
                QStringLiteral("Failure to print on device: Could not open printer for painting."));
        }
        gui::MessageBoxAnswerer answerer;
        PrintDialogAccepter accepter(c.pdf);
        PrintDocument(&browser);
        EXPECT_TRUE(accepter.seen);
        QFile pdf(c.pdf);
        // A PDF starts with these five bytes. A file that is missing fails to open, which makes
        // the left side false and matches the case that writes nothing.
        EXPECT_EQ(pdf.open(QIODevice::ReadOnly) && pdf.read(5) == "%PDF-", c.written);
        if (!c.messages.isEmpty())
            EXPECT_TRUE(answerer.waitForBoxes(int(c.messages.size())));
        QStringList texts;
        for (const auto &box : answerer.seen())
            texts.append(box.text);
        // Comparing the whole list also catches a box too many, including one shown after a
        // successful print.
        EXPECT_EQ(texts, c.messages);
    }
}

// An empty current name and one that is an existing folder both count as no file named, so the
// title is used; a file path is kept untouched. In the title, slashes, backslash, colon,
// wildcards, quotes, angle brackets, bar and tab each become one underscore, while spaces and
// inner dots stay. A blank title or one with a leading dot gives page.pdf.
TEST(PdfFileName, OffersThePageTitleInTheFolderUnlessTheUserNamedAFile)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString docs = home.filePath(QStringLiteral("Documents"));
    struct Case
    {
        QString current;
        QString title;
        QString offered;
    };
    const Case cases[] = {
        {QString(), QStringLiteral("Add your site"), docs + QStringLiteral("/Add your site.pdf")},
        {home.path(), QStringLiteral("Add your site"), docs + QStringLiteral("/Add your site.pdf")},
        {home.filePath(QStringLiteral("mine.pdf")), QStringLiteral("Add your site"),
         home.filePath(QStringLiteral("mine.pdf"))},
        {QString(), QStringLiteral("Add/../b\\c: *?\"<>|\ttab"),
         docs + QStringLiteral("/Add_.._b_c_ _______tab.pdf")},
        {QString(), QStringLiteral("  "), docs + QStringLiteral("/page.pdf")},
        {QString(), QStringLiteral(".hidden"), docs + QStringLiteral("/page.pdf")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        EXPECT_EQ(PdfFileNameFor(c.current, c.title, docs), c.offered);
    }
}

TEST_F(BrowserCommands, APageWhosePrintCommandIsDisabledPrintsNothing)
{
    load(QStringLiteral("/plain.html"), plainPageBody);
    server.setHanging(QStringLiteral("/loading.html"));
    browser.Navigate(server.url(QStringLiteral("/loading.html")).toString());
    ASSERT_TRUE(browser.Busy());
    gui::MessageBoxAnswerer answerer;
    // Watches for QDialog, the base class, so it would notice the print dialog as well as the
    // preview.
    ModalCloser<QDialog> closer;
    PrintDocument(&browser);
    ShowPrintPreview(&browser);
    // Gives the 20 ms timer several ticks to find a dialog that opened without blocking the call;
    // checking at once could miss it.
    QTest::qWait(100);
    EXPECT_FALSE(closer.seen);
    EXPECT_TRUE(answerer.seen().isEmpty());
    browser.Stop();
}

TEST_F(BrowserCommands, PrintPreviewOpensAndCloses)
{
    load(QStringLiteral("/preview.html"), plainPageBody);
    ModalCloser<QPrintPreviewDialog> closer;
    ShowPrintPreview(&browser);
    // Checked straight after the call with no wait, so the preview has to run and close before
    // ShowPrintPreview returns.
    EXPECT_TRUE(closer.seen);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
