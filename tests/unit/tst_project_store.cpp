// The project store: creating a project from the wizard's tables, loading and saving the twelve
// files with their progress, the refusals, and where a failing file stops each sequence.
#include "ProjectStore.h"
#include "ProjectTables.h"
#include "QuorvaneError.h"
#include "TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ProjectStore;

namespace {

const QStringList twelveFiles = {
    QStringLiteral("url.xml"),
    QStringLiteral("title.xml"),
    QStringLiteral("email.xml"),
    QStringLiteral("name.xml"),
    QStringLiteral("description.xml"),
    QStringLiteral("keywords.xml"),
    QStringLiteral("longdescription.xml"),
    QStringLiteral("metakeywords.xml"),
    QStringLiteral("metadescription.xml"),
    QStringLiteral("submitted.xml"),
    QStringLiteral("listed.xml"),
    QStringLiteral("errors.xml"),
};

// Records what an operation reported to its progress display.
struct ProgressLog
{
    QString caption;
    int maximum = -1;
    QList<int> positions;
    int ends = 0;

    ProjectProgress callbacks()
    {
        return {[this](const QString &c, int max) {
                    caption = c;
                    maximum = max;
                },
                [this](int position) { positions.append(position); }, [this] { ++ends; }};
    }
};

QString message(const std::function<void()> &operation)
{
    try {
        operation();
    } catch (const QuorvaneError &e) {
        return e.message();
    }
    return QStringLiteral("<no error>");
}

QStringList entries(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                               QDir::Hidden | QDir::System);
    names.sort();
    return names;
}

QStringList column(RecordTable &table, const QString &name)
{
    QStringList values;
    for (table.first(); !table.eof(); table.next())
        values.append(table.fieldByName(name).asString());
    return values;
}

// A project whose every file has content that tells it apart.
void fillProject(ProjectData &d, const QString &tag)
{
    d.cdsURL.appendRecord({QStringLiteral("http://site.example/") + tag});
    d.cdsURL.appendRecord({QStringLiteral("http://www.site.example/") + tag});
    d.cdsTitle.appendRecord({QStringLiteral("Title ") + tag});
    d.cdsEmail.appendRecord({tag + QStringLiteral("@site.example")});
    d.cdsName.appendRecord({QStringLiteral("Owner ") + tag});
    d.cdsDescription.appendRecord({QStringLiteral("Description <&> \"") + tag});
    d.cdsKW.appendRecord({QStringLiteral("seo, directories, ") + tag});
    d.cdsLONGDESC.appendRecord({QStringLiteral("Long\r\ndescription ") + tag});
    d.memoKW = QStringLiteral("meta\r\nkeywords ") + tag;
    d.MemoDESC = QStringLiteral("meta description ") + tag;
    d.cdsSubmittted.appendRecord({QStringLiteral("http://dir.example/"), 4,
                                  QStringLiteral("http://dir.example/"), QVariant(), QVariant(),
                                  QStringLiteral("http://dir.example/thanks") + tag,
                                  QDate(2026, 12, 14)});
    d.cdsListed.appendRecord({QStringLiteral("http://listed.example/") + tag, 0});
    d.cdsErrors.appendRecord({QStringLiteral("http://bad.example/") + tag, QDate(2026, 1, 2)});
}

void expectProjectHolds(ProjectData &d, const QString &tag)
{
    EXPECT_EQ(column(d.cdsURL, QStringLiteral("URL")),
              (QStringList{QStringLiteral("http://site.example/") + tag,
                           QStringLiteral("http://www.site.example/") + tag}));
    EXPECT_EQ(column(d.cdsTitle, QStringLiteral("title")),
              QStringList{QStringLiteral("Title ") + tag});
    EXPECT_EQ(column(d.cdsDescription, QStringLiteral("description")),
              QStringList{QStringLiteral("Description <&> \"") + tag});
    EXPECT_EQ(column(d.cdsLONGDESC, QStringLiteral("longdesc")),
              QStringList{QStringLiteral("Long\r\ndescription ") + tag});
    EXPECT_EQ(d.memoKW, QStringLiteral("meta\r\nkeywords ") + tag);
    EXPECT_EQ(d.MemoDESC, QStringLiteral("meta description ") + tag);
    EXPECT_EQ(column(d.cdsSubmittted, QStringLiteral("submitted_on_url")),
              QStringList{QStringLiteral("http://dir.example/thanks") + tag});
    EXPECT_EQ(column(d.cdsListed, QStringLiteral("directory_url")),
              QStringList{QStringLiteral("http://listed.example/") + tag});
    EXPECT_EQ(column(d.cdsErrors, QStringLiteral("wrong_url")),
              QStringList{QStringLiteral("http://bad.example/") + tag});
}

class ProjectStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(program.isValid());
        ASSERT_TRUE(QDir().mkdir(projects()));
    }
    QString projects() const { return program.filePath(QStringLiteral("PROJECTS")); }

    // A project folder written by saveProject from data tagged `tag`.
    QString savedProject(const QString &name, const QString &tag)
    {
        const QString folder = projectFolder(projects(), name);
        EXPECT_TRUE(QDir().mkdir(folder));
        ProjectData d;
        fillProject(d, tag);
        saveProject(folder, d);
        return folder;
    }

    testfiles::TempProgramFolder program{false};
};

} // namespace

TEST_F(ProjectStoreTest, CreatingSite1WritesTwelveFilesFromTheWizardState)
{
    ProjectData wizard;
    resetForNewProject(wizard);
    const QString folder = createProject(projects(), QStringLiteral("Site1"), wizard);

    EXPECT_EQ(folder, projects() + QStringLiteral("/Site1/"));
    QStringList expected = twelveFiles;
    expected.sort();
    EXPECT_EQ(entries(folder), expected);

    ProjectData loaded;
    loadProject(folder, loaded);
    EXPECT_EQ(column(loaded.cdsURL, QStringLiteral("URL")), QStringList{QStringLiteral("http://")});
    EXPECT_EQ(loaded.cdsSubmittted.recordCount(), 0);
    EXPECT_EQ(loaded.cdsListed.recordCount(), 0);
    EXPECT_EQ(loaded.cdsErrors.recordCount(), 0);
    EXPECT_EQ(testfiles::readAll(folder + QStringLiteral("metakeywords.xml")), QByteArray());

    // Every table file carries its column declarations, so the windows can load it into theirs.
    const std::pair<RecordTable *, QList<FieldDef>> declared[] = {
        {&loaded.cdsURL, ProjectTables::url()},
        {&loaded.cdsTitle, ProjectTables::title()},
        {&loaded.cdsEmail, ProjectTables::email()},
        {&loaded.cdsName, ProjectTables::name()},
        {&loaded.cdsDescription, ProjectTables::description()},
        {&loaded.cdsKW, ProjectTables::keywords()},
        {&loaded.cdsLONGDESC, ProjectTables::longDescription()},
        {&loaded.cdsSubmittted, ProjectTables::submitted()},
        {&loaded.cdsListed, ProjectTables::listed()},
        {&loaded.cdsErrors, ProjectTables::errors()},
    };
    for (const auto &[table, columns] : declared) {
        ASSERT_EQ(table->columnCount(), columns.size());
        for (int i = 0; i < columns.size(); ++i) {
            EXPECT_EQ(table->columns().at(i).name, columns.at(i).name);
            EXPECT_EQ(table->columns().at(i).type, columns.at(i).type);
            EXPECT_EQ(table->columns().at(i).width, columns.at(i).width);
        }
    }
}

TEST_F(ProjectStoreTest, ResultTableLayoutsAreTheOnesOtherWindowsRelyOn)
{
    const QStringList submitted = {"directory_url",
                                   "directory_PR",
                                   "directory_title",
                                   "submitted_title",
                                   "submitted_description",
                                   "submitted_on_url",
                                   "date"};
    const QStringList listed = {"directory_url", "directory_PR",       "directory_title",
                                "listed_title",  "listed_description", "listed_on_url",
                                "date"};
    const QStringList errors = {"wrong_url", "date", "error_comments"};
    const std::pair<QList<FieldDef>, QStringList> layouts[] = {
        {ProjectTables::submitted(), submitted},
        {ProjectTables::listed(), listed},
        {ProjectTables::errors(), errors},
    };
    for (const auto &[columns, names] : layouts) {
        QStringList actual;
        for (const FieldDef &def : columns)
            actual.append(def.name);
        EXPECT_EQ(actual, names);
    }
    EXPECT_EQ(ProjectTables::submitted().at(1).type, FieldType::Integer);
    EXPECT_EQ(ProjectTables::submitted().at(6).type, FieldType::Date);
    EXPECT_EQ(ProjectTables::errors().at(1).type, FieldType::Date);
}

