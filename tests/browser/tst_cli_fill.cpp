// quorvane-cli fill: the Auto Fill of a directory's mapping on a headless page, printed as
// JSON; repeatable with a seed; errors for an unknown directory and a page that does not load.
#include "ProjectStore.h"
#include "TestCli.h"
#include "TestFiles.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {
using testfiles::CliRun;

// Puts the subcommand in front, so the tests list just the arguments that follow it.
CliRun runCli(const QStringList &args)
{
    return testfiles::runCli(QStringList{QStringLiteral("fill")} + args, 120000);
}

// Builds a directory database and a project on disk for each test, because the program under test
// is a separate process and can be given them only as paths.
class CliFillTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        dbase = dir.filePath(QStringLiteral("dBase.xml"));
        RecordTable db;
        db.loadFromFile(testfiles::fixturePath(QStringLiteral("forms/directories.xml")));
        // A record is appended with its directory name alone, and its mapping is then filled in
        // between edit and post. Finish one record before appending the next, as the edit applies
        // to the current one.
        db.appendRecord({QStringLiteral("other.example")});
        db.edit();
        db.fieldByName(QStringLiteral("_URL")).setValue(QStringLiteral("URL"));
        db.post();
        // This row names the page's title, email and search fields but sets no _URL; the row for
        // other.example above is the one that maps URL.
        db.appendRecord({QStringLiteral("dir.example")});
        db.edit();
        db.fieldByName(QStringLiteral("_Title")).setValue(QStringLiteral("TITLE"));
        db.fieldByName(QStringLiteral("_Email")).setValue(QStringLiteral("EMAIL"));
        db.fieldByName(QStringLiteral("_SearchPostField")).setValue(QStringLiteral("SEARCH"));
        db.post();
        db.saveToFile(dbase);

        ProjectData data;
        ProjectStore::resetForNewProject(data);
        // Emptied first so that the address below is the project's sole URL whatever the reset put
        // there, which lets the tests expect it exactly.
        data.cdsURL.emptyTable();
        data.cdsURL.appendRecord({QStringLiteral("http://mysite.example/")});
        // Four titles give the seed something to choose between, while the single URL and email
        // come out the same under any seed.
        for (const char *title : {"Alpha", "Beta", "Gamma", "Delta"})
            data.cdsTitle.appendRecord({QString::fromLatin1(title)});
        data.cdsEmail.appendRecord({QStringLiteral("me@mysite.example")});
        project = ProjectStore::createProject(dir.path(), QStringLiteral("Site1"), data);
        page = testfiles::fixturePath(QStringLiteral("forms/submit.html"));
    }

    QTemporaryDir dir;
    QString dbase;
    QString project;
    QString page;
};

// Keys are the form's index and the element's name, as in 0:TITLE and 1:TITLE, since both forms
// use the same names. Elements that share a form and a name collapse into the last one. Output
// that is not JSON gives an empty map, which the size check in the test then reports.
QMap<QString, QString> valuesByName(const QByteArray &json)
{
    QMap<QString, QString> values;
    const QJsonObject root = QJsonDocument::fromJson(json).object();
    for (const QJsonValue &v : root.value(QLatin1String("elements")).toArray()) {
        const QJsonObject e = v.toObject();
        values.insert(QString::number(e.value(QLatin1String("form")).toInt()) + QLatin1Char(':') +
                          e.value(QLatin1String("name")).toString(),
                      e.value(QLatin1String("value")).toString());
    }
    return values;
}

} // namespace

TEST_F(CliFillTest, FillsByTheDirectoryMappingAndRepeatsWithASeed)
{
    const CliRun run = runCli({dbase, project, QStringLiteral("dir.example"), page,
                               QStringLiteral("--seed"), QStringLiteral("42")});
    ASSERT_EQ(run.status, 0) << qPrintable(run.err);
    const QMap<QString, QString> values = valuesByName(run.out.toUtf8());
    ASSERT_EQ(values.size(), 12) << run.out.toStdString();
    const QString title = values.value(QStringLiteral("0:TITLE"));
    EXPECT_TRUE(QStringList({"Alpha", "Beta", "Gamma", "Delta"}).contains(title));
    // One title is picked per run and used in both forms, not drawn again for the second.
    EXPECT_EQ(values.value(QStringLiteral("1:TITLE")), title);
    EXPECT_EQ(values.value(QStringLiteral("0:URL")), QStringLiteral("http://mysite.example/"));
    EXPECT_EQ(values.value(QStringLiteral("0:EMAIL")), QStringLiteral("me@mysite.example"));
    // SEARCH is mapped through _SearchPostField, and that role receives the site's address.
    EXPECT_EQ(values.value(QStringLiteral("1:SEARCH")), QStringLiteral("http://mysite.example/"));
    EXPECT_EQ(values.value(QStringLiteral("0:cand2")), QString());
    // Parsed again because valuesByName keeps the values and drops the type.
    const QJsonObject first = QJsonDocument::fromJson(run.out.toUtf8())
                                  .object()
                                  .value(QLatin1String("elements"))
                                  .toArray()
                                  .first()
                                  .toObject();
    EXPECT_EQ(first.value(QLatin1String("type")).toString(), QStringLiteral("text"));

    // The same seed picks the same values; other seeds reach other titles.
    QSet<QString> titles{title};
    const CliRun again = runCli({dbase, project, QStringLiteral("dir.example"), page,
                                 QStringLiteral("--seed"), QStringLiteral("42")});
    EXPECT_EQ(valuesByName(again.out.toUtf8()), values);
    for (const char *seed : {"1", "2", "3", "4", "5"}) {
        const CliRun other = runCli({dbase, project, QStringLiteral("dir.example"), page,
                                     QStringLiteral("--seed"), QString::fromLatin1(seed)});
        titles.insert(valuesByName(other.out.toUtf8()).value(QStringLiteral("0:TITLE")));
    }
    EXPECT_GT(titles.size(), 1);
}

