// A long session on the real main window: 1,000 outcomes in a row through "Next" and the three
// outcome buttons, then 200 tabs opened on a page and closed. The program's memory settles
// (at the end within 1.5 times what it held after the first 50 outcomes) and every file the
// session wrote loads with exactly the outcomes recorded.
#include "WorkflowFixture.h"

#include <QAction>
#include <QFile>
#include <QSet>
#include <QToolButton>
#include <cstdio>
#include <unistd.h>

namespace {

constexpr int Outcomes = 1000;
constexpr int LeftOver = 10;
constexpr int Tabs = 200;
constexpr int Baseline = 50;

// Resident memory of this process (the program's own part; pages render elsewhere).
qint64 residentBytes()
{
    const QList<QByteArray> fields =
        testfiles::readAll(QStringLiteral("/proc/self/statm")).simplified().split(' ');
    return fields.value(1).toLongLong() * ::sysconf(_SC_PAGESIZE);
}

// The directory addresses a result file holds, in its order.
QStringList addressesIn(const QString &file, const QString &column)
{
    RecordTable table;
    table.loadFromFile(file);
    QStringList urls;
    for (int row = 0; row < table.recordCount(); ++row)
        urls << table.rawTextAt(row, table.columnIndex(column));
    return urls;
}

class Soak : public WorkflowFixture
{
protected:
    // A tool button of the window, by its action's name.
    QToolButton *button(const char *name) const
    {
        return window->findChild<QToolButton *>(QLatin1String(name));
    }
};

} // namespace

TEST_F(Soak, ThousandOutcomesAndTwoHundredTabsKeepMemoryAndFilesSound)
{
    writeDatabase(Outcomes + LeftOver);
    const QString projectFolder = createProject(QStringLiteral("Soak"));
    startWindow();
    ASSERT_TRUE(openProject(QStringLiteral("Soak")));
    ASSERT_EQ(queueCount(), Outcomes + LeftOver);

    // Submitted, Listed and Bad Site in turn, each for the directory "Next" opened.
    QToolButton *const outcomeButtons[] = {button("ToolBtnFavorites"), button("ToolButton7"),
                                           button("ToolButton2")};
    for (QToolButton *outcomeButton : outcomeButtons)
        ASSERT_NE(outcomeButton, nullptr);
    QToolButton *next = button("ToolButton3");
    ASSERT_NE(next, nullptr);
    QStringList recorded[3];
    qint64 afterBaseline = 0;
    for (int i = 0; i < Outcomes; ++i) {
        next->click();
        ASSERT_TRUE(waitForActivePage()) << "outcome " << i;
        const QString directory = activeCaption();
        ASSERT_NE(directory, QStringLiteral("Browser")) << "outcome " << i;
        QToolButton *button = outcomeButtons[i % 3];
        ASSERT_TRUE(button->isEnabled()) << "outcome " << i;
        button->click();
        recorded[i % 3] << directory;
        ASSERT_EQ(queueCount(), Outcomes + LeftOver - i - 1) << "outcome " << i;
        if (i + 1 == Baseline)
            afterBaseline = residentBytes();
    }
    const qint64 afterOutcomes = residentBytes();

    const int firstTabs = window->tabs().count();
    for (int i = 0; i < Tabs; ++i) {
        ASSERT_TRUE(window->tabs().NewTab(directoryUrl(i), QStringLiteral("Browser"), true));
        ASSERT_TRUE(waitForActivePage()) << "tab " << i;
        ASSERT_EQ(window->tabs().ActiveBrowser()->LocationURL(), directoryUrl(i));
        window->tabs().CloseTab1Click();
        ASSERT_EQ(window->tabs().count(), firstTabs) << "tab " << i;
    }
    QTest::qWait(200); // let the closed tabs' pages go
    const qint64 atEnd = residentBytes();
    std::printf("resident memory: after %d outcomes %.1f MB, after %d outcomes %.1f MB, after "
                "%d tabs %.1f MB (%.2fx)\n",
                Baseline, afterBaseline / 1048576.0, Outcomes, afterOutcomes / 1048576.0, Tabs,
                atEnd / 1048576.0, double(atEnd) / double(afterBaseline));
    EXPECT_LE(atEnd, afterBaseline * 3 / 2);

    // Every result file holds exactly its outcomes (each written at the row the table was on).
    const struct
    {
        const char *file;
        const char *column;
    } results[] = {{"submitted.xml", "directory_url"},
                   {"listed.xml", "directory_url"},
                   {"errors.xml", "wrong_url"}};
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(results[kind].file);
        QStringList inFile = addressesIn(projectFolder + QLatin1String(results[kind].file),
                                         QLatin1String(results[kind].column));
        QStringList expected = recorded[kind];
        inFile.sort();
        expected.sort();
        EXPECT_EQ(inFile.size(), expected.size());
        EXPECT_TRUE(inFile == expected) << "the file holds other directories than recorded";
    }
    QSet<QString> distinct;
    for (const QStringList &urls : recorded)
        distinct.unite(QSet<QString>(urls.cbegin(), urls.cend()));
    EXPECT_EQ(distinct.size(), Outcomes) << "a directory was recorded twice";
    RecordTable database;
    database.loadFromFile(folder.filePath(QStringLiteral("dBase.xml")));
    EXPECT_EQ(database.recordCount(), Outcomes + LeftOver);

    // Opened again, the project's queue holds only the directories never handled.
    window->actions().action("CloseProject1")->trigger();
    ASSERT_TRUE(openProject(QStringLiteral("Soak")));
    EXPECT_EQ(queueCount(), LeftOver);
}
