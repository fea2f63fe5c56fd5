// The queue in the real main window: the load and exclusion, the grid (colours, sorting, menus),
// the opening commands and the list export.
#include "WorkflowFixture.h"

#include "BoldTitleHeader.h"
#include "DBGrid.h"
#include "GuiDialogs.h"
#include "GuiPaintedText.h"

#include <QAction>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QSplitter>

// Drives the queue through the real main window. A test first calls openWith, which writes the
// database and the project, starts the window and opens the project; the other helpers need that
// window. It then clicks in the grid or calls the command handlers directly, and compares the
// queue table, the tab captions, drawn pixels or the files in the test folder. The tests lean on
// directory i being written with rank i, so ranks and addresses can be derived from each other.
class QueueGrid : public WorkflowFixture
{
protected:
    // Starts the window on a database of `count` directories (-1: the one written already)
    // and opens a project with the given results.
    void openWith(int count, ProjectData &data)
    {
        // A negative count leaves the file on disk as it is, for a test that has prepared its own;
        // zero or more overwrites it.
        if (count >= 0)
            writeDatabase(count);
        fillSiteValues(data);
        // The project has to be on disk before the window is started and asked to open it by name.
        createProject(QStringLiteral("Site1"), data);
        startWindow();
        // Equal shares give the grid enough room for the tests that click into it or read what it
        // paints.
        window->splitter()->setSizes({500, 500});
        ASSERT_TRUE(openProject(QStringLiteral("Site1")));
        QTest::qWait(50); // the grid takes its place before a test clicks into it
    }
    void openWith(int count)
    {
        ProjectData data;
        openWith(count, data);
    }

    BoldTitleHeader *titles() const
    {
        // The cast is unchecked, so it holds only as long as the queue grid is given a
        // BoldTitleHeader as its horizontal header.
        return static_cast<BoldTitleHeader *>(window->queue().queueGrid()->horizontalHeader());
    }
    void clickTitle(int column)
    {
        QHeaderView *header = titles();
        // A press close to a section's edge starts a resize instead of a sort, so the click lands
        // five pixels inside the section, at half height.
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    }
    QStringList queueRanks() const
    {
        QStringList ranks;
        RecordTable *queue = window->queue().queueTable();
        // Reads the table and not the grid, row by row in the order its active index gives, so the
        // result shows both the stored ranks and the current sorting.
        for (int row = 0; row < queue->recordCount(); ++row)
            ranks << queue->rawTextAt(row, queue->columnIndex(QStringLiteral("PR")));
        return ranks;
    }
    int queueRowOf(const QString &url) const { return queueUrls().indexOf(url); }

