// quorvane-cli packet info / packet copy, run as the real program.
#include "RecordTable.h"
#include "TestCli.h"
#include "TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
using testfiles::CliRun;
using testfiles::runCli;

QString packet(const QString &name)
{
    return testfiles::fixturePath(QStringLiteral("packets/") + name);
}

} // namespace

TEST(CliPacketInfo, ListsColumnsAndVisibleRows)
{
    const CliRun run = runCli(
        {QStringLiteral("packet"), QStringLiteral("info"), packet(QStringLiteral("small.xml"))});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("Name\tstring\t20\nCount\ti4\t0\nSince\tdate\t0\n"
                                      "Active\tboolean\t0\nrows: 2\n"));
    EXPECT_TRUE(run.err.isEmpty());

    // Rows hidden by the change log are not counted.
    const CliRun logged = runCli({QStringLiteral("packet"), QStringLiteral("info"),
                                  packet(QStringLiteral("changelog.xml"))});
    EXPECT_TRUE(logged.out.endsWith(QStringLiteral("\nrows: 3\n"))) << logged.out.toStdString();
}

TEST(CliPacketInfo, FailuresGoToStderrWithStatusOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString missing = dir.filePath(QStringLiteral("missing.xml"));
    const struct
    {
        QString file;
        QString message;
    } cases[] = {
        {missing, QStringLiteral("Cannot open file \"%1\". No such file or directory\n")
                      .arg(QDir::toNativeSeparators(missing))},
        {packet(QStringLiteral("no-metadata.xml")),
         QStringLiteral("Datapacket contains no meta data.\n")},
    };
    for (const auto &c : cases) {
        const CliRun run = runCli({QStringLiteral("packet"), QStringLiteral("info"), c.file});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, c.message);
        EXPECT_TRUE(run.out.isEmpty());
    }
}

TEST(CliPacketCopy, WritesTheSamePacketTheTableSaves)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString out = dir.filePath(QStringLiteral("copy.xml"));
    const QString in = packet(QStringLiteral("windows-types.xml"));
    const CliRun run = runCli({QStringLiteral("packet"), QStringLiteral("copy"), in, out});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();

    RecordTable table;
    table.loadFromFile(in);
    EXPECT_EQ(testfiles::readAll(out), table.saveToBytes());

    const CliRun failed = runCli({QStringLiteral("packet"), QStringLiteral("copy"), in,
                                  dir.filePath(QStringLiteral("absent/copy.xml"))});
    EXPECT_EQ(failed.status, 1);
    EXPECT_TRUE(failed.err.startsWith(QStringLiteral("Cannot create file \"")))
        << failed.err.toStdString();
}

TEST(CliUsage, UnknownCommandsAndWrongArgumentsExitWithTwo)
{
    const QList<QStringList> cases = {
        {},
        {QStringLiteral("packet")},
        {QStringLiteral("packet"), QStringLiteral("frobnicate")},
        {QStringLiteral("packet"), QStringLiteral("info")},
        {QStringLiteral("packet"), QStringLiteral("copy"), QStringLiteral("only-one")},
    };
    for (const QStringList &args : cases) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        const CliRun run = runCli(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.err.contains(QStringLiteral("usage: quorvane-cli")))
            << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
}
