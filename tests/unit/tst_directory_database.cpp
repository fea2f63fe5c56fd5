// The directory database: the two ways of loading it, rank normalisation, saving, look-up by
// address, flags, and the layout of the file that ships with the program.
#include "DirectoryDatabase.h"
#include "QuorvaneError.h"
#include "TestFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace DirectoryDatabase;

namespace {

// A scratch copy of a fixture, so tests may save over it.
class DatabaseCopy
{
public:
    explicit DatabaseCopy(const char *fixture)
    {
        original = testfiles::readAll(
            testfiles::fixturePath(QStringLiteral("store/") + QLatin1String(fixture)));
        path = dir.filePath(fileName);
        testfiles::writeAll(path, original);
    }
    QTemporaryDir dir;
    QString path;
    QByteArray original;
};

QString rankOf(RecordTable &table, const char *url)
{
    EXPECT_TRUE(findByAddress(table, QLatin1String(url))) << url;
    Field pr = table.fieldByName(QStringLiteral("PR"));
    return pr.isNull() ? QStringLiteral("null") : QString::number(pr.asInteger());
}

} // namespace

TEST(DirectoryDatabase, MainWindowLoadNormalisesRanksInMemoryOnly)
{
    DatabaseCopy db("ranks.xml");
    ASSERT_FALSE(db.original.isEmpty());
    RecordTable table;
    loadForMainWindow(table, db.path);

    EXPECT_FALSE(table.logChanges());
    EXPECT_EQ(table.changeCount(), 0);
    EXPECT_EQ(rankOf(table, "http://negative.example/"), QStringLiteral("0"));
    EXPECT_EQ(rankOf(table, "http://norank.example/"), QStringLiteral("0"));
    EXPECT_EQ(rankOf(table, "http://three.example/"), QStringLiteral("3"));
    EXPECT_EQ(rankOf(table, "http://zero.example/"), QStringLiteral("0"));
    EXPECT_EQ(testfiles::readAll(db.path), db.original) << "loading must not write the file";

    // The next save carries the normalised ranks to the file.
    save(table, db.path);
    RecordTable reread;
    loadForManager(reread, db.path);
    EXPECT_EQ(rankOf(reread, "http://negative.example/"), QStringLiteral("0"));
    EXPECT_EQ(rankOf(reread, "http://norank.example/"), QStringLiteral("0"));
    EXPECT_FALSE(testfiles::readAll(db.path).contains("RowState"));
}

TEST(DirectoryDatabase, NormalisationReachesEveryRowUnderARankIndex)
{
    DatabaseCopy db("ranks.xml");
    RecordTable table;
    loadForManager(table, db.path);
    table.addIndex(QStringLiteral("byRank"), QStringLiteral("PR"));
    table.setIndexName(QStringLiteral("byRank"));

    loadForMainWindow(table, db.path);
    EXPECT_EQ(table.indexName(), QStringLiteral("byRank"));
    QStringList ranks;
    for (table.first(); !table.eof(); table.next())
        ranks.append(table.field(posPR).rawText());
    EXPECT_EQ(ranks, (QStringList{"0", "0", "0", "3", "5"}));
}

TEST(DirectoryDatabase, ManagerLoadKeepsRanksAndLogging)
{
    DatabaseCopy db("ranks.xml");
    RecordTable table;
    loadForManager(table, db.path);
    EXPECT_TRUE(table.logChanges());
    EXPECT_EQ(rankOf(table, "http://negative.example/"), QStringLiteral("-1"));
    EXPECT_EQ(rankOf(table, "http://norank.example/"), QStringLiteral("null"));
}

TEST(DirectoryDatabase, ColumnsWithoutRowsLoadAndAcceptImportedRows)
{
    DatabaseCopy db("columns_only.xml");
    RecordTable table;
    loadForMainWindow(table, db.path);
    EXPECT_EQ(table.recordCount(), 0);
    EXPECT_EQ(table.columnCount(), 3);

    // An imported row: the address, position 1 left null, rank 0.
    table.appendRecord({QStringLiteral("dir.example"), QVariant(), 0});
    save(table, db.path);
    RecordTable reread;
    loadForMainWindow(reread, db.path);
    ASSERT_EQ(reread.recordCount(), 1);
    EXPECT_TRUE(findByAddress(reread, QStringLiteral("dir.example")));
    EXPECT_TRUE(reread.field(posTitle).isNull());
    EXPECT_EQ(reread.field(posPR).asInteger(), 0);
}