    // The background of a queue row as drawn, away from its text and grid lines.
    QColor rowBackground(int row)
    {
        // The selection colour would cover the row's own background, so the selection goes first.
        window->queue().queueGrid()->clearSelection();
        QApplication::processEvents();
        const QImage image = window->queue().queueGrid()->viewport()->grab().toImage();
        const QRect cell = window->queue().queueGrid()->visualRect(
            window->queue().queueGrid()->model()->index(row, 1));
        // Two pixels right of and one below the cell's corner lies in front of the text. Cell
        // coordinates serve directly as image pixels, which needs a device pixel ratio of 1.
        return image.pixelColor(cell.left() + 2, cell.top() + 1);
    }
    void selectRows(const QList<int> &rows)
    {
        QItemSelectionModel *selection = window->queue().queueGrid()->selectionModel();
        selection->clearSelection();
        // Each call adds a whole row to the selection, so rows need not be adjacent. The list must
        // not be empty, because its first entry becomes the current row.
        for (int row : rows)
            selection->select(window->queue().queueGrid()->model()->index(row, 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // NoUpdate moves the current row without touching the selection; a plain setCurrentIndex
        // on the view would replace the rows just selected.
        selection->setCurrentIndex(window->queue().queueGrid()->model()->index(rows.first(), 0),
                                   QItemSelectionModel::NoUpdate);
        QApplication::processEvents(); // the table follows the grid's current row
        QApplication::processEvents();
    }
};

// Six directories are reduced to three: 3 is submitted, 4 is listed and 5 is an error. The
// remaining ones have rank 0, an empty rank and rank -5, and all three must show as 0. Directory 0
// stays although its upper-case form is among the submitted and its form without the last slash is
// among the listed, because the comparison is exact.
TEST_F(QueueGrid, LoadShowsRanksAsZeroAndKeepsOnlyExactlyMatchingResultsOut)
{
    writeDatabase(6);
    RecordTable dbase;
    dbase.loadFromFile(folder.filePath(QStringLiteral("dBase.xml")));
    dbase.setLogChanges(false);
    // Record numbers count from 1, so record 2 is directory 1, which loses its rank, and record 3
    // is directory 2, which gets a negative one.
    dbase.setRecNo(2);
    dbase.edit();
    dbase[QStringLiteral("PR")].clear();
    dbase.post();
    dbase.setRecNo(3);
    dbase.edit();
    dbase[QStringLiteral("PR")].setValue(-5);
    dbase.post();
    dbase.saveToFile(folder.filePath(QStringLiteral("dBase.xml")));
    // Taken after the edits and before the window starts, so the later comparison shows that the
    // ranks become 0 in memory while the file keeps its empty and negative values.
    const QByteArray shipped = testfiles::readAll(folder.filePath(QStringLiteral("dBase.xml")));

    ProjectData data;
    const QDate day(2026, 1, 2);
    data.cdsSubmittted.appendRecord({directoryUrl(3), 1, directoryUrl(3), {}, {}, {}, day});
    // Differences of letter case or a trailing slash name another address.
    data.cdsSubmittted.appendRecord(
        {directoryUrl(0).toUpper(), 1, directoryUrl(0).toUpper(), {}, {}, {}, day});
    data.cdsListed.appendRecord({directoryUrl(4), 1, directoryUrl(4), {}, {}, {}, day});
    data.cdsListed.appendRecord({directoryUrl(0).chopped(1), 1, {}, {}, {}, {}, day});
    data.cdsErrors.appendRecord({directoryUrl(5), day});
    // -1, because writing the database again would undo the two edited ranks.
    openWith(-1, data);
    EXPECT_EQ(queueUrls(), QStringList({directoryUrl(0), directoryUrl(1), directoryUrl(2)}));
    EXPECT_EQ(queueCaption(), QStringLiteral("Directories (3)"));
    EXPECT_EQ(queueRanks(), QStringList({"0", "0", "0"}));
    EXPECT_EQ(testfiles::readAll(folder.filePath(QStringLiteral("dBase.xml"))), shipped);

    QAbstractItemModel *model = window->queue().queueGrid()->model();
    ASSERT_EQ(model->columnCount(), 2);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("PR"));
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("URL"));
    EXPECT_EQ(window->queue().queueGrid()->columnWidth(0), 23);
    EXPECT_EQ(window->queue().queueGrid()->columnWidth(1), 300);
    EXPECT_TRUE(window->queue().directoryGrid()->isHidden());
    EXPECT_FALSE(window->queue().directoryGrid()->isEnabled());
    EXPECT_FALSE(progressWindow->isVisible());
}

TEST_F(QueueGrid, NextUsesTheFreeTabThenSkipsOpenRowsAndOpenRowsAreSilver)
{
    openWith(3);
    window->queue().ToolButton3Click();
    // The count stays at 1 because the free tab took the page; a second tab would mean it was
    // passed over.
    EXPECT_EQ(window->tabs().strip()->count(), 1);
    EXPECT_EQ(activeCaption(), directoryUrl(0));
    // The directory's submission page opens; its tab keeps the directory's address.
    EXPECT_EQ(window->tabs().ActiveBrowser()->LocationURL(), directoryUrl(0) + "submit.html");

    // Row 0 is open by now, so this click moves on to row 1, and with no free tab left it adds
    // one.
    window->queue().ToolButton3Click();
    ASSERT_EQ(window->tabs().strip()->count(), 2);
    EXPECT_EQ(activeCaption(), directoryUrl(1));
    EXPECT_EQ(window->tabs().tabCaptions(), QStringList({directoryUrl(0), directoryUrl(1)}));

    const QColor silver(192, 192, 192);
    EXPECT_EQ(rowBackground(0), silver);
    EXPECT_EQ(rowBackground(1), silver);
    // Row 2 has not been opened and serves as the counterpart: without it, a grid drawn silver
    // throughout would pass.
    EXPECT_NE(rowBackground(2), silver);

    window->tabs().CloseTab1Click(); // the tab of directory 1
    // The row may be repainted some time after the tab has gone, so the colour is polled. Row 0
    // must stay silver, since its tab is still open.
    ASSERT_TRUE(guitest::waitUntil([&] { return rowBackground(1) != silver; }));
    EXPECT_EQ(rowBackground(0), silver);
}

