// What the main window tells after Auto Fill: the status bar's summary and the mapped name the
// page no longer has, the fill report window, and Save Mapping writing what a fill learned into
// the directory's mapping (or nothing, when the user says no) so that the next fill maps it.
#include "MainWindowFixture.h"

#include "AutoFillBar.h"
#include "DirectoryDatabase.h"
#include "GuiDialogs.h"
#include "ProjectSettingsWindow.h"
#include "RecordTable.h"
#include "SiteInfoPanel.h"
#include "StatusPanels.h"
#include "TStatusBar.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>

namespace {

class FillReportTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        startWithWelcomePage();
        state->project().cdsTitle.appendRecord({QStringLiteral("My Title")});
        state->project().cdsURL.appendRecord({QStringLiteral("http://my.example/")});

        // The directory maps only the title, to a name its form no longer has.
        auto directories = std::make_unique<RecordTable>();
        directories->loadFromFile(testfiles::fixturePath(QStringLiteral("forms/directories.xml")));
        directories->setLogChanges(false);
        directories->append();
        directories->fieldByName(QStringLiteral("URL")).setValue(QStringLiteral("dir.example"));
        directories->fieldByName(QStringLiteral("_Title")).setValue(QStringLiteral("OLD_TITLE"));
        // The form is that directory's submission page.
        directories->fieldByName(QStringLiteral("SubmitLink")).setValue(formPage());
        directories->post();
        directories->saveToFile(databaseFile()); // the window's table is what the file holds
        state->replaceDirectories(std::move(directories));
        window->autoFill().Refresh_Input_Names();

        loadForm();
    }

    static QString formPage()
    {
        return QUrl::fromLocalFile(
                   testfiles::fixturePath(QStringLiteral("smartfill/generic-wrapping-labels.html")))
            .toString();
    }

    void loadForm()
    {
        const QString page = formPage();
        activeBrowser()->Navigate(page);
        ASSERT_TRUE(waitForComplete(activeBrowser(), page));
    }

    QString status() const { return window->status().statusBar()->panelText(1); }

    // The report window's rows as "role|element|source|value", read while it is open.
    QStringList reportRows()
    {
        QStringList rows;
        QTimer::singleShot(0, [&] {
            const bool shown = QTest::qWaitFor([] {
                return qobject_cast<QDialog *>(QApplication::activeModalWidget()) != nullptr;
            });
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!shown || !dialog)
                return;
            if (auto *table = dialog->findChild<QTableWidget *>()) {
                for (int r = 0; r < table->rowCount(); ++r) {
                    QStringList cells;
                    for (int c = 0; c < table->columnCount(); ++c)
                        cells.append(table->item(r, c)->text());
                    rows.append(cells.join(QLatin1Char('|')));
                }
            }
            dialog->reject();
        });
        action("ShowFillReport1")->trigger();
        return rows;
    }

    QString databaseFile() const { return DirectoryDatabase::filePath(state->programFolder()); }
};

} // namespace

TEST_F(FillReportTest, StatusBarCountsTheSourcesAndNamesTheMappedInputThePageLacks)
{
    window->autoFill().AutoFillClick();
    const QString text = status();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Auto Fill: "))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral(" guessed"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("form changed: _Title OLD_TITLE not found")))
        << text.toStdString();

    // A page without any form: nothing matched, and the status bar says so.
    const QString empty =
        QUrl::fromLocalFile(testfiles::fixturePath(QStringLiteral("pages/third.html"))).toString();
    activeBrowser()->Navigate(empty);
    ASSERT_TRUE(waitForComplete(activeBrowser(), empty));
    window->autoFill().AutoFillClick();
    EXPECT_TRUE(status().startsWith(QStringLiteral("Auto Fill: nothing matched")))
        << status().toStdString();
}

TEST_F(FillReportTest, ReportListsRoleElementSourceAndValueForThisPageOnly)
{
    const QString shownUrl =
        window->siteInfo().field(QStringLiteral("Edit3"))->text(); // what the fill writes
    window->autoFill().AutoFillClick();
    const QStringList rows = reportRows();
    ASSERT_FALSE(rows.isEmpty());
    // The mapped name matched nothing, and the title is not guessed over a mapping.
    EXPECT_TRUE(rows.contains(QStringLiteral("_Title||not filled|")))
        << rows.join(QLatin1Char('\n')).toStdString();
    const QStringList url = rows.filter(QStringLiteral("_URL|"));
    ASSERT_EQ(url.size(), 1);
    EXPECT_EQ(url.first(), QStringLiteral("_URL|in2|guessed|") + shownUrl);

    // Once the page was loaded again, the report is not this page's.
    loadForm();
    EXPECT_TRUE(reportRows().isEmpty());
}

TEST_F(FillReportTest, SaveMappingWritesWhatWasLearnedOnlyWhenConfirmed)
{
    const auto databaseBytes = [&] {
        QFile file(databaseFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray before = databaseBytes();
    window->autoFill().AutoFillClick();
    {
        gui::MessageBoxAnswerer no(QMessageBox::No);
        action("SaveMapping1")->trigger();
        ASSERT_TRUE(no.waitForBoxes(1));
        EXPECT_TRUE(no.seen().first().text.contains(QStringLiteral("_URL")));
    }
    EXPECT_EQ(databaseBytes(), before) << "a cancelled confirmation wrote the database";

    {
        gui::MessageBoxAnswerer yes(QMessageBox::Yes);
        action("SaveMapping1")->trigger();
        ASSERT_TRUE(yes.waitForBoxes(1));
    }
    ASSERT_NE(databaseBytes(), before);
    RecordTable saved;
    saved.loadFromFile(databaseFile());
    ASSERT_TRUE(DirectoryDatabase::findByAddress(saved, QStringLiteral("dir.example")));
    const QString urlName = saved.fieldByName(QStringLiteral("_URL")).asString();
    EXPECT_FALSE(urlName.isEmpty());
    EXPECT_EQ(saved.fieldByName(QStringLiteral("_Title")).asString(), QStringLiteral("OLD_TITLE"));

    // The next Auto Fill on the page fills those roles by the mapping.
    loadForm();
    const QString shownUrl = window->siteInfo().field(QStringLiteral("Edit3"))->text();
    window->autoFill().AutoFillClick();
    const QStringList url = reportRows().filter(QStringLiteral("_URL|"));
    ASSERT_EQ(url.size(), 1);
    EXPECT_EQ(url.first(), QStringLiteral("_URL|%1|mapped|%2").arg(urlName, shownUrl));
}
