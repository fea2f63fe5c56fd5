// Discover in the database manager, offscreen, on the discovery engine's loopback test web
// (tests/fixtures/discover: directory sites as the known scripts print them), each site on a
// host name that only the test's host map resolves; the hidden browsers reach them through the
// program's resolving proxy. The addresses dialog, the run with its progress window and Cancel,
// the report with its check boxes, Apply and Save.
#include "CheckProgressWindow.h"
#include "DBGrid.h"
#include "DatabaseManagerWindow.h"
#include "DirectoryDatabase.h"
#include "DiscoveryAddressesWindow.h"
#include "DiscoveryReportWindow.h"
#include "EngineProxy.h"
#include "GuiDialogs.h"
#include "GuiWait.h"
#include "QuorvaneError.h"
#include "ResolvingProxy.h"
#include "ThreadedLoopbackServer.h"
#include "tst_windows_support.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <cstring>
#include <gtest/gtest.h>

using windowstest::ModalAnswer;

namespace {

// The sites of the test web that answer; gone.test has no name at all.
const QStringList answeringHosts = {
    "phpld.test",       "german.test", "nuke.test",     "cplinks.test", "login.test",
    "scriptbuilt.test", "linkx.test",  "plain.test",    "moved.test",   "adp.test",
    "arfooo.test",      "slow.test",   "elsewhere.test"};

// Runs the event loop for a while. The waits here keep the loop running all the time, as the
// program's own loop does (QTest's waits sleep between rounds and slow the hidden browsers down
// enough that their pages can miss the page time-out).
void settle(int ms)
{
    guitest::waitUntil([] { return false; }, ms);
}

// A window that closed, or was never made (a closed one is deleted only later).
template <class Window> bool closed(const QPointer<Window> &window)
{
    return !window || !window->isVisible();
}

class DiscoverWindow : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Every page of this process resolves names by the host map, through the program's
        // proxy; the engine takes its proxy as it starts, with the first page.
        proxy = new ResolvingProxy(hostMap());
        ASSERT_TRUE(proxy->listen());
        EngineProxy::routeThroughLoopbackPort(proxy->port());
    }
    static void TearDownTestSuite()
    {
        delete proxy;
        proxy = nullptr;
    }
    static std::shared_ptr<HostMapResolver> hostMap()
    {
        auto map = std::make_shared<HostMapResolver>();
        for (const QString &host : answeringHosts)
            map->map(host, QHostAddress::LocalHost);
        return map;
    }

    void SetUp() override
    {
        server.configure([](guitest::LoopbackServer &s) {
            const QString root = testfiles::fixturePath(QStringLiteral("discover"));
            for (QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
                const QString file = it.next();
                const QString path = file.mid(root.size());
                s.setResponse(path, testfiles::readAll(file));
                if (path.endsWith(QLatin1String("/index.html")))
                    s.setResponse(path.chopped(int(strlen("index.html"))),
                                  testfiles::readAll(file));
            }
            s.setResponse(QStringLiteral("/moved/"), "");
            s.setStatus(QStringLiteral("/moved/"), "301 Moved Permanently");
            s.setHanging(QStringLiteral("/slow/"));
        });
        server.configure([this](guitest::LoopbackServer &s) {
            s.setExtraHeaders(QStringLiteral("/moved/"),
                              "Location: " + at("elsewhere.test", "/parked/").toLatin1() + "\r\n");
        });
        options.recheckDelayMs = 100;
        options.timeoutMs = 15000; // the slow site ends as an error after it
        manager.setCheckSetup(options, hostMap());
        manager.setFileChooser([this](QWidget *) { return chosenFile; });
        ASSERT_TRUE(QFile::copy(testfiles::fixturePath("queue/dbase-columns.xml"), databasePath()));
        QFile::setPermissions(databasePath(), QFile::ReadOwner | QFile::WriteOwner);
    }

    QString at(const QString &host, const QString &path) const
    {
        return QStringLiteral("http://%1:%2%3").arg(host).arg(server.port()).arg(path);
    }
    // A site's home page: its host is its name plus ".test", its home "/name/".
    QString site(const QString &name) const
    {
        return at(name + QStringLiteral(".test"), u'/' + name + u'/');
    }
    QString databasePath() const { return strings.programFolder + QStringLiteral("dBase.xml"); }

    // Opens the manager on the test database and runs `inside` while it is shown.
    void runManager(const std::function<void(TDatabaseEditor *)> &inside)
    {
        ModalAnswer<TDatabaseEditor> answer([&](TDatabaseEditor *shown) {
            inside(shown);
            // A failed check returns early: its windows close all the same.
            if (shown->discoveryReport)
                shown->discoveryReport->reject();
            if (shown->discoverAddresses)
                shown->discoverAddresses->reject();
            if (shown->isVisible())
                shown->reject();
        });
        manager.showModalManager(databasePath());
        EXPECT_TRUE(answer.answered());
    }

    // Starts Discover with `start` (the button or the menu item) and gives the dialog the
    // addresses; the run is going when this returns.
    void startDiscover(TDatabaseEditor *shown, const std::function<void()> &start,
                       const QStringList &addresses)
    {
        start();
        ASSERT_FALSE(shown->discoverAddresses.isNull());
        TDiscoverAddresses *ask = shown->discoverAddresses;
        ask->memoAddresses->setPlainText(addresses.join(u'\n'));
        ask->btnDiscover->click();
        ASSERT_FALSE(shown->discoveryProgress.isNull());
    }
    // Waits for the report of the run.
    TDiscoveryReport *awaitReport(TDatabaseEditor *shown)
    {
        EXPECT_TRUE(guitest::waitUntil([&] { return !shown->discoveryReport.isNull(); }, 90000));
        return shown->discoveryReport;
    }
    static int reportRow(TDiscoveryReport *report, const QString &address)
    {
        for (int row = 0; row < report->table->rowCount(); ++row) {
            if (report->table->item(row, TDiscoveryReport::colDirectory)->text() == address)
                return row;
        }
        return -1;
    }
    // The database file as saved.
    void loadSaved(RecordTable &table) { DirectoryDatabase::loadForManager(table, databasePath()); }
    int savedCount()
    {
        RecordTable table;
        loadSaved(table);
        return table.recordCount();
    }

    static inline ResolvingProxy *proxy = nullptr;
    windowstest::ProgramFolderStrings strings;
    guitest::ThreadedLoopbackServer server;
    CheckOptions options;
    QString chosenFile;
    TDatabaseEditor manager{strings.refs(), nullptr};
};

