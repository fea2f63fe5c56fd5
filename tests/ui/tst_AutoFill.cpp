// Auto Fill, Fill Search and Test Fill of the real main window on a fixture form in its tab:
// the current directory's mapping, the candidate lists built from the whole table, the values
// shown in the panel, and new values picked afterwards.
#include "MainWindowFixture.h"

#include "FormFilling.h"
#include "ProjectSettingsWindow.h"
#include "RecordTable.h"

#include <QAction>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QToolButton>

namespace {

class AutoFillTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        startWithWelcomePage();
        auto *project = new TProject(*state, nullptr, window.get());
        project->tables().cdsTitle.appendRecord({QStringLiteral("Picked Title")});
        project->tables().cdsURL.appendRecord({QStringLiteral("http://picked.example/")});
        window->Project = project;

        // Three directories: two only feed the candidate lists, the last is mapped.
        auto *directories = new RecordTable(window.get());
        directories->loadFromFile(testfiles::fixturePath(QStringLiteral("forms/directories.xml")));
        directories->setLogChanges(false);
        addDirectory(*directories, QStringLiteral("other.example"),
                     {{QStringLiteral("_Email"), QStringLiteral("cand2")},
                      {QStringLiteral("_SearchPostField"), QStringLiteral("SEARCH")}});
        addDirectory(*directories, QStringLiteral("mapped.example"),
                     {{QStringLiteral("_Title"), QStringLiteral("TITLE")},
                      {QStringLiteral("_URL"), QStringLiteral("URL")},
                      {QStringLiteral("_Description"), QStringLiteral("DESC")},
                      {QStringLiteral("_Keywords"), QStringLiteral("*")}});
        window->ClientDataSet1 = directories;
        window->Refresh_Input_Names();
        // As the tab change does once the directory's page is complete.
        ASSERT_TRUE(directories->locate(QStringLiteral("URL"), QStringLiteral("mapped.example")));

        const QString page =
            QUrl::fromLocalFile(testfiles::fixturePath(QStringLiteral("forms/submit.html")))
                .toString();
        window->ActiveBrowser()->Navigate(page);
        ASSERT_TRUE(waitForComplete(window->ActiveBrowser(), page));
    }

    static void addDirectory(RecordTable &table, const QString &url,
                             const QMap<QString, QString> &mapping)
    {
        table.append();
        table.fieldByName(QStringLiteral("URL")).setValue(url);
        for (auto it = mapping.begin(); it != mapping.end(); ++it)
            table.fieldByName(it.key()).setValue(it.value());
        table.post();
    }

    // "name=value" of every form element of the active tab, keyed by form and name.
    QMap<QString, QString> pageValues()
    {
        QMap<QString, QString> values;
        for (const QJsonValue &v : FormFilling::formElements(window->ActiveBrowser())) {
            const QJsonObject e = v.toObject();
            values.insert(QString::number(e.value(QLatin1String("form")).toInt()) +
                              QLatin1Char(':') + e.value(QLatin1String("name")).toString(),
                          e.value(QLatin1String("value")).toString());
        }
        return values;
    }
};

} // namespace

TEST_F(AutoFillTest, FillsTheFormFromThePanelByTheMappingThenPicksNewValues)
{
    // What the user typed over the picked values is what gets written.
    window->Edit3->setText(QStringLiteral("http://typed.example/"));
    window->Edit4->setText(QStringLiteral("Typed Title"));
    window->Edit5->setText(QStringLiteral("'); alert(1); //</script>"));
    window->Edit1->setText(QStringLiteral("me@typed.example"));
    window->Edit7->setText(QStringLiteral("k1, k2"));

    QTest::mouseClick(window->AutoFill, Qt::LeftButton, {}, QPoint(8, 8));
    const QMap<QString, QString> values = pageValues();
    EXPECT_EQ(values.value("0:TITLE"), QStringLiteral("Typed Title")); // both forms
    EXPECT_EQ(values.value("1:TITLE"), QStringLiteral("Typed Title"));
    EXPECT_EQ(values.value("0:title"), QStringLiteral("lower")); // exact names only
    EXPECT_EQ(values.value("0:URL"), QStringLiteral("http://typed.example/"));
    EXPECT_EQ(values.value("0:DESC"), QStringLiteral("'); alert(1); //</script>"));
    EXPECT_EQ(values.value("0:cand2"), QStringLiteral("me@typed.example")); // by candidate
    EXPECT_EQ(values.value("1:SEARCH"), QStringLiteral("http://typed.example/"));
    EXPECT_EQ(values.value("1:cand3"), QString()); // "*" fills nothing

    // The panel now shows new values from the project; empty tables give empty fields.
    EXPECT_EQ(window->Edit4->text(), QStringLiteral("Picked Title"));
    EXPECT_EQ(window->Edit3->text(), QStringLiteral("http://picked.example/"));
    EXPECT_EQ(window->Edit1->text(), QString());
}

TEST_F(AutoFillTest, FillSearchItemsFillAtOnceAndChooseWhatAutoFillSearchesWith)
{
    window->Edit3->setText(QStringLiteral("http://typed.example/"));
    window->Edit4->setText(QStringLiteral("Typed Title"));
    window->SearchTitle1->trigger();
    EXPECT_EQ(pageValues().value("1:SEARCH"), QStringLiteral("Typed Title"));
    EXPECT_EQ(pageValues().value("0:TITLE"), QStringLiteral("first title")); // search only
    window->SearchURL1->trigger();
    EXPECT_EQ(pageValues().value("1:SEARCH"), QStringLiteral("http://typed.example/"));

    window->SearchTitle1->trigger();
    window->Edit4->setText(QStringLiteral("Second Title"));
    window->AutoFillClick();
    EXPECT_EQ(pageValues().value("1:SEARCH"), QStringLiteral("Second Title"));
}

TEST_F(AutoFillTest, TestFillWritesRoleNamesIntoTheMappedInputs)
{
    window->SpeedButton5Click();
    const QMap<QString, QString> values = pageValues();
    EXPECT_EQ(values.value("0:TITLE"), QStringLiteral("_Title"));
    EXPECT_EQ(values.value("1:TITLE"), QStringLiteral("_Title"));
    EXPECT_EQ(values.value("0:URL"), QStringLiteral("_URL"));
    EXPECT_EQ(values.value("0:DESC"), QStringLiteral("_Description"));
    EXPECT_EQ(values.value("0:cand2"), QString()); // no candidates
    EXPECT_EQ(values.value("1:SEARCH"), QString());
    EXPECT_EQ(window->Edit4->text(), QStringLiteral("[Site Title]")); // panel untouched
}