// Status 1 means the arguments were understood but the run failed; status 2 means the command line
// itself was wrong, here a --seed with no number after it.
TEST_F(CliFillTest, UnknownDirectoryMissingPageAndBadArgumentsFail)
{
    // Differs from the stored dir.example in case alone, so directory names must match exactly.
    // The error repeats the name and standard output stays empty.
    CliRun run = runCli({dbase, project, QStringLiteral("DIR.example"), page});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("DIR.example"))) << qPrintable(run.err);
    EXPECT_TRUE(run.out.isEmpty());

    run = runCli({dbase, project, QStringLiteral("dir.example"),
                  dir.filePath(QStringLiteral("missing.html"))});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("could not be loaded"))) << qPrintable(run.err);

    run = runCli(
        {dir.filePath(QStringLiteral("none.xml")), project, QStringLiteral("dir.example"), page});
    EXPECT_EQ(run.status, 1);
    EXPECT_FALSE(run.err.isEmpty());

    run = runCli({dbase, project, QStringLiteral("dir.example"), page, QStringLiteral("--seed")});
    EXPECT_EQ(run.status, 2);
}

// Follows the source reported for an element through three runs: a mapped page, a page that only
// guessing can fill, and the mapped page again with the mapping switched off.
TEST_F(CliFillTest, ReportGivesEachFilledElementItsSourceAndGuessOnlyIgnoresTheMapping)
{
    // Uses the same form and name keys as valuesByName but keeps the whole object, since source,
    // role and confidence are needed here.
    const auto elementsOf = [](const CliRun &run) {
        QMap<QString, QJsonObject> byName;
        for (const QJsonValue &v : QJsonDocument::fromJson(run.out.toUtf8())
                                       .object()
                                       .value(QLatin1String("elements"))
                                       .toArray()) {
            const QJsonObject e = v.toObject();
            byName.insert(QString::number(e.value(QLatin1String("form")).toInt()) +
                              QLatin1Char(':') + e.value(QLatin1String("name")).toString(),
                          e);
        }
        return byName;
    };
    const CliRun mapped =
        runCli({dbase, project, QStringLiteral("dir.example"), page, QStringLiteral("--report")});
    ASSERT_EQ(mapped.status, 0) << qPrintable(mapped.err);
    const QJsonObject title = elementsOf(mapped).value(QStringLiteral("0:TITLE"));
    EXPECT_EQ(title.value(QLatin1String("source")).toString(), QStringLiteral("mapped"));
    EXPECT_EQ(title.value(QLatin1String("role")).toString(), QStringLiteral("_Title"));
    // A mapped field is reported with full confidence, whereas a guess below may have any value
    // above 0 up to 1.
    EXPECT_DOUBLE_EQ(title.value(QLatin1String("confidence")).toDouble(), 1.0);

    // A page whose input names no directory maps: only the classifier can fill it, and the
    // same page under --guess-only gets no mapped element even where the database maps one.
    const QString labelled = testfiles::fixturePath(
        QStringLiteral("smartfill/generic-table-cells-meaningless-names.html"));
    const CliRun guessed = runCli({dbase, project, QStringLiteral("dir.example"), labelled,
                                   QStringLiteral("--report"), QStringLiteral("--guess-only")});
    ASSERT_EQ(guessed.status, 0) << qPrintable(guessed.err);
    int guesses = 0;
    for (const QJsonObject &e : elementsOf(guessed)) {
        const QString source = e.value(QLatin1String("source")).toString();
        // An empty source marks an element that was not filled, so it is accepted here and left
        // out of the count.
        EXPECT_TRUE(source.isEmpty() || source == QLatin1String("guessed")) << source.toStdString();
        if (source == QLatin1String("guessed")) {
            ++guesses;
            EXPECT_GT(e.value(QLatin1String("confidence")).toDouble(), 0.0);
            EXPECT_LE(e.value(QLatin1String("confidence")).toDouble(), 1.0);
        }
    }
    // Without a minimum, a run that filled nothing would pass every check in the loop.
    EXPECT_GE(guesses, 3) << guessed.out.toStdString();

    // This page gave a mapped title in the first run, so the absence of mapped elements now comes
    // from the option and not from the page.
    const CliRun onMappedPage =
        runCli({dbase, project, QStringLiteral("dir.example"), page, QStringLiteral("--report"),
                QStringLiteral("--guess-only")});
    ASSERT_EQ(onMappedPage.status, 0) << qPrintable(onMappedPage.err);
    for (const QJsonObject &e : elementsOf(onMappedPage))
        EXPECT_NE(e.value(QLatin1String("source")).toString(), QStringLiteral("mapped"));
}
