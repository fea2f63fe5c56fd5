// Saving replaces the whole file or nothing: every failed save leaves the previous file as it
// was, byte for byte, and leaves no temporary file behind.
#include "QuorvaneError.h"
#include "RecordTable.h"
#include "TestFiles.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QByteArray kOldContent = "previous content, must survive\n";

// A table whose packet is far larger than the old file.
void fillLargeTable(RecordTable &table)
{
    table.setColumns({FieldDef(QStringLiteral("Text"), FieldType::String, 1000)});
    for (int i = 0; i < 200; ++i)
        table.appendRecord({QString(900, QChar(u'a' + i % 26))});
}

class AtomicSave : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        target = dir.filePath(QStringLiteral("data.xml"));
        ASSERT_TRUE(testfiles::writeAll(target, kOldContent));
        fillLargeTable(table);
    }
    void expectOldFileUntouched()
    {
        EXPECT_EQ(testfiles::readAll(target), kOldContent);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("data.xml")});
    }
    QTemporaryDir dir;
    QString target;
    RecordTable table;
};

} // namespace

TEST_F(AtomicSave, SuccessfulSaveReplacesTheFile)
{
    table.saveToFile(target);
    EXPECT_EQ(testfiles::readAll(target), table.saveToBytes());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("data.xml")});
}

TEST_F(AtomicSave, WriteCutOffPartWayLeavesTheOldFile)
{
    // A child process gets a file-size limit below the packet size, so the write fails after
    // part of the data went to disk; this works for root too.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{16 * 1024, 16 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        try {
            table.saveToFile(target);
        } catch (const QuorvaneError &error) {
            const bool expected =
                error.message().startsWith(QStringLiteral("Cannot create file \"%1\". ")
                                               .arg(QDir::toNativeSeparators(target)));
            ::_exit(expected ? 0 : 2);
        }
        ::_exit(1); // reported success
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the cut-off save reported success, 2: wrong message";
    expectOldFileUntouched();
}

TEST_F(AtomicSave, ReadOnlyFolderLeavesTheOldFile)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root ignores folder permissions; the other cases cover root";
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    EXPECT_THROW(table.saveToFile(target), QuorvaneError);
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    expectOldFileUntouched();
}

TEST_F(AtomicSave, ImmutableFolderLeavesTheOldFile)
{
    // chattr +i stops even root from adding the temporary file; it needs a file system and
    // privileges that allow it.
    if (QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), dir.path()}) != 0)
        GTEST_SKIP() << "chattr +i is not available here";
    QString message;
    try {
        table.saveToFile(target);
    } catch (const QuorvaneError &error) {
        message = error.message();
    }
    QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), dir.path()});
    EXPECT_TRUE(message.startsWith(QStringLiteral("Cannot create file \"")))
        << message.toStdString();
    expectOldFileUntouched();
}

TEST(AtomicSaveTarget, FolderInPlaceOfTheFileIsRefused)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("data.xml"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("data.xml")));
    RecordTable table({FieldDef(QStringLiteral("T"), FieldType::String, 5)});
    EXPECT_THROW(table.saveToFile(target), QuorvaneError);
    EXPECT_TRUE(QFileInfo(target).isDir());
    EXPECT_THROW(table.loadFromFile(target), QuorvaneError);
}
