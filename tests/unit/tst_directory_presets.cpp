// Directory-script presets: each writes its whole mapping by column position, the submission
// page from the directory's address, and nothing else.
#include "DirectoryDatabase.h"
#include "DirectoryPresets.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

namespace {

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
    EXPECT_EQ(DirectoryPresets::find(QStringLiteral("phpld + q")), nullptr);
}

TEST_F(DirectoryPresetsTest, PhpLdWithQWritesItsMappingAndSubmitPage)
{
    apply(QStringLiteral("phpLD + q"), QStringLiteral("http://alpha.example"));
    EXPECT_EQ(table.state(), RecordTable::State::Browse) << "posted";
    EXPECT_EQ(text("_SearchPostField"), "q");
    EXPECT_TRUE(flag("ScriptMapped"));
    EXPECT_EQ(text("_URL"), "URL");
    EXPECT_EQ(text("_Title"), "TITLE");
    EXPECT_EQ(text("_Description"), "DESCRIPTION");
    EXPECT_EQ(text("_DescriptionLONG"), "LONGDESCRIPTION");
    EXPECT_EQ(text("_Name"), "OWNER_NAME");
    EXPECT_EQ(text("Family"), "FAMILY");
    EXPECT_EQ(text("_Keywords"), "KEYWORDS");
    EXPECT_EQ(text("_Email"), "OWNER_EMAIL");
    EXPECT_FALSE(flag("SubmitOnHome"));
    EXPECT_FALSE(table.fieldByName(QStringLiteral("SubmitOnHome")).isNull());
    EXPECT_EQ(text("SubmitLink"), "http://alpha.example/submit.php");
    EXPECT_EQ(text("ScriptHome"), "http://alpha.example");
    // The meta columns keep what they held.
    EXPECT_EQ(text("_META_Keywords"), "mk");
    EXPECT_EQ(text("_META_Description"), "md");
}

TEST_F(DirectoryPresetsTest, AnAddressEndingInASlashGetsTwoSlashes)
{
    apply(QStringLiteral("phpLD + search"), QStringLiteral("http://alpha.example/"));
    EXPECT_EQ(text("_SearchPostField"), "search");
    EXPECT_EQ(text("SubmitLink"), "http://alpha.example//submit.php");
}

TEST_F(DirectoryPresetsTest, CpLinksSubmitsOnTheBareAddressAndMapsNoKeywords)
{
    apply(QStringLiteral("cpLinks"), QStringLiteral("http://alpha.example"));
    EXPECT_EQ(text("_SearchPostField"), "search_text");
    EXPECT_EQ(text("_URL"), "website_url");
    EXPECT_EQ(text("_Title"), "link_title");
    EXPECT_EQ(text("_Description"), "description");
    EXPECT_EQ(text("_Email"), "user_email");
    EXPECT_EQ(text("_Keywords"), "*");
    EXPECT_EQ(text("Family"), "*");
    EXPECT_TRUE(flag("SubmitOnHome"));
    EXPECT_EQ(text("SubmitLink"), "http://alpha.example");
    EXPECT_EQ(text("ScriptHome"), "http://alpha.example");
}

TEST_F(DirectoryPresetsTest, AdpSubmitsOnAddUrl)
{
    apply(QStringLiteral("ADP"), QStringLiteral("http://alpha.example"));
    EXPECT_EQ(text("_SearchPostField"), "swords");
    EXPECT_EQ(text("_URL"), "url");
    EXPECT_EQ(text("_Title"), "title");
    EXPECT_EQ(text("_Email"), "email");
    EXPECT_EQ(text("SubmitLink"), "http://alpha.example/addurl.php");
}

TEST_F(DirectoryPresetsTest, ChosenTwiceWritesTheSameValuesAndReplacesEarlierMappings)
{
    apply(QStringLiteral("cpLinks"), QStringLiteral("http://alpha.example"));
    apply(QStringLiteral("phpLD + q"), QStringLiteral("http://alpha.example"));
    const QByteArray once = table.saveToBytes();
    apply(QStringLiteral("phpLD + q"), QStringLiteral("http://alpha.example"));
    EXPECT_EQ(table.saveToBytes(), once);
    EXPECT_EQ(text("_Keywords"), "KEYWORDS");
    EXPECT_FALSE(flag("SubmitOnHome"));
}

TEST_F(DirectoryPresetsTest, AFreeTabWritesItsCaptionIntoTheCurrentRecord)
{
    table.next(); // the record that happens to be current
    apply(QStringLiteral("phpLD + q"), QStringLiteral("Browser"));
    EXPECT_EQ(text("URL"), "http://bad-one.example/");
    EXPECT_EQ(text("SubmitLink"), "Browser/submit.php");
}

TEST_F(DirectoryPresetsTest, AnEmptyTableGetsNoRow)
{
    table.emptyTable();
    apply(QStringLiteral("ADP"), QStringLiteral("http://alpha.example"));
    EXPECT_EQ(table.recordCount(), 0);
}