TEST_F(DiscoverWindow, TheReportShowsEachOutcomeAndApplyThenSaveWritesTheFoundRows)
{
    struct Expected
    {
        QString name; // the site
        QString outcome;
        Qt::CheckState check; // Qt::PartiallyChecked: no check box at all
        QString submitPath;   // "" : none
        QString mapping;      // a part of the mapping column
        QString flags;        // a part of the flags column; "" : no flag that says "required"
    };
    const QList<Expected> expected = {
        {"phpld", "found", Qt::Checked, "/phpld/submit.php", "_URL = URL, _Title = TITLE", ""},
        {"german", "found", Qt::Checked, "/german/eintragen.html", "_URL = feld2", ""},
        {"nuke", "found", Qt::Checked, "/nuke/weblinks/add?l_op=AddLink", "_URL = url", ""},
        {"cplinks", "found", Qt::Checked, "/cplinks/", "_URL = website_url",
         "form on the home page"},
        {"login", "login required", Qt::Unchecked, "/login/submit.php", "", "login required"},
        {"scriptbuilt", "found", Qt::Checked, "/scriptbuilt/addurl.html", "_URL = site_address",
         ""},
        {"linkx", "found", Qt::Checked, "/linkx/suggest.php", "_URL = site_url",
         "reciprocal link required"},
        {"plain", "no submission page", Qt::PartiallyChecked, "", "", ""},
        {"gone", "dead", Qt::PartiallyChecked, "", "", ""},
        {"moved", "dead", Qt::PartiallyChecked, "", "", ""},
        {"adp", "found", Qt::Checked, "/adp/addurl.php", "_URL = url", ""},
        {"arfooo", "found", Qt::Checked, "/arfooo/site/proposer", "_Title = siteTitle", ""},
        {"slow", "error", Qt::PartiallyChecked, "", "", ""},
    };
    QStringList addresses;
    for (const Expected &e : expected)
        addresses.append(site(e.name));
    runManager([&](TDatabaseEditor *shown) {
        startDiscover(
            shown, [&] { shown->btnDiscover->click(); }, addresses);
        TDiscoveryReport *report = awaitReport(shown);
        ASSERT_NE(report, nullptr);
        ASSERT_EQ(report->table->rowCount(), addresses.size());
        for (int row = 0; row < addresses.size(); ++row)
            EXPECT_EQ(reportRow(report, addresses[row]), row) << "the report follows the list";
        for (const Expected &e : expected) {
            SCOPED_TRACE(e.name.toStdString());
            const int row = reportRow(report, site(e.name));
            ASSERT_GE(row, 0);
            const auto text = [&](int column) { return report->table->item(row, column)->text(); };
            EXPECT_TRUE(text(TDiscoveryReport::colOutcome).startsWith(e.outcome))
                << text(TDiscoveryReport::colOutcome).toStdString() << " / "
                << text(TDiscoveryReport::colDetails).toStdString();
            const QTableWidgetItem *box = report->table->item(row, TDiscoveryReport::colDirectory);
            if (e.check == Qt::PartiallyChecked)
                EXPECT_FALSE(box->flags() & Qt::ItemIsUserCheckable);
            else
                EXPECT_EQ(box->checkState(), e.check);
            EXPECT_EQ(text(TDiscoveryReport::colSubmitPage),
                      e.submitPath.isEmpty() ? QString() : at(e.name + ".test", e.submitPath));
            EXPECT_TRUE(text(TDiscoveryReport::colMapping).contains(e.mapping))
                << text(TDiscoveryReport::colMapping).toStdString();
            if (e.flags.isEmpty())
                EXPECT_FALSE(text(TDiscoveryReport::colFlags).contains("required"))
                    << text(TDiscoveryReport::colFlags).toStdString();
            else
                EXPECT_TRUE(text(TDiscoveryReport::colFlags).contains(e.flags))
                    << text(TDiscoveryReport::colFlags).toStdString();
        }
        // The reasons are shown for what was not found.
        EXPECT_FALSE(
            report->table->item(reportRow(report, site("slow")), TDiscoveryReport::colDetails)
                ->text()
                .isEmpty());
        report->btnApply->click();
        EXPECT_TRUE(guitest::waitUntil([&] { return closed(shown->discoveryReport); }, 2000));
        // The eight found rows are in the manager's table and its grid, not yet in the file.
        EXPECT_EQ(shown->ClientDataSet1.recordCount(), 8);
        EXPECT_EQ(shown->DBGrid1->model()->rowCount(), 8);
        EXPECT_EQ(savedCount(), 0);
        shown->btnSave->click();
    });
    RecordTable saved;
    loadSaved(saved);
    EXPECT_EQ(saved.recordCount(), 8);
    EXPECT_FALSE(DirectoryDatabase::findByAddress(saved, site("login"))) << "it was not checked";
    ASSERT_TRUE(DirectoryDatabase::findByAddress(saved, site("phpld")));
    EXPECT_EQ(saved.fieldByName("SubmitLink").asString(), site("phpld") + "submit.php");
    EXPECT_EQ(saved.fieldByName("_URL").asString(), "URL");
    EXPECT_EQ(saved.fieldByName("_Title").asString(), "TITLE");
    EXPECT_EQ(saved.fieldByName("_Description").asString(), "DESCRIPTION");
    EXPECT_EQ(saved.fieldByName("Title").asString(), "Green Links Directory");
    EXPECT_TRUE(saved.fieldByName("ScriptMapped").asBoolean());
    EXPECT_FALSE(saved.fieldByName("ReciprocialRequired").asBoolean());
    EXPECT_FALSE(saved.fieldByName("LoginRequired").asBoolean());
    ASSERT_TRUE(DirectoryDatabase::findByAddress(saved, site("linkx")));
    EXPECT_EQ(saved.fieldByName("_URL").asString(), "site_url");
    EXPECT_TRUE(saved.fieldByName("ReciprocialRequired").asBoolean());
}

