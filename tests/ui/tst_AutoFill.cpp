// Auto Fill, Fill Search and Test Fill of the real main window on a fixture form in its tab:
// the mapping of the tab's directory, the candidate lists built from the whole table, the values
// shown in the panel, and new values picked afterwards.
#include "MainWindowFixture.h"

#include "AutoFillBar.h"
#include "FormFilling.h"
#include "RecordTable.h"
#include "SiteInfoPanel.h"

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
        state->project().cdsTitle.appendRecord({QStringLiteral("Picked Title")});
        state->project().cdsURL.appendRecord({QStringLiteral("http://picked.example/")});

        // Three directories: two only feed the candidate lists, the last is mapped.
        auto table = std::make_unique<RecordTable>();
        table->loadFromFile(testfiles::fixturePath(QStringLiteral("forms/directories.xml")));
        table->setLogChanges(false);
        addDirectory(*table, QStringLiteral("other.example"),
                     {{QStringLiteral("_Email"), QStringLiteral("cand2")},
                      {QStringLiteral("_SearchPostField"), QStringLiteral("SEARCH")}});
        addDirectory(*table, QStringLiteral("mapped.example"),
                     {{QStringLiteral("_Title"), QStringLiteral("TITLE")},
                      {QStringLiteral("_URL"), QStringLiteral("URL")},
                      {QStringLiteral("_Description"), QStringLiteral("DESC")},
                      {QStringLiteral("_Keywords"), QStringLiteral("*")}});
        state->replaceDirectories(std::move(table));
        window->autoFill().Refresh_Input_Names();
        // The tab belongs to the mapped directory, as one opened for it from the queue.
        tabs().setActiveDirectory(QStringLiteral("mapped.example"));

        const QString page =
            QUrl::fromLocalFile(testfiles::fixturePath(QStringLiteral("forms/submit.html")))
                .toString();
        activeBrowser()->Navigate(page);
        ASSERT_TRUE(waitForComplete(activeBrowser(), page));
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
        for (const QJsonValue &v : FormFilling::formElements(activeBrowser())) {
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
    window->siteInfo()
        .field(QStringLiteral("Edit3"))
        ->setText(QStringLiteral("http://typed.example/"));
    window->siteInfo().field(QStringLiteral("Edit4"))->setText(QStringLiteral("Typed Title"));
    window->siteInfo()
        .field(QStringLiteral("Edit5"))
        ->setText(QStringLiteral("'); alert(1); //</script>"));
    window->siteInfo().field(QStringLiteral("Edit1"))->setText(QStringLiteral("me@typed.example"));
    window->siteInfo().field(QStringLiteral("Edit7"))->setText(QStringLiteral("k1, k2"));

    QTest::mouseClick(window->findChild<QToolButton *>("AutoFill"), Qt::LeftButton, {},
                      QPoint(8, 8));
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
    EXPECT_EQ(window->siteInfo().field(QStringLiteral("Edit4"))->text(),
              QStringLiteral("Picked Title"));
    EXPECT_EQ(window->siteInfo().field(QStringLiteral("Edit3"))->text(),
              QStringLiteral("http://picked.example/"));
    EXPECT_EQ(window->siteInfo().field(QStringLiteral("Edit1"))->text(), QString());
}

TEST_F(AutoFillTest, FillSearchItemsFillAtOnceAndChooseWhatAutoFillSearchesWith)
{
    window->siteInfo()
        .field(QStringLiteral("Edit3"))
        ->setText(QStringLiteral("http://typed.example/"));
    window->siteInfo().field(QStringLiteral("Edit4"))->setText(QStringLiteral("Typed Title"));
    action("SearchTitle1")->trigger();
    EXPECT_EQ(pageValues().value("1:SEARCH"), QStringLiteral("Typed Title"));
    EXPECT_EQ(pageValues().value("0:TITLE"), QStringLiteral("first title")); // search only
    action("SearchURL1")->trigger();
    EXPECT_EQ(pageValues().value("1:SEARCH"), QStringLiteral("http://typed.example/"));

    action("SearchTitle1")->trigger();
    window->siteInfo().field(QStringLiteral("Edit4"))->setText(QStringLiteral("Second Title"));
    window->autoFill().AutoFillClick();
    EXPECT_EQ(pageValues().value("1:SEARCH"), QStringLiteral("Second Title"));
}

TEST_F(AutoFillTest, TestFillWritesRoleNamesIntoTheMappedInputs)
{
    window->autoFill().SpeedButton5Click();
    const QMap<QString, QString> values = pageValues();
    EXPECT_EQ(values.value("0:TITLE"), QStringLiteral("_Title"));
    EXPECT_EQ(values.value("1:TITLE"), QStringLiteral("_Title"));
    EXPECT_EQ(values.value("0:URL"), QStringLiteral("_URL"));
    EXPECT_EQ(values.value("0:DESC"), QStringLiteral("_Description"));
    EXPECT_EQ(values.value("0:cand2"), QString()); // no candidates
    EXPECT_EQ(values.value("1:SEARCH"), QString());
    EXPECT_EQ(window->siteInfo().field(QStringLiteral("Edit4"))->text(),
              QStringLiteral("[Site Title]")); // panel untouched
}