TEST_F(ProjectStoreTest, RefusedNamesWriteNothing)
{
    ASSERT_TRUE(testfiles::writeAll(projects() + QStringLiteral("/Existing/url.xml"), "keep"));
    struct Case
    {
        QString name;
        QString expected;
    };
    const Case cases[] = {
        {QString(), emptyNameMessage},
        {QStringLiteral("   "), emptyNameMessage},
        {QStringLiteral(" \t\r\n"), emptyNameMessage},
        {QStringLiteral("Existing"), nameExistsMessage},
        {QStringLiteral("../x"), cannotCreateMessage},
        {QStringLiteral(".."), cannotCreateMessage},
        {QStringLiteral("."), cannotCreateMessage},
        {QStringLiteral("a/b"), cannotCreateMessage},
        {QStringLiteral("Existing/sub"), cannotCreateMessage},
        {QStringLiteral("a\\b"), cannotCreateMessage},
        {QStringLiteral("nul") + QChar(u'\0') + QStringLiteral("cut"), cannotCreateMessage},
        {QString(300, QLatin1Char('n')), cannotCreateMessage}, // longer than a folder name may be
    };
    const QStringList programBefore = entries(program.path());
    const QStringList projectsBefore = entries(projects());
    ProjectData wizard;
    resetForNewProject(wizard);
    for (const Case &c : cases) {
        EXPECT_EQ(message([&] { createProject(projects(), c.name, wizard); }), c.expected)
            << c.name.toStdString();
        EXPECT_EQ(entries(program.path()), programBefore) << c.name.toStdString();
        EXPECT_EQ(entries(projects()), projectsBefore) << c.name.toStdString();
    }
    EXPECT_EQ(entries(projects() + QStringLiteral("/Existing")), QStringList{"url.xml"});
    EXPECT_EQ(testfiles::readAll(projects() + QStringLiteral("/Existing/url.xml")), "keep");
}

TEST_F(ProjectStoreTest, NameIsUsedAsTyped)
{
    ProjectData wizard;
    resetForNewProject(wizard);
    const QString folder = createProject(projects(), QStringLiteral(" Site2"), wizard);
    EXPECT_EQ(folder, projects() + QStringLiteral("/ Site2/"));
    EXPECT_EQ(entries(projects()), QStringList{QStringLiteral(" Site2")});
    EXPECT_EQ(entries(folder).size(), 12);
}

// Names a folder could be made for, but not listed or opened again (or not made on Windows).
TEST_F(ProjectStoreTest, NamesNoFolderCouldKeepAreRefusedWithTheirReason)
{
    const QString dotsAndSpaces = QStringLiteral("a name of dots and spaces only names no folder.");
    const QString endsBadly = QStringLiteral("a folder name may not end in a dot or a space.");
    const QString control = QStringLiteral("it holds a line break or another control character.");
    const QString device = QStringLiteral("Windows reserves it for a device.");
    const struct
    {
        QString name;
        QString shownAs;
        QString reason;
    } cases[] = {
        {QStringLiteral("..."), QStringLiteral("..."), dotsAndSpaces},
        {QStringLiteral(".. "), QStringLiteral(".. "), dotsAndSpaces},
        {QStringLiteral(". ."), QStringLiteral(". ."), dotsAndSpaces},
        {QStringLiteral("Site\nTwo"), QStringLiteral("Site?Two"), control},
        {QStringLiteral("Site\r"), QStringLiteral("Site?"), control},
        {QStringLiteral("a\tb"), QStringLiteral("a?b"), control},
        {QStringLiteral(u"a\u2028b"), QStringLiteral("a?b"), control},
        {QStringLiteral("Site."), QStringLiteral("Site."), endsBadly},
        {QStringLiteral("Site "), QStringLiteral("Site "), endsBadly},
        {QStringLiteral(".hidden"), QStringLiteral(".hidden"),
         QStringLiteral("a folder whose name starts with a dot is hidden and would not show in "
                        "the project list.")},
        {QStringLiteral("CON"), QStringLiteral("CON"), device},
        {QStringLiteral("nul"), QStringLiteral("nul"), device},
        {QStringLiteral("Lpt9.site"), QStringLiteral("Lpt9.site"), device},
        {QStringLiteral("com1"), QStringLiteral("com1"), device},
    };
    ProjectData wizard;
    resetForNewProject(wizard);
    for (const auto &c : cases) {
        EXPECT_EQ(message([&] { createProject(projects(), c.name, wizard); }),
                  QStringLiteral("\"%1\" cannot be a project name: %2 Please, use letters and "
                                 "numbers.")
                      .arg(c.shownAs, c.reason))
            << c.shownAs.toStdString();
    }
    EXPECT_TRUE(entries(projects()).isEmpty());
}