TEST_F(DiscoverWindow, ATaughtMappingSurvivesAndOnlyEmptyCellsAreFilled)
{
    {
        RecordTable table;
        table.loadFromFile(databasePath());
        table.append();
        // The same directory, known as "www." and without the trailing slash.
        table.fieldByName("URL").setValue(
            QString(site("phpld")).replace("http://", "http://www.").chopped(1));
        table.fieldByName("Title").setValue(QStringLiteral("My name for it"));
        table.fieldByName("_URL").setValue(QStringLiteral("taught_url"));
        table.post();
        table.saveToFile(databasePath());
    }
    // The addresses come from a list file, through the menu item and "From file...".
    testfiles::TempProgramFolder scratch(false);
    chosenFile = scratch.filePath("list.txt");
    ASSERT_TRUE(testfiles::writeAll(chosenFile, (site("phpld") + "\n\n# a comment\n").toUtf8()));
    runManager([&](TDatabaseEditor *shown) {
        shown->DiscoverDirectories1->trigger();
        ASSERT_FALSE(shown->discoverAddresses.isNull());
        TDiscoverAddresses *ask = shown->discoverAddresses;
        ask->btnFromFile->click();
        EXPECT_EQ(ask->addresses(), QStringList{site("phpld")});
        ask->btnDiscover->click();
        TDiscoveryReport *report = awaitReport(shown);
        ASSERT_NE(report, nullptr);
        ASSERT_EQ(report->table->rowCount(), 1);
        report->btnApply->click();
        EXPECT_EQ(shown->ClientDataSet1.recordCount(), 1) << "the known row, not a new one";
        shown->btnSave->click();
    });
    RecordTable saved;
    loadSaved(saved);
    ASSERT_EQ(saved.recordCount(), 1);
    saved.first();
    EXPECT_EQ(saved.fieldByName("_URL").asString(), "taught_url");
    EXPECT_TRUE(saved.fieldByName("_Title").asString().isEmpty()) << "a taught mapping is whole";
    EXPECT_EQ(saved.fieldByName("Title").asString(), "My name for it");
    EXPECT_EQ(saved.fieldByName("SubmitLink").asString(), site("phpld") + "submit.php");
}

