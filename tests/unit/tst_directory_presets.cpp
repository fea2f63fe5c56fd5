// Directory-script presets: each writes its whole mapping by column position into the record of
// the active tab's directory, the submission page from the directory's address, and nothing
// else; a tab of no directory gets nothing.
#include "DirectoryDatabase.h"
#include "DirectoryPresets.h"
#include "QuorvaneError.h"
#include "TestFiles.h"

#include <QMap>
#include <gtest/gtest.h>

namespace {

// Gives each test its own loaded table with alpha current. Tests go through apply() and then read
// with text() and flag(), which look at whatever record is current at that moment, so they also
// show where apply() left the table.
class DirectoryPresetsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DirectoryDatabase::loadForMainWindow(
            table, testfiles::fixturePath(QStringLiteral("internal/dBase.xml")));
        table.first(); // http://alpha.example, with meta names and an old SubmitLink
    }

    QString text(const QString &column) { return table.fieldByName(column).asString(); }
    bool flag(const QString &column) { return table.fieldByName(column).asBoolean(); }

    void apply(const QString &caption, const QString &address)
    {
        // The lookup comes first because the preset is dereferenced below. A failed assertion
        // leaves only this helper, not the calling test, and needs a function that returns void.
        const DirectoryPresets::Preset *preset = DirectoryPresets::find(caption);
        ASSERT_NE(preset, nullptr) << qPrintable(caption);
        DirectoryPresets::apply(table, *preset, address);
    }

    RecordTable table;
};

} // namespace

TEST_F(DirectoryPresetsTest, TheFourPresetsInMenuOrder)
{
    EXPECT_EQ(DirectoryPresets::captions(),
              QStringList({"phpLD + q", "phpLD + search", "cpLinks", "ADP"}));
    // Captions are matched with regard to case: "phpld" does not find "phpLD".
    EXPECT_EQ(DirectoryPresets::find(QStringLiteral("phpld + q")), nullptr);
}