// Every name that could be created and opened again still can.
TEST_F(ProjectStoreTest, NamesThatWorkedKeepWorking)
{
    const QStringList names = {QStringLiteral("Site1"),
                               QStringLiteral(" Leading blank"),
                               QStringLiteral("my.site.org"),
                               QStringLiteral("two words"),
                               QStringLiteral(u"S\u00e9oul \u041f\u0440\u043e\u0435\u043a\u0442"),
                               QStringLiteral("CONSOLE"),
                               QStringLiteral("com10"),
                               QStringLiteral("a..b"),
                               QStringLiteral("a:b?"),
                               QStringLiteral("-x")};
    ProjectData wizard;
    resetForNewProject(wizard);
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString folder = createProject(projects(), name, wizard);
        ProjectData loaded;
        loadProject(folder, loaded);
        EXPECT_EQ(loaded.cdsURL.recordCount(), 1);
    }
    QStringList expected = names;
    expected.sort();
    EXPECT_EQ(entries(projects()), expected);
}

TEST_F(ProjectStoreTest, MissingProjectsFolderCannotHoldAProject)
{
    ASSERT_TRUE(QDir(projects()).removeRecursively());
    ProjectData wizard;
    EXPECT_EQ(message([&] { createProject(projects(), QStringLiteral("Site1"), wizard); }),
              cannotCreateMessage);
    EXPECT_FALSE(QFileInfo::exists(projects()));
}