TEST_F(DiscoverWindow, CancelDuringTheRunKeepsNothing)
{
    options.timeoutMs = 60000; // the slow site waits for Cancel
    manager.setCheckSetup(options, hostMap());
    runManager([&](TDatabaseEditor *shown) {
        startDiscover(shown, [&] { shown->btnDiscover->click(); }, {site("phpld"), site("slow")});
        TCheckProgress *progress = shown->discoveryProgress;
        // The found site is done; the slow one never answers.
        ASSERT_TRUE(guitest::waitUntil(
            [&] { return progress->countLabel->text() == "1 of 2 directories discovered"; },
            50000));
        progress->btnCancel->click();
        EXPECT_TRUE(guitest::waitUntil([&] { return closed(shown->discoveryProgress); }, 2000));
        settle(500);
        EXPECT_TRUE(closed(shown->discoveryReport)) << "a cancelled run shows no report";
        EXPECT_EQ(shown->ClientDataSet1.recordCount(), 0);
        // A new run can start at once; the report's Cancel applies nothing either.
        startDiscover(shown, [&] { shown->btnDiscover->click(); }, {site("linkx")});
        ASSERT_NE(awaitReport(shown), nullptr);
        shown->discoveryReport->btnCancel->click();
        EXPECT_EQ(shown->ClientDataSet1.recordCount(), 0);
        shown->btnSave->click();
    });
    EXPECT_EQ(savedCount(), 0);
}