TEST_F(DirectoryPresetsTest, EachPresetWritesItsMappingAndNothingElse)
{
    struct Case
    {
        QString caption;
        QString address; // the active tab's caption
        QMap<QString, QString> texts;
        bool submitOnHome;
    };
    const QString alpha = QStringLiteral("http://alpha.example");
    // Builds the eleven text columns expected after a preset. The long description, the owner name
    // and ScriptHome are fixed here because they are the same for all four presets; only the eight
    // arguments differ.
    const auto mapping = [&](const QString &search, const QString &url, const QString &title,
                             const QString &description, const QString &family,
                             const QString &keywords, const QString &email,
                             const QString &submitLink) {
        return QMap<QString, QString>{{"_SearchPostField", search},
                                      {"_URL", url},
                                      {"_Title", title},
                                      {"_Description", description},
                                      {"_DescriptionLONG", "LONGDESCRIPTION"},
                                      {"_Name", "OWNER_NAME"},
                                      {"Family", family},
                                      {"_Keywords", keywords},
                                      {"_Email", email},
                                      {"SubmitLink", submitLink},
                                      {"ScriptHome", alpha}};
    };
    const Case cases[] = {
        {"phpLD + q", alpha,
         mapping("q", "URL", "TITLE", "DESCRIPTION", "FAMILY", "KEYWORDS", "OWNER_EMAIL",
                 alpha + "/submit.php"),
         false},
        {"phpLD + search", alpha,
         mapping("search", "URL", "TITLE", "DESCRIPTION", "FAMILY", "KEYWORDS", "OWNER_EMAIL",
                 alpha + "/submit.php"),
         false},
        // cpLinks submits on the bare address and maps no keywords input ("*").
        {"cpLinks", alpha,
         mapping("search_text", "website_url", "link_title", "description", "*", "*", "user_email",
                 alpha),
         true},
        {"ADP", alpha,
         mapping("swords", "url", "title", "description", "FAMILY", "KEYWORDS", "email",
                 alpha + "/addurl.php"),
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        // Without the reload, a case would start from the mapping the previous preset wrote, and a
        // column the present preset failed to write could still hold the right value.
        SetUp(); // a fresh copy of the fixture
        // Raw texts by column name, taken before the preset is applied, to compare the untouched
        // columns with afterwards.
        QMap<QString, QString> before;
        for (int column = 0; column < table.columnCount(); ++column)
            before[table.field(column).name()] = table.field(column).rawText();
        apply(c.caption, c.address);
        // Browse means that no edit is left open on the record.
        EXPECT_EQ(table.state(), RecordTable::State::Browse) << "posted";
        for (auto it = c.texts.cbegin(); it != c.texts.cend(); ++it)
            EXPECT_EQ(text(it.key()), it.value()) << qPrintable(it.key());
        EXPECT_TRUE(flag("ScriptMapped"));
        EXPECT_EQ(flag("SubmitOnHome"), c.submitOnHome);
        // A false has to be stored as a value. Three of the four presets expect false, and this
        // check rules out a cell that was merely left null.
        EXPECT_FALSE(table.fieldByName(QStringLiteral("SubmitOnHome")).isNull());
        // Every other column keeps what it held, the two meta columns among them.
        for (int column = 0; column < table.columnCount(); ++column) {
            const QString name = table.field(column).name();
            // Thirteen columns are exempt: the eleven in the mapping and the two flags checked
            // above.
            if (!c.texts.contains(name) && name != "ScriptMapped" && name != "SubmitOnHome")
                EXPECT_EQ(table.field(column).rawText(), before[name]) << qPrintable(name);
        }
        EXPECT_EQ(text("_META_Keywords"), "mk");
    }
}

TEST_F(DirectoryPresetsTest, AnAddressEndingInASlashGetsOneSlashBeforeThePage)
{
    apply(QStringLiteral("phpLD + q"), QStringLiteral("http://bad-one.example/"));
    EXPECT_EQ(text("SubmitLink"), "http://bad-one.example/submit.php");
    apply(QStringLiteral("ADP"), QStringLiteral("http://bad-one.example/"));
    EXPECT_EQ(text("SubmitLink"), "http://bad-one.example/addurl.php");
}

TEST_F(DirectoryPresetsTest, ThePresetGoesToTheTabsDirectoryNotTheCurrentRecord)
{
    // alpha is current; the tab shows bad-one.
    apply(QStringLiteral("phpLD + q"), QStringLiteral("http://bad-one.example/"));
    // Applying the preset has moved the table from alpha to the tab's directory, so the reads here
    // see bad-one.
    EXPECT_EQ(text("URL"), "http://bad-one.example/");
    EXPECT_EQ(text("_SearchPostField"), "q");
    // Moves back to alpha. It must succeed, or the checks below would read some other record.
    ASSERT_TRUE(DirectoryDatabase::findByAddress(table, QStringLiteral("http://alpha.example")));
    // This is the link alpha has in the fixture, so the record that was current before the call
    // was not written.
    EXPECT_EQ(text("SubmitLink"), "http://alpha.example/old.php");
    EXPECT_EQ(text("_SearchPostField"), "");
}

TEST_F(DirectoryPresetsTest, ChosenTwiceWritesTheSameValuesAndReplacesEarlierMappings)
{
    // cpLinks leaves "*" in _Keywords and true in SubmitOnHome. Both differ from what phpLD + q
    // writes, so the last two checks prove that the second preset overwrites them.
    apply(QStringLiteral("cpLinks"), QStringLiteral("http://alpha.example"));
    apply(QStringLiteral("phpLD + q"), QStringLiteral("http://alpha.example"));
    // The whole table is serialised, so the comparison would notice a change in any record, not
    // just in the current one.
    const QByteArray once = table.saveToBytes();
    apply(QStringLiteral("phpLD + q"), QStringLiteral("http://alpha.example"));
    EXPECT_EQ(table.saveToBytes(), once);
    EXPECT_EQ(text("_Keywords"), "KEYWORDS");
    EXPECT_FALSE(flag("SubmitOnHome"));
}

TEST_F(DirectoryPresetsTest, ATabOfNoDirectoryIsToldSoAndNothingIsWritten)
{
    // The free tab, a page that is no directory's, and an empty table.
    const QByteArray before = table.saveToBytes();
    for (const QString &tab :
         {QStringLiteral("Browser"), QStringLiteral("http://elsewhere.test"), QString()}) {
        SCOPED_TRACE(tab.toStdString());
        // Moving on gives each round another starting record. The bytes in `before` were taken
        // ahead of the moves, so the comparison also relies on the position not being saved.
        table.next(); // the record that happens to be current
        try {
            apply(QStringLiteral("phpLD + q"), tab);
            ADD_FAILURE() << "written";
        } catch (const InputRefused &refusal) {
            // The refusal names the tab's text, even when that text is empty.
            EXPECT_EQ(refusal.message(), DirectoryPresets::noDirectoryMessage.arg(tab));
        }
        EXPECT_EQ(table.saveToBytes(), before);
    }
    // With no records left, the preset must be refused as well and must not append a record for
    // the address.
    table.emptyTable();
    EXPECT_THROW(apply(QStringLiteral("ADP"), QStringLiteral("http://alpha.example")),
                 InputRefused);
    EXPECT_EQ(table.recordCount(), 0);
}