TEST_F(ProjectStoreTest, SaveThenLoadRoundTripsWithProgress)
{
    const QString folder = projectFolder(projects(), QStringLiteral("Round"));
    ASSERT_TRUE(QDir().mkdir(folder));
    ProjectData original;
    fillProject(original, QStringLiteral("A"));

    ProgressLog saving;
    saveProject(folder, original, saving.callbacks());
    EXPECT_EQ(saving.caption, QStringLiteral("Saving Project..."));
    EXPECT_EQ(saving.maximum, 110);
    EXPECT_EQ(saving.positions, (QList<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110}));
    EXPECT_EQ(saving.ends, 1);
    EXPECT_EQ(testfiles::readAll(folder + QStringLiteral("metakeywords.xml")),
              QByteArray("meta\r\nkeywords A"));

    ProjectData loaded;
    fillProject(loaded, QStringLiteral("stale")); // loading replaces, never appends
    ProgressLog loading;
    loadProject(folder, loaded, loading.callbacks());
    EXPECT_EQ(loading.caption, QStringLiteral("Loading Project..."));
    EXPECT_EQ(loading.maximum, 100);
    EXPECT_EQ(loading.positions, (QList<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    EXPECT_EQ(loading.ends, 1);
    expectProjectHolds(loaded, QStringLiteral("A"));
    ASSERT_TRUE(loaded.cdsSubmittted.locate(QStringLiteral("directory_url"),
                                            QStringLiteral("http://dir.example/")));
    EXPECT_EQ(loaded.cdsSubmittted.fieldByName(QStringLiteral("directory_PR")).asInteger(), 4);
    EXPECT_TRUE(loaded.cdsSubmittted.fieldByName(QStringLiteral("submitted_title")).isNull());
    EXPECT_EQ(loaded.cdsSubmittted.fieldByName(QStringLiteral("date")).asDate(),
              QDate(2026, 12, 14));
}

TEST_F(ProjectStoreTest, NoProjectFolderIsRefusedBeforeAnyProgress)
{
    ProjectData data;
    ProgressLog log;
    EXPECT_EQ(message([&] { loadProject(QString(), data, log.callbacks()); }), noProjectMessage);
    EXPECT_EQ(message([&] { saveProject(QString(), data, log.callbacks()); }), noProjectMessage);
    EXPECT_EQ(log.maximum, -1);
    EXPECT_EQ(log.ends, 0);
}

TEST_F(ProjectStoreTest, LoadStopsAtAnUnreadableFileAndKeepsThePreviousProject)
{
    const QString a = savedProject(QStringLiteral("A"), QStringLiteral("A"));
    const QString b = savedProject(QStringLiteral("B"), QStringLiteral("B"));
    ProjectData open;
    loadProject(a, open);

    // keywords.xml replaced by a folder: it exists but cannot be read as a file.
    const QString keywords = b + QStringLiteral("keywords.xml");
    ASSERT_TRUE(QFile::remove(keywords));
    ASSERT_TRUE(QDir().mkdir(keywords));

    ProgressLog log;
    const QString error = message([&] { loadProject(b, open, log.callbacks()); });
    EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot open file \"%1\".").arg(keywords)))
        << error.toStdString();
    EXPECT_EQ(log.positions, (QList<int>{10, 20, 30})) << "url, email and name were read";
    EXPECT_EQ(log.ends, 1);
    expectProjectHolds(open, QStringLiteral("A"));

    // A missing file later in the sequence stops there in the same way.
    ASSERT_TRUE(QDir(keywords).removeRecursively());
    ASSERT_TRUE(QFile::copy(a + QStringLiteral("keywords.xml"), keywords));
    ASSERT_TRUE(QFile::remove(b + QStringLiteral("listed.xml")));
    ProgressLog second;
    EXPECT_TRUE(message([&] {
                    loadProject(b, open, second.callbacks());
                }).startsWith(QStringLiteral("Cannot open file")));
    EXPECT_EQ(second.positions, (QList<int>{10, 20, 30, 40, 50, 60, 70, 80}));
    expectProjectHolds(open, QStringLiteral("A"));
}

TEST_F(ProjectStoreTest, SaveStopsAtAnUnwritableFileWithEarlierFilesWritten)
{
    const QString folder = savedProject(QStringLiteral("P"), QStringLiteral("old"));
    const QByteArray oldKeywords = testfiles::readAll(folder + QStringLiteral("keywords.xml"));
    const QByteArray oldErrors = testfiles::readAll(folder + QStringLiteral("errors.xml"));

    // description.xml replaced by a folder: no file can be written in its place.
    const QString description = folder + QStringLiteral("description.xml");
    ASSERT_TRUE(QFile::remove(description));
    ASSERT_TRUE(testfiles::writeAll(description + QStringLiteral("/inside"), "x"));

    ProjectData changed;
    fillProject(changed, QStringLiteral("new"));
    ProgressLog log;
    const QString error = message([&] { saveProject(folder, changed, log.callbacks()); });
    EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot create file \"%1\".").arg(description)))
        << error.toStdString();
    EXPECT_EQ(log.positions, (QList<int>{10, 20, 30, 40}));
    EXPECT_EQ(log.ends, 1);

    EXPECT_TRUE(
        testfiles::readAll(folder + QStringLiteral("url.xml")).contains("site.example/new"));
    EXPECT_TRUE(testfiles::readAll(folder + QStringLiteral("name.xml")).contains("Owner new"));
    EXPECT_EQ(testfiles::readAll(folder + QStringLiteral("keywords.xml")), oldKeywords);
    EXPECT_EQ(testfiles::readAll(folder + QStringLiteral("errors.xml")), oldErrors);
}
