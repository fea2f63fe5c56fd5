// The program folder rule: a copy that may write beside its executable keeps its files there;
// an installed copy (read-only folder, or the installed layout) uses the user's data folder,
// seeded once from the shipped files and never over the user's own.
#include "ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ProgramFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        bin = root.filePath(QStringLiteral("usr/bin"));
        data = root.filePath(QStringLiteral("home/.local/share/Quorvane"));
        QDir().mkpath(bin);
    }
    void TearDown() override
    {
        QFile::setPermissions(bin, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    void ship()
    {
        write(root.filePath(QStringLiteral("usr/share/quorvane/dBase.xml")), "shipped db");
        write(root.filePath(QStringLiteral("usr/share/quorvane/welcome.html")), "shipped page");
    }

    QTemporaryDir root;
    QString bin;
    QString data;
};

} // namespace

TEST_F(ProgramFolderTest, AWritableFolderWithoutShippedDataIsTheProgramFolder)
{
    const ProgramFolder::Choice choice = ProgramFolder::choose(bin, data);
    EXPECT_EQ(choice.folder, bin + QLatin1Char('/'));
    EXPECT_TRUE(choice.besideExecutable);
    EXPECT_FALSE(QFileInfo::exists(data)) << "an uninstalled copy made a data folder";
}

TEST_F(ProgramFolderTest, AnInstalledCopySeedsTheUserDataFolderOnceAndKeepsTheUsersFiles)
{
    ship();
    // Installed: the layout says so even where the folder's bits would allow writing, and a
    // folder made read-only says so without it.
    for (const bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "read-only bin" : "installed layout");
        QDir(data).removeRecursively();
        if (readOnly)
            QFile::setPermissions(bin, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                           QFile::ExeOther);
        const ProgramFolder::Choice first = ProgramFolder::choose(bin, data);
        EXPECT_EQ(first.folder, data + QLatin1Char('/'));
        EXPECT_FALSE(first.besideExecutable);
        EXPECT_TRUE(first.error.isEmpty());
        EXPECT_EQ(first.seeded, QStringList({"dBase.xml", "welcome.html"}));
        EXPECT_EQ(read(data + QStringLiteral("/dBase.xml")), QByteArray("shipped db"));
        EXPECT_TRUE(QFileInfo(data + QStringLiteral("/PROJECTS")).isDir());
        EXPECT_TRUE(QFileInfo(data + QStringLiteral("/dBase.xml")).isWritable());

        write(data + QStringLiteral("/dBase.xml"), "mine");
        QFile::remove(data + QStringLiteral("/welcome.html"));
        const ProgramFolder::Choice again = ProgramFolder::choose(bin, data);
        EXPECT_EQ(again.seeded, QStringList{"welcome.html"}) << "only what is missing";
        EXPECT_EQ(read(data + QStringLiteral("/dBase.xml")), QByteArray("mine"));
    }
    // A read-only folder without shipped data is still not written into.
    QFile::remove(root.filePath(QStringLiteral("usr/share/quorvane/dBase.xml")));
    EXPECT_FALSE(ProgramFolder::choose(bin, data).besideExecutable);
}

TEST_F(ProgramFolderTest, ADataFolderThatCannotBeMadeIsReported)
{
    ship();
    write(root.filePath(QStringLiteral("home/.local/share")), "a file, not a folder");
    const ProgramFolder::Choice choice = ProgramFolder::choose(bin, data);
    EXPECT_FALSE(choice.error.isEmpty());
    EXPECT_TRUE(choice.seeded.isEmpty());
}

// A folder that lacks a file after the call says which and why, whichever kind it is.
TEST_F(ProgramFolderTest, AFileTheFolderLacksIsReported)
{
    // Beside the executable, nothing is seeded: both files are simply missing.
    const ProgramFolder::Choice beside = ProgramFolder::choose(bin, data);
    ASSERT_TRUE(beside.besideExecutable);
    EXPECT_EQ(beside.missing,
              QStringList({QStringLiteral("The file \"%1/dBase.xml\" is missing.").arg(bin),
                           QStringLiteral("The file \"%1/welcome.html\" is missing.").arg(bin)}));
    write(bin + QStringLiteral("/dBase.xml"), "db");
    write(bin + QStringLiteral("/welcome.html"), "page");
    EXPECT_TRUE(ProgramFolder::choose(bin, data).missing.isEmpty());

    // Installed without a shipped welcome page: the database is seeded, the page is reported.
    write(root.filePath(QStringLiteral("usr/share/quorvane/dBase.xml")), "shipped db");
    const ProgramFolder::Choice installed = ProgramFolder::choose(bin, data);
    ASSERT_FALSE(installed.besideExecutable);
    EXPECT_EQ(installed.seeded, QStringList{"dBase.xml"});
    EXPECT_EQ(installed.missing,
              QStringList{QStringLiteral("The file \"%1/welcome.html\" is missing: there is no "
                                         "\"%2/welcome.html\" to copy.")
                              .arg(data, root.filePath(QStringLiteral("usr/share/quorvane")))});

    // A folder where the page should be is no page, and nothing replaces it.
    ship();
    ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("/welcome.html")));
    const ProgramFolder::Choice blocked = ProgramFolder::choose(bin, data);
    EXPECT_TRUE(blocked.seeded.isEmpty());
    EXPECT_EQ(blocked.missing,
              QStringList{QStringLiteral("The file \"%1/welcome.html\" is missing.").arg(data)});
}
