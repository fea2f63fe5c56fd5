// The known-site lists phpld.txt and cplinks.txt, "Mark in DB" and the batch search's walk.
#include "DirectoryDatabase.h"
#include "KnownSiteLists.h"
#include "QuorvaneError.h"
#include "TestFiles.h"

#include <QFile>
#include <gtest/gtest.h>

// Takes the plain-text site lists from disk to use: loading and saving a file, matching an address
// against the loaded lines, then running two passes over a directory table with such lists. The
// file tests compare raw bytes as well as strings, because line breaks and encoding are part of
// the result. Both table tests load the same dBase.xml fixture and depend on its five records,
// their order and where the cursor stands.
TEST(KnownSiteLists, LoadReadsOneAddressPerLineInAnyBreakStyle)
{
    testfiles::TempProgramFolder folder(false);
    const QString path = folder.filePath(KnownSiteLists::phpLdFileName);
    ASSERT_TRUE(testfiles::writeAll(path, "http://a.example\r\nhttp://b.example\nhttp://c\n"));
    EXPECT_EQ(KnownSiteLists::load(path),
              QStringList({"http://a.example", "http://b.example", "http://c"}));
    ASSERT_TRUE(testfiles::writeAll(path, ""));
    EXPECT_TRUE(KnownSiteLists::load(path).isEmpty());
    // Spaces and tabs an editor left around an address are no part of it; blank lines name no
    // directory.
    ASSERT_TRUE(testfiles::writeAll(path, "http://a.example \r\n\r\n\thttp://b.example\t\n  \n"));
    EXPECT_EQ(KnownSiteLists::load(path), QStringList({"http://a.example", "http://b.example"}));
    // A missing file is an error, unlike the empty file above, which gives an empty list.
    EXPECT_THROW(KnownSiteLists::load(folder.filePath(QStringLiteral("missing.txt"))),
                 QuorvaneError);
}

TEST(KnownSiteLists, SaveWritesCrLfAfterEveryLine)
{
    testfiles::TempProgramFolder folder(false);
    const QString path = folder.filePath(KnownSiteLists::cpLinksFileName);
    KnownSiteLists::save(path, {"http://a.example", "http://b.example"});
    // The last address gets its CR LF too, and loading does not turn that final break into an
    // empty entry.
    EXPECT_EQ(testfiles::readAll(path), "http://a.example\r\nhttp://b.example\r\n");
    EXPECT_EQ(KnownSiteLists::load(path), QStringList({"http://a.example", "http://b.example"}));
}

TEST(KnownSiteLists, SavingKeepsAListThatWasUtf8InUtf8)
{
    testfiles::TempProgramFolder folder(false);
    const QString path = folder.filePath(KnownSiteLists::cpLinksFileName);
    const QStringList lines = {QStringLiteral(u"http://caf\u00e9.example"), "http://b.example"};
    // The file being replaced decides the encoding: é is written as C3 A9 over a file that held
    // UTF-8, and as E9 otherwise. The third file is pure ASCII, which is no sign of UTF-8, so it
    // ends like the case without a file.
    const struct
    {
        const char *was; // the file before; nullptr: no file
        QByteArray written;
    } cases[] = {
        {"http://caf\xc3\xa9.example\r\n", "http://caf\xc3\xa9.example\r\nhttp://b.example\r\n"},
        {"http://caf\xe9.example\r\n", "http://caf\xe9.example\r\nhttp://b.example\r\n"},
        {"http://b.example\r\n", "http://caf\xe9.example\r\nhttp://b.example\r\n"},
        {nullptr, "http://caf\xe9.example\r\nhttp://b.example\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.was ? c.was : "no file");
        // Without this the file from the previous round would still be there and decide the
        // encoding in the nullptr case.
        QFile::remove(path);
        if (c.was)
            ASSERT_TRUE(testfiles::writeAll(path, c.was));
        KnownSiteLists::save(path, lines);
        EXPECT_EQ(testfiles::readAll(path), c.written);
        EXPECT_EQ(KnownSiteLists::load(path), lines);
    }
}

TEST(KnownSiteLists, AddressesMatchIgnoringLetterCase)
{
    const QStringList list = {"http://Alpha.EXAMPLE", "http://beta.example "};
    EXPECT_TRUE(KnownSiteLists::contains(list, QStringLiteral("http://alpha.example")));
    // Only letter case and outer blanks are ignored; a closing slash makes a different address.
    EXPECT_FALSE(KnownSiteLists::contains(list, QStringLiteral("http://alpha.example/")));
    EXPECT_TRUE(KnownSiteLists::contains(list, QStringLiteral("http://beta.example")));
    EXPECT_TRUE(KnownSiteLists::contains(list, QStringLiteral(" http://ALPHA.example")));
}

TEST(KnownSiteLists, MarkGivesListedDirectoriesTheirSubmitPage)
{
    RecordTable table;
    DirectoryDatabase::loadForMainWindow(
        table, testfiles::fixturePath(QStringLiteral("internal/dBase.xml")));
    QList<int> progress;
    const int changed = KnownSiteLists::markPhpLdSubmitLinks(
        table, {"HTTP://ALPHA.EXAMPLE ", "http://plain.example/"},
        [&](int recNo) { progress << recNo; });
    EXPECT_EQ(changed, 2);
    // Progress is reported for each of the five records, while the return value counts just the
    // two that matched.
    EXPECT_EQ(progress, QList<int>({1, 2, 3, 4, 5}));
    table.first();
    // The old SubmitLink is rewritten, from the record's own URL.
    EXPECT_EQ(table.fieldByName(QStringLiteral("SubmitLink")).asString(),
              "http://alpha.example/submit.php");
    // One slash after an address that ends in one.
    table.last();
    EXPECT_EQ(table.fieldByName(QStringLiteral("SubmitLink")).asString(),
              "http://plain.example/submit.php");
    table.prior();
    EXPECT_TRUE(table.fieldByName(QStringLiteral("SubmitLink")).isNull());
}

TEST(KnownSiteLists, WalkStartsAtTheCurrentRecordAndPassesOverKnownSites)
{
    RecordTable queue;
    DirectoryDatabase::loadForMainWindow(
        queue, testfiles::fixturePath(QStringLiteral("internal/dBase.xml")));
    queue.setRecNo(2);
    QList<int> visited;
    const int count = KnownSiteLists::walkUnknownSites(queue, {"http://BAD-TWO.example/"},
                                                       {"http://plain.example/"},
                                                       [&](int recNo) { visited << recNo; });
    // Record 1 lies before the start and is not visited, so the walk does not wrap round. Of
    // records 2 to 5, the two lists rule out 3 and 5, and the count covers only the records handed
    // to the callback.
    EXPECT_EQ(count, 2);
    EXPECT_EQ(visited, QList<int>({2, 4}));

    queue.last();
    visited.clear();
    EXPECT_EQ(KnownSiteLists::walkUnknownSites(queue, {}, {}, [&](int n) { visited << n; }), 1);
    EXPECT_EQ(visited, QList<int>({5})) << "started on the last record: only that one";
}