TEST_F(DiscoverWindow, AnUntickedRowIsLeftOutAndATickedLoginRowIsKept)
{
    runManager([&](TDatabaseEditor *shown) {
        startDiscover(shown, [&] { shown->btnDiscover->click(); },
                      {site("phpld"), site("login"), site("linkx")});
        TDiscoveryReport *report = awaitReport(shown);
        ASSERT_NE(report, nullptr);
        for (const auto &[name, outcome] :
             {std::pair{"phpld", "found"}, {"login", "login required"}, {"linkx", "found"}}) {
            SCOPED_TRACE(name);
            const int row = reportRow(report, site(name));
            ASSERT_EQ(report->table->item(row, TDiscoveryReport::colOutcome)->text().toStdString(),
                      outcome)
                << report->table->item(row, TDiscoveryReport::colDetails)->text().toStdString();
        }
        const int login = reportRow(report, site("login"));
        // The user leaves the reciprocal directory out with the space bar, and keeps the
        // log-in one by ticking its box.
        report->table->setFocus();
        report->table->setCurrentCell(reportRow(report, site("linkx")), 0);
        QTest::keyClick(report->table, Qt::Key_Space);
        report->table->item(login, 0)->setCheckState(Qt::Checked);
        report->btnApply->click();
        EXPECT_EQ(shown->ClientDataSet1.recordCount(), 2);
        shown->btnSave->click();
    });
    RecordTable saved;
    loadSaved(saved);
    EXPECT_EQ(saved.recordCount(), 2);
    EXPECT_FALSE(DirectoryDatabase::findByAddress(saved, site("linkx")));
    ASSERT_TRUE(DirectoryDatabase::findByAddress(saved, site("login")));
    EXPECT_TRUE(saved.fieldByName("LoginRequired").asBoolean());
    EXPECT_EQ(saved.fieldByName("SubmitLink").asString(), site("login") + "submit.php");
}

TEST_F(DiscoverWindow, AListThatCannotBeReadIsReportedAndClosingTheManagerStopsTheRun)
{
    options.timeoutMs = 60000; // the slow site waits for the manager to close
    manager.setCheckSetup(options, hostMap());
    gui::MessageBoxAnswerer errors;
    runManager([&](TDatabaseEditor *shown) {
        QTest::mouseClick(shown->btnDiscover, Qt::LeftButton);
        ASSERT_FALSE(shown->discoverAddresses.isNull());
        TDiscoverAddresses *ask = shown->discoverAddresses;
        ask->memoAddresses->setPlainText(site("phpld"));
        chosenFile = strings.programFolder + QStringLiteral("no-such-list.txt");
        QTest::mouseClick(ask->btnFromFile, Qt::LeftButton);
        ASSERT_TRUE(errors.waitForBoxes(1));
        EXPECT_TRUE(errors.seen()[0].text.contains("no-such-list.txt"))
            << errors.seen()[0].text.toStdString();
        ASSERT_TRUE(ask->isVisible()) << "the dialog stays with what it held";
        EXPECT_EQ(ask->addresses(), QStringList{site("phpld")});

        ask->memoAddresses->appendPlainText(site("slow"));
        ask->btnDiscover->click();
        ASSERT_FALSE(shown->discoveryProgress.isNull());
        TCheckProgress *progress = shown->discoveryProgress;
        ASSERT_TRUE(guitest::waitUntil(
            [&] { return progress->countLabel->text() == "1 of 2 directories discovered"; },
            50000));
        shown->reject();
    });
    // The run ended with the manager: its progress window went, no report came.
    EXPECT_TRUE(guitest::waitUntil([&] { return closed(manager.discoveryProgress); }, 2000));
    settle(300);
    EXPECT_TRUE(closed(manager.discoveryReport));
    EXPECT_EQ(savedCount(), 0);
}

TEST_F(DiscoverWindow, AManagerWhoseDatabaseWasNotReadRefusesToDiscover)
{
    QFile::remove(databasePath());
    gui::MessageBoxAnswerer errors;
    bool askedForAddresses = true;
    ModalAnswer<TDatabaseEditor> answer([&](TDatabaseEditor *shown) {
        QTest::mouseClick(shown->btnDiscover, Qt::LeftButton);
        EXPECT_TRUE(errors.waitForBoxes(1));
        askedForAddresses = !shown->discoverAddresses.isNull();
        shown->reject();
    });
    EXPECT_THROW(manager.showModalManager(databasePath()), QuorvaneError);
    ASSERT_TRUE(answer.answered());
    EXPECT_FALSE(askedForAddresses);
    EXPECT_FALSE(QFile::exists(databasePath()));
}

} // namespace
