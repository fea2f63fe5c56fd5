// The internal tools window: its pages, the record view, the database tools, the known-site
// lists, the web search and the --internal start option, on the real main window with
// dBase.xml in a temporary program folder.
#include "CandidateLists.h"
#include "CommandLine.h"
#include "DBGrid.h"
#include "DBNavigator.h"
#include "GuiDialogs.h"
#include "GuiLoopbackServer.h"
#include "InternalToolsFixture.h"
#include "KnownSiteLists.h"
#include "RecordViewDelegate.h"
#include "TestCli.h"
#include "TopPanel.h"
#include "WebSearch.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrl>
#include <functional>
#include <unistd.h>

// The page checks go by index, so they fix the order of the tabs as well as their captions. The
// element panel is tested last because it needs another page in front.
TEST_F(InternalToolsTest, SixPagesWithTheirControlsAndDesignFirstWhenShown)
{
    startWithTools();
    EXPECT_EQ(tools->windowTitle(), "Special Form -- INTERNAL VELKOR VERSION ONLY");
    EXPECT_TRUE(tools->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    const QStringList pages = {"Extras", "Design",     "Doc Info",
                               "Addons", "TabSheet10", "TabSheet12"};
    // Stops here on a wrong count, as tabText() gives an empty string for an index out of range
    // and the loop would then report each page instead of the real cause.
    ASSERT_EQ(tools->PageControl1->count(), pages.size());
    for (int i = 0; i < pages.size(); ++i)
        EXPECT_EQ(tools->PageControl1->tabText(i), pages[i]);
    EXPECT_EQ(tools->PageControl1->currentWidget(), tools->Design);
    EXPECT_EQ(tools->chkDisablePopupMenu->text(), "SETUP SITES MODE");
    EXPECT_EQ(tools->Button5->text(), "batch search PHPLD&& cpLinks"); // shows one "&"
    EXPECT_EQ(tools->btnSearch->toolTip(), "Search Google");

    // Every showing turns to "Design" again.
    tools->PageControl1->setCurrentWidget(tools->Addons);
    // "Addons" was made current just before, so finding "Design" afterwards can only come from the
    // hide and show, not from a page that never changed.
    tools->hide();
    tools->show();
    EXPECT_EQ(tools->PageControl1->currentWidget(), tools->Design);

    // The element panel shows with its box.
    tools->PageControl1->setCurrentWidget(tools->Extras);
    EXPECT_FALSE(tools->PnlElementInfo1->isVisible());
    // A check box reacts to clicks on its box and text, not on its whole width, so the centre of a
    // wide one may miss. This point lies near the left edge, halfway down, where the box is drawn.
    const QPoint box(8, tools->chkShowElementInfo->height() / 2);
    QTest::mouseClick(tools->chkShowElementInfo, Qt::LeftButton, {}, box);
    EXPECT_TRUE(tools->PnlElementInfo1->isVisible());
    QTest::mouseClick(tools->chkShowElementInfo, Qt::LeftButton, {}, box);
    EXPECT_FALSE(tools->PnlElementInfo1->isVisible());

    // The grid of "TabSheet12" stays empty.
    EXPECT_EQ(tools->DBGrid1->table(), nullptr);
    EXPECT_EQ(tools->DBNavigator1->table(), nullptr);
}

TEST_F(InternalToolsTest, GetCurrRecordShowsTheRecordAsColouredPairsOfLines)
{
    startWithTools();
    // The button shows whatever record is current, so the table is put on its first record to make
    // the expected lines known.
    directories().first();
    QTest::mouseClick(tools->Button1, Qt::LeftButton);
    const QStringList view = lines(tools->ListBox1);
    // Each column takes two rows, its name with a colon and then its value: column c is at rows 2c
    // and 2c + 1, so column 0 gives "URL:" at 0 and the address at 1. The assertion also guards
    // the two index accesses below.
    ASSERT_EQ(view.size(), 2 * directories().columnCount());
    EXPECT_EQ(view[0], "URL:");
    EXPECT_EQ(view[1], "http://alpha.example");

    QListWidget *list = tools->ListBox1;
    // The rows measured next must be inside the visible part, since the picture holds nothing that
    // is scrolled away. The short wait lets pending layout and paint events run first.
    list->scrollToTop();
    QTest::qWait(20);
    const QRect nameRow = list->visualItemRect(list->item(0));
    const QRect valueRow = list->visualItemRect(list->item(1));
    EXPECT_EQ(nameRow.height(), RecordViewDelegate::RowHeight);
    // Grabs the viewport and not the whole list, because visualItemRect() gives viewport
    // coordinates. With the list's frame in the picture, the sampled points would be shifted.
    const QImage shot = list->viewport()->grab().toImage();
    // Right of the text, the row's own colour shows.
    const int x = list->viewport()->width() - 3;
    // Each sample is taken at half the row's height and three pixels from the right edge, away
    // from the borders between rows. Text long enough to reach that edge would spoil the
    // comparison.
    EXPECT_EQ(QColor(shot.pixel(x, nameRow.center().y())), RecordViewDelegate::nameRowColour());
    EXPECT_EQ(QColor(shot.pixel(x, valueRow.center().y())), RecordViewDelegate::valueRowColour());
}

TEST_F(InternalToolsTest, DeleteBadSitesDropsTheMarkedDirectoriesAndSavesTheFile)
{
    startWithTools();
    // Made before the click, so that it is already in place when the box opens. It collects the
    // boxes in order, and the second click's box is therefore seen()[1].
    gui::MessageBoxAnswerer answerer;
    QTest::mouseClick(tools->Button3, Qt::LeftButton);
    ASSERT_TRUE(answerer.waitForBoxes(1));
    EXPECT_EQ(answerer.seen()[0].text, "Bad sites: 2");
    EXPECT_EQ(answerer.seen()[0].buttonCount, 1);
    // Five records less the two bad ones leave three. The table in memory and the file are checked
    // separately, since deleting and saving are two steps.
    EXPECT_EQ(directories().recordCount(), 3);
    EXPECT_EQ(databaseOnDisk()->recordCount(), 3);
    // The helper gives this marker for an address the file lacks, which keeps a deleted directory
    // apart from one whose column is merely empty.
    EXPECT_EQ(columnOnDisk(QStringLiteral("http://bad-one.example/"), QStringLiteral("URL")),
              "<no such directory>");
    EXPECT_EQ(columnOnDisk(QStringLiteral("http://bad-two.example/"), QStringLiteral("URL")),
              "<no such directory>");

    // Nothing left to delete: the count is 0 and the file is written all the same.
    ASSERT_TRUE(QFile::remove(dbasePath()));
    // The file was removed just before, so reading three records from it again shows that this
    // click wrote it, even with no record deleted.
    QTest::mouseClick(tools->Button3, Qt::LeftButton);
    ASSERT_TRUE(answerer.waitForBoxes(2));
    EXPECT_EQ(answerer.seen()[1].text, "Bad sites: 0");
    EXPECT_EQ(databaseOnDisk()->recordCount(), 3);
}

TEST_F(InternalToolsTest, LoginRequiredCountsWithoutChangingAnything)
{
    startWithTools();
    const QByteArray before = testfiles::readAll(dbasePath());
    gui::MessageBoxAnswerer answerer;
    QTest::mouseClick(tools->Button4, Qt::LeftButton);
    ASSERT_TRUE(answerer.waitForBoxes(1));
    EXPECT_EQ(answerer.seen()[0].text, "Login Required: 2");
    // Counting walks the table and leaves it on the last record. What stays unchanged is the data,
    // not the current position.
    EXPECT_EQ(directories().recNo(), directories().recordCount());
    EXPECT_EQ(testfiles::readAll(dbasePath()), before);
}

TEST_F(InternalToolsTest, MarkInDbGivesPhpLdSitesTheirSubmitPageAndSavesIt)
{
    startWithTools();
    // The first line differs from the stored address only in case and must still match. The second
    // names no directory in the table: it is listed but marks nothing.
    ASSERT_TRUE(testfiles::writeAll(folder.filePath(KnownSiteLists::phpLdFileName),
                                    "HTTP://ALPHA.EXAMPLE\r\nhttp://elsewhere.example/\r\n"));
    // This list has to exist even though the checks below are about the other one, because marking
    // does not start while either file is missing.
    ASSERT_TRUE(testfiles::writeAll(folder.filePath(KnownSiteLists::cpLinksFileName),
                                    "http://plain.example/\r\n"));
    QTest::mouseClick(tools->Button6, Qt::LeftButton);
    // The list box keeps the spelling of the file, capitals included, although the matching
    // ignores case.
    EXPECT_EQ(lines(tools->phpLD),
              QStringList({"HTTP://ALPHA.EXAMPLE", "http://elsewhere.example/"}));
    EXPECT_EQ(lines(tools->cpLinks), QStringList({"http://plain.example/"}));
    ASSERT_TRUE(
        DirectoryDatabase::findByAddress(directories(), QStringLiteral("http://alpha.example")));
    EXPECT_EQ(current(QStringLiteral("SubmitLink")), "http://alpha.example/submit.php");
    EXPECT_EQ(window->windowTitle(), "5") << "the last record's number, as progress";
    EXPECT_EQ(columnOnDisk(QStringLiteral("http://alpha.example"), QStringLiteral("SubmitLink")),
              "http://alpha.example/submit.php")
        << "saved at once";

    // "save dbase" on the last page writes the file as it is now, not the table held here.
    RecordTable &held = directories();
    ASSERT_TRUE(DirectoryDatabase::findByAddress(held, QStringLiteral("http://plain.example/")));
    // Changes the record in memory without saving it. That makes the table and the file differ, so
    // the next click shows which of the two gets written.
    held.writeCurrent([&] { held.fieldByName(QStringLiteral("Notes")).setValue("held only"); });
    QTest::mouseClick(tools->Button8, Qt::LeftButton);
    // Still empty: the note held in memory did not reach the file. The submit link below survives
    // because marking had already saved it.
    EXPECT_EQ(columnOnDisk(QStringLiteral("http://plain.example/"), QStringLiteral("Notes")), "");
    EXPECT_EQ(columnOnDisk(QStringLiteral("http://alpha.example"), QStringLiteral("SubmitLink")),
              "http://alpha.example/submit.php");
}

TEST_F(InternalToolsTest, MarkInDbReportsAMissingListAndDoesNotStart)
{
    startWithTools();
    // Only one of the two lists is written, and it names a directory that would be marked if the
    // work began before both files were found.
    ASSERT_TRUE(testfiles::writeAll(folder.filePath(KnownSiteLists::phpLdFileName),
                                    "http://alpha.example\r\n"));
    gui::MessageBoxAnswerer answerer;
    QTest::mouseClick(tools->Button6, Qt::LeftButton);
    ASSERT_TRUE(answerer.waitForBoxes(1));
    EXPECT_TRUE(answerer.seen()[0].text.contains(KnownSiteLists::cpLinksFileName));
    ASSERT_TRUE(
        DirectoryDatabase::findByAddress(directories(), QStringLiteral("http://alpha.example")));
    // The old link is still there and the list box below is empty, so the missing file stopped the
    // work before the readable list had any effect.
    EXPECT_EQ(current(QStringLiteral("SubmitLink")), "http://alpha.example/old.php");
    EXPECT_TRUE(lines(tools->phpLD).isEmpty());
}

TEST_F(InternalToolsTest, BatchSearchFromTheLastQueueRecordLooksAtThatRecordOnly)
{
    startWithTools();
    // Ends in a bare LF on purpose. The 21 bytes written here come back as 22 below, which shows
    // that the line end was made anew and not copied.
    ASSERT_TRUE(testfiles::writeAll(folder.filePath(KnownSiteLists::phpLdFileName),
                                    "http://alpha.example\n"));
    // No cplinks.txt: the batch search goes on without it.
    RecordTable *queue = window->queue().queueTable();
    ASSERT_GT(queue->recordCount(), 1);
    // The batch search begins at the queue's current record, so starting on the last one leaves a
    // single record to look at.
    queue->setRecNo(queue->recordCount());
    // A known title beforehand, so that the record number found after the click must have been set
    // by this run.
    window->setWindowTitle(QStringLiteral("before"));
    QTest::mouseClick(tools->Button5, Qt::LeftButton);
    EXPECT_EQ(window->windowTitle(), QString::number(queue->recordCount()));
    EXPECT_EQ(lines(tools->phpLD), QStringList({"http://alpha.example"}));
    // The lists are written back, CR LF after every line.
    EXPECT_EQ(testfiles::readAll(folder.filePath(KnownSiteLists::phpLdFileName)),
              "http://alpha.example\r\n");
    // A list without lines has no line ends either, so nothing at all is read back for it.
    EXPECT_EQ(testfiles::readAll(folder.filePath(KnownSiteLists::cpLinksFileName)), "");
}

// A list line with spaces around its address still names the directory, and an address that
// ends in "/" gets no second slash before the page.
TEST_F(InternalToolsTest, MarkInDbMatchesLinesWithSpacesAroundAndJoinsWithOneSlash)
{
    startWithTools();
    // One line has spaces on both sides and the other a tab before its CR LF. The list boxes below
    // show both without them, so the trimming is done on reading and not just for the comparison.
    ASSERT_TRUE(testfiles::writeAll(folder.filePath(KnownSiteLists::phpLdFileName),
                                    "  http://plain.example/ \r\nhttp://alpha.example\t\r\n"));
    // An empty file, not a missing one: marking would otherwise stop with a message.
    ASSERT_TRUE(testfiles::writeAll(folder.filePath(KnownSiteLists::cpLinksFileName), ""));
    QTest::mouseClick(tools->Button6, Qt::LeftButton);
    EXPECT_EQ(lines(tools->phpLD), QStringList({"http://plain.example/", "http://alpha.example"}));
    // The two addresses cover both ways of joining: one ends in "/" and gets "submit.php", the
    // other does not and gets "/submit.php". Each result has exactly one slash before the page
    // name.
    for (const auto &[url, submitLink] :
         {std::pair{"http://plain.example/", "http://plain.example/submit.php"},
          std::pair{"http://alpha.example", "http://alpha.example/submit.php"}}) {
        // The lookup also makes the found directory the current record, which is where current()
        // reads from. It has to come before the check in every round.
        ASSERT_TRUE(DirectoryDatabase::findByAddress(directories(), QString::fromLatin1(url)));
        EXPECT_EQ(current(QStringLiteral("SubmitLink")), QString::fromLatin1(submitLink));
    }
}

// The batch search writes the lists back; one that was UTF-8 stays UTF-8, byte for byte.
TEST_F(InternalToolsTest, BatchSearchKeepsAUtf8ListInUtf8)
{
    startWithTools();
    // Both non-ASCII characters are valid UTF-8 here: two bytes for the first, three for the
    // second. When editing, mind that a hex escape takes in every hex digit after it; these end
    // because "." and "u" are not hex digits.
    const QByteArray cpLinks = "http://caf\xc3\xa9.example\r\nhttp://\xe2\x82\xacuro.example\r\n";
    // The lone EF byte would need two continuation bytes in UTF-8 but is followed by "v", so this
    // list cannot be read as UTF-8. The two files thus show that the encoding is kept for each
    // list on its own.
    const QByteArray phpLd = "http://alpha.example\r\nhttp://na\xefve.example\r\n"; // 1252
    ASSERT_TRUE(testfiles::writeAll(folder.filePath(KnownSiteLists::cpLinksFileName), cpLinks));
    ASSERT_TRUE(testfiles::writeAll(folder.filePath(KnownSiteLists::phpLdFileName), phpLd));
    // From the first record the search goes through the whole queue. Since it adds nothing to the
    // lists, the files can be compared byte for byte.
    window->queue().queueTable()->first(); // a queue of directories in neither list
    QTest::mouseClick(tools->Button5, Qt::LeftButton);
    EXPECT_EQ(lines(tools->cpLinks), QStringList({QStringLiteral(u"http://caf\u00e9.example"),
                                                  QStringLiteral(u"http://\u20acuro.example")}));
    EXPECT_EQ(testfiles::readAll(folder.filePath(KnownSiteLists::cpLinksFileName)), cpLinks);
    EXPECT_EQ(testfiles::readAll(folder.filePath(KnownSiteLists::phpLdFileName)), phpLd);
}

TEST_F(InternalToolsTest, CandidateListsAndTheKeywordsDoubleClick)
{
    startWithTools();
    QListView *keywords = tools->eKeywords;
    ASSERT_NE(keywords->model(), nullptr);
    // The view uses the very model the candidate lists own, not a copy, so a rebuilt list shows up
    // without being set again.
    EXPECT_EQ(keywords->model(), state->candidateLists().model(QStringLiteral("_Keywords")));
    ASSERT_EQ(keywords->model()->rowCount(), 2);
    EXPECT_EQ(keywords->model()->index(1, 0).data().toString(), "tags");

    tools->PageControl1->setCurrentWidget(tools->Addons);
    QTest::qWait(20);
    const QRect cell = keywords->visualRect(keywords->model()->index(1, 0));
    // An item view reports a double click only on a cell that was pressed before, so a plain click
    // on the same cell goes first.
    QTest::mouseClick(keywords->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(keywords->viewport(), Qt::LeftButton, {}, cell.center());
    // The double click finds the directory whose keywords field is called "tags", makes it current
    // and turns to the last page.
    EXPECT_EQ(current(QStringLiteral("URL")), "http://login.example/");
    EXPECT_EQ(tools->PageControl1->currentWidget(), tools->TabSheet12);

    // A name no directory uses leaves the current record where it was.
    tools->PageControl1->setCurrentWidget(tools->Addons);
    // Differs from "tags" in case alone and still finds nothing, so case counts in this lookup.
    // The page turns even without a match.
    window->internalTools().eKeywordsDblClick(QStringLiteral("TAGS"));
    EXPECT_EQ(current(QStringLiteral("URL")), "http://login.example/");
    EXPECT_EQ(tools->PageControl1->currentWidget(), tools->TabSheet12);
}

TEST_F(InternalToolsTest, WebSearchSendsTheTextUnencodedToTheSearchService)
{
    EXPECT_EQ(WebSearch::address(QStringLiteral("two words")),
              WebSearch::Host + "/search?ie=ISO-8859-1&hl=de&q=two words");
    startWithTools();
    guitest::LoopbackServer server;
    ASSERT_TRUE(server.isListening());
    server.setResponse(QStringLiteral("/search"), guitest::plainPageBody);
    // Points the search at the local server, so the test needs no outside network. The trailing
    // slash is dropped because the address goes on with "/search", and "//search" would be a
    // different path.
    window->internalTools().webSearchHost =
        server.url(QString()).toString(QUrl::StripTrailingSlash);
    tools->PageControl1->setCurrentWidget(tools->Addons);
    tools->edSearch->setText(QStringLiteral("web directory"));
    QTest::keyClick(tools->edSearch, Qt::Key_Return);
    ASSERT_EQ(server.requestsFor(QStringLiteral("/search")).size(), 1);
    EXPECT_EQ(server.requestsFor(QStringLiteral("/search"))[0].query,
              "ie=ISO-8859-1&hl=de&q=web directory");
    // Checked right after the key press with no waiting in the test, so the search itself must
    // return only when the page is complete.
    EXPECT_EQ(activeBrowser()->ReadyState(), READYSTATE_COMPLETE) << "waited for";
}

TEST_F(InternalToolsTest, ReloadVariantRebuildsTheCandidateLists)
{
    startWithTools();
    QStringListModel *titles = state->candidateLists().model(QStringLiteral("_Title"));
    const int before = titles->rowCount();
    ASSERT_TRUE(
        DirectoryDatabase::findByAddress(directories(), QStringLiteral("http://plain.example/")));
    // Changes the table alone. The candidate lists do not follow by themselves, which is why the
    // button has to be clicked.
    directories().writeCurrent(
        [&] { directories().fieldByName(QStringLiteral("_Title")).setValue("site_title"); });
    QTest::mouseClick(tools->Button2, Qt::LeftButton);
    // One new name makes one new row. Rows count from 0, so the row with index "before" is the
    // added one, at the end of the list.
    ASSERT_EQ(titles->rowCount(), before + 1);
    EXPECT_EQ(titles->index(before, 0).data().toString(), "site_title");
}

TEST_F(InternalToolsTest, TheInternalPanelShowsOnlyWhenTheRunAsksForIt)
{
    startWithWelcomePage();
    createTools();
    EXPECT_FALSE(window->topPanel().panel()->isVisible());

    window->topPanel().showForRun(true);
    EXPECT_TRUE(window->topPanel().panel()->isVisible());
    EXPECT_TRUE(window->topPanel().panel()->isEnabled());
    // Closing a project must not undo what the start option chose, so the panel is checked again
    // afterwards.
    action("CloseProject1")->trigger();
    EXPECT_TRUE(window->topPanel().panel()->isVisible())
        << "closing a project keeps it for the run";
    QTest::mouseClick(window->topPanel().internalButton(), Qt::LeftButton);
    EXPECT_TRUE(tools->isVisible());
    EXPECT_EQ(tools->PageControl1->currentWidget(), tools->Design);

    window->topPanel().showForRun(false);
    EXPECT_FALSE(window->topPanel().panel()->isVisible());
    EXPECT_FALSE(window->topPanel().panel()->isEnabled());
}

TEST(InternalStartOption, HelpNamesTheOption)
{
    QProcess program;
    program.start(QStringLiteral(QUORVANE_PROGRAM), {QStringLiteral("--help")});
    // Fails as well when the program could not be started, so the exit code below belongs to a run
    // that really ended. The limit is 30 seconds.
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 0);
    const QString help = QString::fromUtf8(program.readAllStandardOutput());
    EXPECT_TRUE(help.contains(QStringLiteral("--internal"))) << qPrintable(help);
    EXPECT_TRUE(help.contains(QStringLiteral("INTERNAL"))) << qPrintable(help);
}

TEST(InternalStartOption, OnlyTheOptionShowsThePanel)
{
    const std::optional<StartOptions> internal =
        startOptionsOf({QStringLiteral("quorvane"), QStringLiteral("--internal")});
    ASSERT_TRUE(internal.has_value());
    EXPECT_TRUE(internal->internal);
    EXPECT_FALSE(internal->selfTest);
    for (const QStringList &arguments :
         {QStringList{QStringLiteral("quorvane")},
          QStringList{QStringLiteral("quorvane"), QStringLiteral("--self-test")}}) {
        const std::optional<StartOptions> options = startOptionsOf(arguments);
        ASSERT_TRUE(options.has_value());
        EXPECT_FALSE(options->internal) << qPrintable(arguments.join(' '));
    }
    // A shortened option is refused: the result is empty, not options with a default value.
    EXPECT_FALSE(startOptionsOf({QStringLiteral("quorvane"), QStringLiteral("--intern")}));
}

namespace {

// The window program started with --self-test from a program folder of its own (a link to the
// built program in a scratch folder beside it), with dBase.xml and what `welcome` makes of the
// welcome page.
testfiles::CliRun runSelfTest(const std::function<bool(const QString &folder)> &welcome)
{
    testfiles::CliRun run;
    const QFileInfo program(QStringLiteral(QUORVANE_PROGRAM));
    // Made beside the program because a hard link cannot cross file systems. The folder removes
    // itself when this function returns, after the run has ended.
    QTemporaryDir folder(program.absolutePath() + QStringLiteral("/self-test-XXXXXX"));
    const QString copy = folder.filePath(program.fileName());
    // The steps run from left to right and stop at the first failure. The copy is tried only if
    // linking fails, and the callback comes last, when the folder already holds the program and
    // the database.
    if (!folder.isValid() ||
        (::link(QFile::encodeName(program.filePath()).constData(),
                QFile::encodeName(copy).constData()) != 0 &&
         !QFile::copy(program.filePath(), copy)) ||
        !QFile::copy(QStringLiteral(QUORVANE_SOURCE_DIR "/resources/dBase.xml"),
                     folder.filePath(QStringLiteral("dBase.xml"))) ||
        !welcome(folder.path())) {
        run.err = QStringLiteral("the program folder could not be made");
        return run;
    }
    return testfiles::runProgram(copy, {QStringLiteral("--self-test")},
                                 QProcessEnvironment::systemEnvironment(), 120000);
}

} // namespace

TEST(SelfTestOption, AWelcomePageThatIsNotThereFailsTheSelfTest)
{
    // Each case prepares the folder and returns whether that worked. The first does nothing, so
    // the page is absent; the second makes a folder of that name, which exists but is no page.
    // Both must end in the same error.
    const struct
    {
        const char *what;
        std::function<bool(const QString &)> welcome;
    } cases[] = {
        {"missing", [](const QString &) { return true; }},
        {"a folder",
         [](const QString &folder) { return QDir(folder).mkdir(QStringLiteral("welcome.html")); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const testfiles::CliRun run = runSelfTest(c.welcome);
        EXPECT_EQ(run.status, 1) << run.err.toStdString();
        EXPECT_FALSE(run.out.contains(QStringLiteral("welcome page loaded")))
            << run.out.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("welcome.html\" is missing")))
            << run.err.toStdString();
    }
}

TEST(SelfTestOption, TheWelcomePageLoadedIsReported)
{
    // The scratch folder's name is random, so the expected address is known only inside the
    // callback, which stores it here for the comparison after the run.
    QString shown;
    const testfiles::CliRun run = runSelfTest([&](const QString &folder) {
        shown = QUrl::fromLocalFile(folder + QStringLiteral("/welcome.html")).toString();
        return QFile::copy(QStringLiteral(QUORVANE_SOURCE_DIR "/resources/welcome.html"),
                           folder + QStringLiteral("/welcome.html"));
    });
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    // Compares the whole output, so any further line on standard output makes this fail.
    EXPECT_EQ(run.out, QStringLiteral("welcome page loaded: ") + shown + QLatin1Char('\n'));
}