TEST_F(QueueGrid, NextAtTheEndOfTheQueueActivatesTheLastRowsTab)
{
    openWith(2);
    window->queue().OpenNext51Click();
    // The end of the run is read from the flag and not from a tab count, because a queue of two
    // rows cannot reach five tabs.
    ASSERT_TRUE(guitest::waitUntil([&] { return !window->queue().isOpeningNextTabs(); }));
    // Two rows: the first opens in the free tab, the second in a new one; after that "Next"
    // runs out on the last row and only activates its tab.
    EXPECT_EQ(window->tabs().tabCaptions(), QStringList({directoryUrl(0), directoryUrl(1)}));
    EXPECT_EQ(activeCaption(), directoryUrl(1));
}

// The tabs open one after another as their pages complete; the click itself returns at once,
// so no handler runs inside a wait of it.
TEST_F(QueueGrid, OpenNextFiveOpensFiveTabsWithoutWaitingInTheClick)
{
    openWith(7);
    window->queue().OpenNext51Click();
    // Read straight after the call: a handler that waited for its pages would return with the flag
    // cleared and five tabs present.
    EXPECT_TRUE(window->queue().isOpeningNextTabs());
    EXPECT_LT(window->tabs().tabCaptions().size(), 5);
    // Five pages load one after another, hence the longer limit of a minute.
    ASSERT_TRUE(guitest::waitUntil([&] { return !window->queue().isOpeningNextTabs(); }, 60000));
    EXPECT_EQ(window->tabs().tabCaptions(),
              QStringList({directoryUrl(0), directoryUrl(1), directoryUrl(2), directoryUrl(3),
                           directoryUrl(4)}));
    for (int i = 0; i < window->tabs().strip()->count(); ++i) {
        TWebbrowser *browser = window->tabs().browserOfTab(i);
        ASSERT_NE(browser, nullptr);
        // Nothing waits for the pages here, so a cleared flag must mean that the last page is
        // complete as well, not just that its tab exists.
        EXPECT_EQ(browser->ReadyState(), READYSTATE_COMPLETE) << i;
    }
    // "Next" goes on after them.
    window->queue().ToolButton3Click();
    EXPECT_EQ(activeCaption(), directoryUrl(5));
}

TEST_F(QueueGrid, TitleClicksToggleTheOrderAndMoveTheBoldTitle)
{
    openWith(5);
    // -1 stands for no sorted column, the state before the first title click.
    EXPECT_EQ(window->queue().SortedColumn(), -1);
    clickTitle(0);
    EXPECT_EQ(queueRanks(), QStringList({"0", "1", "2", "3", "4"}));
    clickTitle(0);
    EXPECT_EQ(queueRanks(), QStringList({"4", "3", "2", "1", "0"}));
    // The index name is the column name followed by __IdxA for ascending or __IdxD for descending:
    // the second click on PR gives PR__IdxD, the first on URL gives URL__IdxA. The queue and the
    // directory table behind it must carry the same one.
    EXPECT_EQ(window->queue().queueTable()->indexName(), QStringLiteral("PR__IdxD"));
    EXPECT_EQ(state->directories().indexName(), QStringLiteral("PR__IdxD"));
    EXPECT_EQ(titles()->boldSection(), 0);

    clickTitle(1);
    EXPECT_EQ(window->queue().SortedColumn(), 1);
    EXPECT_EQ(titles()->boldSection(), 1);
    EXPECT_EQ(window->queue().queueTable()->indexName(), QStringLiteral("URL__IdxA"));
    // The addresses are sorted separately and compared with the queue's own order, so the check
    // does not depend on the port or path in them.
    QStringList sorted = queueUrls();
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(queueUrls(), sorted);

    // The sorted column stays bold across a reload; the new directory table starts unsorted.
    window->queue().LoadDatabase();
    EXPECT_EQ(titles()->boldSection(), 1);
    EXPECT_EQ(state->directories().indexName(), QString());
}

