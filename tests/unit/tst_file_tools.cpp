// Project listing: what the project manager offers from the projects folder; file names in the
// file system's bytes, and the store's readers and writers on such names and on files that are
// not regular.
#include "File_Tools.h"
#include "KnownSiteLists.h"
#include "PlainTextFile.h"
#include "ProjectStore.h"
#include "QuorvaneError.h"
#include "RecordTable.h"
#include "TestFiles.h"
#include "VerificationResults.h"

#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <algorithm>
#include <dirent.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

TEST(FileTools, ListsFoldersAndPlainFilesButNotHiddenOrSpecialEntries)
{
    QTemporaryDir projects;
    ASSERT_TRUE(projects.isValid());
    QDir dir(projects.path());
    ASSERT_TRUE(dir.mkdir(QStringLiteral("Site1")));
    ASSERT_TRUE(dir.mkdir(QStringLiteral(" Leading blank")));
    ASSERT_TRUE(dir.mkdir(QStringLiteral(".hiddenProject")));
    ASSERT_TRUE(testfiles::writeAll(dir.filePath(QStringLiteral("notes.txt")), "x"));
    ASSERT_TRUE(testfiles::writeAll(dir.filePath(QStringLiteral(".hidden.txt")), "x"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("pipe"))).constData(), 0600),
              0);

    QStringList list{QStringLiteral("kept")};
    File_Tools::appendFolderEntries(projects.path(), list);

    ASSERT_EQ(list.size(), 4) << list.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(list.first(), QStringLiteral("kept"));
    QStringList appended = list.mid(1);
    appended.sort();
    EXPECT_EQ(appended, (QStringList{QStringLiteral(" Leading blank"), QStringLiteral("Site1"),
                                     QStringLiteral("notes.txt")}));
}

TEST(FileTools, MissingFolderAppendsNothing)
{
    QTemporaryDir projects;
    ASSERT_TRUE(projects.isValid());
    QStringList list;
    File_Tools::appendFolderEntries(projects.filePath(QStringLiteral("PROJECTS")), list);
    EXPECT_TRUE(list.isEmpty());
}