TEST(DirectoryDatabase, FindByAddressIsExactAndCaseSensitive)
{
    DatabaseCopy db("ranks.xml");
    RecordTable table;
    loadForMainWindow(table, db.path);
    ASSERT_TRUE(findByAddress(table, QStringLiteral("http://zero.example/")));
    const int zeroRow = table.recNo();

    struct Case
    {
        const char *url;
        const char *expectedRank; // nullptr: not found
    };
    const Case cases[] = {
        {"http://three.example/", "3"},
        {"HTTP://THREE.EXAMPLE/", "5"},
        {"http://Three.example/", nullptr},
        {"http://three.example", nullptr},
        {" http://three.example/", nullptr},
        {"three.example", nullptr},
        {"", nullptr},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(findByAddress(table, QStringLiteral("http://zero.example/")));
        const bool found = findByAddress(table, QLatin1String(c.url));
        EXPECT_EQ(found, c.expectedRank != nullptr) << c.url;
        if (found)
            EXPECT_EQ(table.fieldByName(QStringLiteral("PR")).asString(),
                      QLatin1String(c.expectedRank))
                << c.url;
        else
            EXPECT_EQ(table.recNo(), zeroRow) << "a failed look-up keeps the current row";
    }
}

TEST(DirectoryDatabase, AddressToOpenPrefersANonBlankSubmitLink)
{
    RecordTable table({FieldDef(QStringLiteral("URL"), FieldType::String, 1024),
                       FieldDef(QStringLiteral("SubmitLink"), FieldType::String, 1024)});
    const std::pair<QVariant, const char *> cases[] = {
        {QVariant(), "http://dir.example/"},
        {QStringLiteral(""), "http://dir.example/"},
        {QStringLiteral(" \t "), "http://dir.example/"},
        {QStringLiteral("http://dir.example/submit.php"), "http://dir.example/submit.php"},
    };
    for (const auto &[submitLink, expected] : cases) {
        table.emptyTable();
        table.appendRecord({QStringLiteral("http://dir.example/"), submitLink});
        EXPECT_EQ(addressToOpen(table), QLatin1String(expected))
            << submitLink.toString().toStdString();
    }
}

TEST(DirectoryDatabase, FlagSurvivesSaveAndReload)
{
    DatabaseCopy db("ranks.xml");
    RecordTable table;
    loadForMainWindow(table, db.path);
    ASSERT_TRUE(findByAddress(table, QStringLiteral("http://three.example/")));
    setFlag(table, badSite);
    save(table, db.path);

    RecordTable reread;
    loadForMainWindow(reread, db.path);
    ASSERT_TRUE(findByAddress(reread, QStringLiteral("http://three.example/")));
    EXPECT_TRUE(reread.fieldByName(badSite).asBoolean());
    EXPECT_TRUE(reread.fieldByName(loginRequired).isNull());
    ASSERT_TRUE(findByAddress(reread, QStringLiteral("http://zero.example/")));
    EXPECT_TRUE(reread.fieldByName(badSite).isNull());
}

TEST(DirectoryDatabase, MissingFileFailsWithTheOpenMessage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(fileName);
    RecordTable table;
    try {
        loadForMainWindow(table, path);
        FAIL() << "loading a missing file must fail";
    } catch (const QuorvaneError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Cannot open file \"%1\".").arg(path)))
            << e.message().toStdString();
    }
}