TEST_F(QueueGrid, ContextMenuOffersOneRowInANewTabOrOpenSelectedForSeveral)
{
    openWith(4);
    selectRows({2});
    // The handler is called without opening the menu: it sets the items' visibility and text from
    // the selection, so the selection has to be made first.
    window->queue().PopupMenu2Popup();
    EXPECT_TRUE(window->actions().action(QStringLiteral("N12"))->isVisible());
    EXPECT_FALSE(window->actions().action(QStringLiteral("OpenSelected1"))->isVisible());
    EXPECT_EQ(window->actions().action(QStringLiteral("N12"))->text(),
              directoryUrl(2) + " (in new tab)");
    // The two addresses differ: one identifies the directory, the other is its submission page,
    // the one that gets loaded.
    EXPECT_EQ(window->queue().CurrentDirURL(), directoryUrl(2));
    EXPECT_EQ(window->queue().CurrentOpenURL(), directoryUrl(2) + "submit.html");

    // Row 2 is left out on purpose. Opening the range from the first to the last selected row
    // would add its tab and fail the comparison below.
    selectRows({0, 1, 3});
    window->queue().PopupMenu2Popup();
    EXPECT_FALSE(window->actions().action(QStringLiteral("N12"))->isVisible());
    EXPECT_TRUE(window->actions().action(QStringLiteral("OpenSelected1"))->isVisible());
    window->queue().OpenSelected1Click();
    // "Browser" is still the first caption: unlike "Next", this command leaves the free tab alone
    // and gives each row a new one.
    EXPECT_EQ(window->tabs().tabCaptions(),
              QStringList({"Browser", directoryUrl(0), directoryUrl(1), directoryUrl(3)}));
}

TEST_F(QueueGrid, DoubleClickOpensTheRowInTheActiveTabOrActivatesItsTab)
{
    openWith(3);
    auto doubleClickRow = [&](int row) {
        const QRect cell = window->queue().queueGrid()->visualRect(
            window->queue().queueGrid()->model()->index(row, 1));
        // A real double-click begins with an ordinary click, which also makes the row current, so
        // both are sent.
        QTest::mouseClick(window->queue().queueGrid()->viewport(), Qt::LeftButton, {},
                          cell.center());
        QTest::mouseDClick(window->queue().queueGrid()->viewport(), Qt::LeftButton, {},
                           cell.center());
    };
    doubleClickRow(1);
    EXPECT_EQ(window->tabs().tabCaptions(), QStringList({directoryUrl(1)}));
    // The blank tab takes the focus away from the row's tab. Without it the second double-click
    // would find that tab active already and prove nothing.
    window->tabs().NewTabBlankClick();
    ASSERT_EQ(window->tabs().strip()->currentIndex(), 1);
    doubleClickRow(1);
    EXPECT_EQ(window->tabs().strip()->currentIndex(), 0); // its tab only gets activated
    EXPECT_EQ(window->tabs().tabCaptions(), QStringList({directoryUrl(1), "Browser"}));
}

TEST_F(QueueGrid, ExportWritesOneLinePerQueueRowInTheShownOrder)
{
    openWith(3);
    clickTitle(0);
    clickTitle(0); // PR descending
    window->queue().ExportDirList1Click();
    // The whole file is compared byte by byte: " , " between address and rank, and a carriage
    // return and line feed after each line, the last one included.
    const QByteArray expected =
        (directoryUrl(2) + " , 2\r\n" + directoryUrl(1) + " , 1\r\n" + directoryUrl(0) + " , 0\r\n")
            .toLatin1();
    EXPECT_EQ(testfiles::readAll(folder.filePath(QStringLiteral("list.csv"))), expected);
    // The export walks the table itself, and its cursor is left on the last of the three records.
    EXPECT_EQ(window->queue().queueTable()->recNo(), 3);
    // The hidden list holds the same lines.
    ASSERT_EQ(window->topPanel().exportedLines()->count(), 3);
    EXPECT_EQ(window->topPanel().exportedLines()->item(0)->text(), directoryUrl(2) + " , 2");
    EXPECT_EQ(window->topPanel().exportedLines()->item(2)->text(), directoryUrl(0) + " , 0");
}

