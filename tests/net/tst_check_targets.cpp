// Which pages each check looks at, from a project and a directory database on disk.
#include "CheckTargets.h"
#include "CheckTestData.h"
#include "DirectoryDatabase.h"
#include "ProjectStore.h"
#include "TestFiles.h"

#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

TEST(CheckTargets, VerifyLooksAtTheSearchTheSubmissionPageAndTheHomeOfEachDirectoryOnce)
{
    testfiles::TempProgramFolder folder;
    const QString db = folder.filePath("dBase.xml");
    ASSERT_TRUE(checkdata::writeDatabase(
        db, {{"http://search.test/", {}, 1, "http://search.test/find.php", "term"},
             {"http://half.test/", {}, 1, "http://half.test/find.php", ""}}));
    const QString project =
        checkdata::createProject(folder.filePath("PROJECTS"), "p", "http://www.example.org/a&b",
                                 {{"http://search.test/", "http://search.test/add.php"},
                                  {"http://half.test/", "http://HALF.test"},
                                  {"http://search.test/", "http://search.test/again"}});
    ASSERT_FALSE(project.isEmpty());
    ProjectData data;
    ProjectStore::loadProject(project, data);
    data.cdsListed.appendRecord(
        {"http://listed.test/", 0, "", "", "", "ftp://listed.test/x", QDate(2026, 1, 1)});
    RecordTable directories;
    DirectoryDatabase::loadForManager(directories, db);

    const QList<VerifyTarget> submitted = CheckTargets::verifyTargets(data, directories, false);
    ASSERT_EQ(submitted.size(), 2); // a directory submitted twice is checked once
    EXPECT_EQ(submitted[0].directoryUrl, "http://search.test/");
    ASSERT_EQ(submitted[0].pages.size(), 3);
    EXPECT_EQ(submitted[0].pages[0].path(), "/find.php");
    EXPECT_EQ(QUrlQuery(submitted[0].pages[0]).queryItemValue("term", QUrl::FullyDecoded),
              "http://www.example.org/a&b");
    EXPECT_EQ(submitted[0].pages[1], QUrl("http://search.test/add.php"));
    EXPECT_EQ(submitted[0].pages[2], QUrl("http://search.test/"));
    // Without a search field there is no search; the same page in other letters is one page.
    EXPECT_EQ(submitted[1].pages, QList<QUrl>({QUrl("http://HALF.test")}));

    const QList<VerifyTarget> withListed = CheckTargets::verifyTargets(data, directories, true);
    ASSERT_EQ(withListed.size(), 3);
    EXPECT_EQ(withListed[2].directoryUrl, "http://listed.test/");
    // The listing page is not a web address: only the home is looked at.
    EXPECT_EQ(withListed[2].pages, QList<QUrl>({QUrl("http://listed.test/")}));
}

TEST(CheckTargets, HealthProbesTheSubmissionPageElseTheAddress)
{
    testfiles::TempProgramFolder folder;
    const QString db = folder.filePath("dBase.xml");
    ASSERT_TRUE(checkdata::writeDatabase(
        db, {{"http://a.test/", "http://a.test/submit.php"}, {"b.test"}, {"   "}}));
    RecordTable directories;
    DirectoryDatabase::loadForManager(directories, db);
    const QList<HealthTarget> targets = CheckTargets::healthTargets(directories);
    ASSERT_EQ(targets.size(), 2); // a row without an address is skipped
    EXPECT_EQ(targets[0].probe, QUrl("http://a.test/submit.php"));
    EXPECT_EQ(targets[1].directoryUrl, "b.test");
    EXPECT_EQ(targets[1].probe, QUrl("http://b.test"));
}

} // namespace