TEST(DirectoryDatabase, ShippedFileKeepsTheColumnLayout)
{
    const QString shipped =
        QStringLiteral(QUORVANE_SOURCE_DIR) + QStringLiteral("/resources/") + fileName;
    RecordTable table;
    loadForMainWindow(table, shipped);

    struct Column
    {
        const char *name;
        FieldType type;
        int width;
    };
    const Column expected[] = {
        {"URL", FieldType::String, 1024},
        {"Title", FieldType::String, 256},
        {"PR", FieldType::Integer, 0},
        {"SearchLink", FieldType::String, 1024},
        {"LoginRequired", FieldType::Boolean, 0},
        {"ScriptMapped", FieldType::Boolean, 0},
        {"ReciprocialRequired", FieldType::Boolean, 0},
        {"_SearchPostField", FieldType::String, 128},
        {"SubmitOnHome", FieldType::Boolean, 0},
        {"SubmitLink", FieldType::String, 1024},
        {"_META_Keywords", FieldType::String, 128},
        {"_META_Description", FieldType::String, 128},
        {"_URL", FieldType::String, 128},
        {"_Title", FieldType::String, 128},
        {"_Description", FieldType::String, 128},
        {"_DescriptionLONG", FieldType::String, 128},
        {"_Name", FieldType::String, 128},
        {"Family", FieldType::String, 128},
        {"_Keywords", FieldType::String, 128},
        {"Category", FieldType::String, 256},
        {"Notes", FieldType::String, 1024},
        {"_Email", FieldType::String, 128},
        {"Language", FieldType::String, 32},
        {"AddedOn", FieldType::Date, 0},
        {"ScriptHome", FieldType::String, 1024},
    };
    ASSERT_EQ(table.columnCount(), int(std::size(expected)));
    for (int i = 0; i < table.columnCount(); ++i) {
        const FieldDef &def = table.columns().at(i);
        EXPECT_EQ(def.name, QLatin1String(expected[i].name)) << "position " << i;
        EXPECT_EQ(def.type, expected[i].type) << expected[i].name;
        if (def.type == FieldType::String)
            EXPECT_EQ(def.width, expected[i].width) << expected[i].name;
    }
    // The positions other code reaches the columns by.
    const std::pair<int, const char *> byPosition[] = {
        {posURL, "URL"},
        {posTitle, "Title"},
        {posPR, "PR"},
        {posScriptMapped, "ScriptMapped"},
        {posSearchPostField, "_SearchPostField"},
        {posSubmitOnHome, "SubmitOnHome"},
        {posSubmitLink, "SubmitLink"},
        {posURLField, "_URL"},
        {posTitleField, "_Title"},
        {posDescriptionField, "_Description"},
        {posDescriptionLongField, "_DescriptionLONG"},
        {posNameField, "_Name"},
        {posFamily, "Family"},
        {posKeywordsField, "_Keywords"},
        {posEmailField, "_Email"},
        {posScriptHome, "ScriptHome"},
    };
    for (const auto &[position, name] : byPosition)
        EXPECT_EQ(table.field(position).name(), QLatin1String(name));
    for (const QString &role : roleColumns())
        EXPECT_GE(table.columnIndex(role), 0) << role.toStdString();

    // A new user's first project needs a queue: rows with an address and a stored rank.
    const QByteArray bytes = testfiles::readAll(shipped);
    EXPECT_FALSE(bytes.contains("RowState"));
    EXPECT_FALSE(bytes.contains("CHANGE_LOG"));
    RecordTable raw;
    loadForManager(raw, shipped);
    ASSERT_GT(raw.recordCount(), 0);
    for (raw.first(); !raw.eof(); raw.next()) {
        EXPECT_TRUE(raw.field(posURL).asString().startsWith(QStringLiteral("http")));
        EXPECT_FALSE(raw.field(posPR).isNull());
    }
}

TEST(DirectoryDatabase, CountsFlagsAndMappedRoles)
{
    DatabaseCopy db("mapped.xml");
    RecordTable table;
    loadForManager(table, db.path);
    const Counts counts = count(table);
    EXPECT_EQ(counts.rows, 3);
    using Pairs = QList<QPair<QString, int>>;
    EXPECT_EQ(counts.flags, (Pairs{{loginRequired, 2}, {badSite, 1}}));
    // Blank names and the "*" of a form without such an input do not count as mapped.
    EXPECT_EQ(counts.mappedRoles, (Pairs{{QStringLiteral("_URL"), 2},
                                         {QStringLiteral("_Title"), 1},
                                         {QStringLiteral("_Keywords"), 0}}));
}