TEST_F(QueueGrid, ExportOfAnEmptyQueueWritesAnEmptyFile)
{
    ProjectData data;
    const QDate day(2026, 1, 2);
    // Both directories of the database are recorded as errors, so the load leaves the queue
    // without rows; the caption confirms it before the export runs.
    for (int i = 0; i < 2; ++i)
        data.cdsErrors.appendRecord({server.url(QStringLiteral("/dir%1/").arg(i)).toString(), day});
    openWith(2, data);
    EXPECT_EQ(queueCaption(), QStringLiteral("Directories (0)"));
    // The old content shows whether an empty queue is really written: an export that returned
    // early would leave "old" in the file.
    ASSERT_TRUE(testfiles::writeAll(folder.filePath(QStringLiteral("list.csv")), "old"));
    window->queue().ExportDirList1Click();
    EXPECT_TRUE(QFileInfo::exists(folder.filePath(QStringLiteral("list.csv"))));
    EXPECT_TRUE(testfiles::readAll(folder.filePath(QStringLiteral("list.csv"))).isEmpty());
    // "Next" on an empty queue opens nothing.
    window->queue().ToolButton3Click();
    EXPECT_EQ(window->tabs().tabCaptions(), QStringList({"Browser"}));
}

// Addresses of one site differ at their end: a narrow URL column still tells the rows apart,
// and dragging the column title's edge widens it until the whole address shows.
TEST_F(QueueGrid, ANarrowAddressColumnKeepsStartAndEndAndItsTitleWidensIt)
{
    openWith(2);
    QTableView *grid = window->queue().queueGrid();
    EXPECT_EQ(grid->columnWidth(0), 23);
    EXPECT_EQ(grid->columnWidth(1), 300);
    const QStringList urls = queueUrls();
    ASSERT_EQ(urls.size(), 2);

    // 90 pixels are too few for a whole address, so the grid has to shorten it when painting.
    grid->setColumnWidth(1, 90);
    const QStringList narrow = guitest::paintedTexts(grid->viewport());
    QStringList shown;
    for (const QString &url : urls) {
        for (const QString &text : narrow) {
            // Splits a painted text at the ellipsis: "http…r1/" gives the start "http" and the end
            // "r1/". It counts for an address that begins and ends with these parts, provided
            // there is exactly one ellipsis, at least four characters before it and something
            // after it.
            const QString start = text.section(QChar(0x2026), 0, 0);
            const QString end = text.section(QChar(0x2026), 1);
            if (text.count(QChar(0x2026)) == 1 && start.size() >= 4 && !end.isEmpty() &&
                url.startsWith(start) && url.endsWith(end))
                shown << text;
        }
    }
    // Two matches mean that each text fits one address. If the shown ends were common to both
    // addresses, each text would match twice and the count would be four.
    ASSERT_EQ(shown.size(), 2) << narrow.join(QStringLiteral(" | ")).toStdString();
    EXPECT_NE(shown[0], shown[1]);

    QHeaderView *header = titles();
    // The last pixel of the column, where a press takes hold of the edge. With widths of 23 and 90
    // and no scrolling that is 23 + 90 - 1 = 112, and a drag of 250 pixels aims at a width of
    // about 340.
    const int edge = header->sectionViewportPosition(1) + header->sectionSize(1) - 1;
    const int y = header->height() / 2;
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(edge, y));
    QTest::mouseMove(header->viewport(), QPoint(edge + 250, y));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(edge + 250, y));
    EXPECT_GE(grid->columnWidth(1), 300);
    const QStringList wide = guitest::paintedTexts(grid->viewport());
    for (const QString &url : urls)
        EXPECT_TRUE(wide.contains(url)) << wide.join(QStringLiteral(" | ")).toStdString();

    // The grid lets go of the queue and takes it back (a reload, each recorded outcome): the
    // widths the user gave the columns stay.
    const int widened = grid->columnWidth(1);
    window->queue().LoadDatabase();
    EXPECT_EQ(grid->columnWidth(0), 23);
    EXPECT_EQ(grid->columnWidth(1), widened);
}