// Names as the command line hands them over: the file system's bytes, UTF-8 or not.
TEST(FileTools, FileNamesKeepTheirBytesWhetherOrNotTheyAreUtf8)
{
    const struct
    {
        QByteArray bytes;
        QString text; // what the name reads as where the bytes are UTF-8
        bool utf8;
    } cases[] = {
        {"plain.xml", QStringLiteral("plain.xml"), true},
        {"caf\xc3\xa9.xml", QStringLiteral(u"caf\u00e9.xml"), true},
        {"\xf0\x90\x82\x80.xml", QString::fromUcs4(U"\U00010080.xml"), true}, // D800 DC80
        {"out\xe9.xml", QString(), false},                                    // Latin-1
        {"\xc3", QString(), false},                                           // cut short
        {"\xc0\xaf", QString(), false},                                       // overlong "/"
        {"\xed\xb2\x80", QString(), false},                                   // a surrogate
        {"\xff\xfe", QString(), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        const QString name = File_Tools::fileNameFromNative(c.bytes);
        EXPECT_EQ(File_Tools::nativeFileName(name), c.bytes);
        EXPECT_EQ(File_Tools::hasNonUtf8Bytes(name), !c.utf8);
        if (c.utf8)
            EXPECT_EQ(name, c.text);
    }
}

TEST(FileTools, TheStoresReadersAndWritersUseTheFileOfThoseBytes)
{
    QTemporaryDir dir;
    // QTemporaryDir cannot remove names that are not UTF-8.
    const auto removeAll = qScopeGuard(
        [&] { std::filesystem::remove_all(QFile::encodeName(dir.path()).toStdString()); });
    ASSERT_TRUE(dir.isValid());
    const QByteArray folder = QFile::encodeName(dir.path());
    const QString packet = File_Tools::fileNameFromNative(folder + "/out\xe9.xml");
    RecordTable table;
    table.loadFromFile(testfiles::fixturePath(QStringLiteral("packets/small.xml")));
    table.saveToFile(packet);
    table.saveToFile(packet); // replacing it, too
    PlainTextFile::write(File_Tools::fileNameFromNative(folder + "/notes\xe9.txt"),
                         QStringLiteral("kept"));

    // Exactly those two names, byte for byte, and no other.
    QList<QByteArray> names;
    DIR *listing = ::opendir(folder.constData());
    ASSERT_NE(listing, nullptr);
    while (const dirent *entry = ::readdir(listing))
        if (entry->d_name[0] != '.')
            names << QByteArray(entry->d_name);
    ::closedir(listing);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, QList<QByteArray>({"notes\xe9.txt", "out\xe9.xml"}));
    EXPECT_FALSE(File_Tools::exists(File_Tools::fileNameFromNative(folder + "/other\xe9.xml")));

    RecordTable again;
    again.loadFromFile(packet);
    EXPECT_EQ(again.saveToBytes(), table.saveToBytes());
    EXPECT_EQ(PlainTextFile::read(File_Tools::fileNameFromNative(folder + "/notes\xe9.txt")),
              QStringLiteral("kept"));
    EXPECT_THROW(again.loadFromFile(File_Tools::fileNameFromNative(folder + "/other\xe9.xml")),
                 QuorvaneError);

    // The results a project folder of such a name holds are found there, not taken for none.
    const QString project = File_Tools::fileNameFromNative(folder + "/P\xe9");
    ASSERT_EQ(::mkdir(File_Tools::nativeFileName(project).constData(), 0700), 0);
    EXPECT_TRUE(File_Tools::exists(project));
    RecordTable results;
    VerificationResults::load(results, project);
    VerificationResults::Row row;
    row.directoryUrl = QStringLiteral("http://kept.example/");
    row.result = QStringLiteral("live");
    row.date = QDate(2026, 1, 2);
    VerificationResults::upsert(results, row);
    results.saveToFile(project + QLatin1Char('/') + VerificationResults::fileName);
    RecordTable reloaded;
    VerificationResults::load(reloaded, project);
    EXPECT_EQ(reloaded.recordCount(), 1);
}

// A device or a folder is refused by every reader before anything is read (/dev/zero would
// never end; a pipe would wait for a writer; /dev/null stands for them here as it ends at once).
TEST(FileTools, TheStoresReadersReadOnlyRegularFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString project = dir.filePath(QStringLiteral("Site"));
    ASSERT_TRUE(QDir().mkpath(project));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), project + QStringLiteral("/url.xml")));
    const QString folder = dir.path();
    const struct
    {
        const char *reader;
        std::function<void()> read;
        QString reason;
    } cases[] = {
        {"packet, device", [] { RecordTable().loadFromFile(QStringLiteral("/dev/null")); },
         QStringLiteral("Cannot open file \"/dev/null\". Not a regular file")},
        {"packet, folder", [&] { RecordTable().loadFromFile(folder); },
         QStringLiteral("Cannot open file \"%1\". Is a directory").arg(folder)},
        {"plain text, device", [] { PlainTextFile::read(QStringLiteral("/dev/null")); },
         QStringLiteral("Cannot open file \"/dev/null\". Not a regular file")},
        {"known sites, device", [] { KnownSiteLists::load(QStringLiteral("/dev/null")); },
         QStringLiteral("Cannot open file \"/dev/null\". Not a regular file")},
        {"project, a link to a device",
         [&] {
             ProjectData data;
             ProjectStore::loadProject(project, data);
         },
         QStringLiteral("Cannot open file \"%1/url.xml\". Not a regular file").arg(project)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.reader);
        try {
            c.read();
            ADD_FAILURE() << "read";
        } catch (const QuorvaneError &error) {
            EXPECT_EQ(error.message(), c.reason);
        }
    }
}
