// quorvane-cli and the files a user names: only regular files are read (a device or a pipe
// neither hangs nor aborts it), a name that is not UTF-8 names its own file whatever the
// locale, and "paths" fails when the program folder lacks a file it could not seed.
#include "ProjectStore.h"
#include "TestCli.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <algorithm>
#include <dirent.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
using testfiles::CliRun;
using testfiles::runProgram;

// The names in a folder as the file system holds them, without hidden ones.
QList<QByteArray> rawNames(const QString &folder)
{
    QList<QByteArray> names;
    DIR *listing = ::opendir(QFile::encodeName(folder).constData());
    if (!listing)
        return names;
    while (const dirent *entry = ::readdir(listing))
        if (entry->d_name[0] != '.')
            names << QByteArray(entry->d_name);
    ::closedir(listing);
    std::sort(names.begin(), names.end());
    return names;
}

QString packet(const QString &name)
{
    return testfiles::fixturePath(QStringLiteral("packets/") + name);
}

} // namespace

TEST(CliFiles, OnlyRegularFilesAreRead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pipe = dir.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // A project whose files are pipes.
    const QString project = dir.filePath(QStringLiteral("Site"));
    ASSERT_TRUE(QDir().mkpath(project));
    for (const QString &file : {QStringLiteral("/url.xml"), QStringLiteral("/submitted.xml")})
        ASSERT_EQ(::mkfifo(QFile::encodeName(project + file).constData(), 0600), 0);
    const QString out = dir.filePath(QStringLiteral("out.xml"));
    const struct
    {
        QStringList args;
        QString file; // the one the message names
    } cases[] = {
        {{"packet", "info", "/dev/zero"}, "/dev/zero"},
        {{"packet", "info", pipe}, pipe},
        {{"packet", "copy", "/dev/zero", out}, "/dev/zero"},
        {{"packet", "copy", pipe, out}, pipe},
        {{"db", "info", "/dev/zero"}, "/dev/zero"},
        {{"db", "info", pipe}, pipe},
        {{"health", pipe}, pipe},
        {{"project", "stats", project}, project + "/submitted.xml"},
        {{"verify", project, pipe}, project + "/url.xml"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CliRun run = testfiles::runCli(c.args, 15000);
        EXPECT_EQ(run.status, 1) << run.err.toStdString();
        EXPECT_EQ(run.err, QStringLiteral("Cannot open file \"%1\". Not a regular file\n")
                               .arg(QDir::toNativeSeparators(c.file)));
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    }
    EXPECT_FALSE(QFile::exists(out));

    // A hosts file is refused the same way, before anything is checked (a usage error).
    const CliRun hosts = testfiles::runCli({"health", out, "--hosts", pipe}, 15000);
    EXPECT_EQ(hosts.status, 2) << hosts.err.toStdString();
    EXPECT_TRUE(hosts.err.startsWith(QStringLiteral("Cannot open file \"%1\". Not a regular file\n")
                                         .arg(QDir::toNativeSeparators(pipe))))
        << hosts.err.toStdString();
}

// Under a UTF-8 locale and under the C locale alike, "out\xE9.xml" (Latin-1 bytes) is written
// and read under exactly those bytes.
TEST(CliFiles, ANameThatIsNotUtf8NamesItsOwnFile)
{
    for (const char *locale : {"C", "C.UTF-8", "POSIX"}) {
        SCOPED_TRACE(locale);
        QTemporaryDir dir;
        // QTemporaryDir cannot remove names that are not UTF-8.
        const auto removeAll = qScopeGuard(
            [&] { std::filesystem::remove_all(QFile::encodeName(dir.path()).toStdString()); });
        ASSERT_TRUE(dir.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("LANG"));
        environment.remove(QStringLiteral("LC_CTYPE"));
        environment.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(locale));
        // The shell passes the bytes on as they are; QProcess would pass text.
        const auto cli = [&](const QString &command) {
            return runProgram(QStringLiteral("/bin/sh"),
                              {QStringLiteral("-c"), QStringLiteral("cd \"$1\" && ") + command,
                               testfiles::cliProgram(), dir.path(),
                               packet(QStringLiteral("small.xml"))},
                              environment);
        };
        const CliRun copy = cli(QStringLiteral("exec \"$0\" packet copy \"$2\" \"$(printf "
                                               "'out\\351.xml')\""));
        EXPECT_EQ(copy.status, 0) << copy.err.toStdString();
        EXPECT_EQ(copy.err, QString());
        EXPECT_EQ(rawNames(dir.path()), QList<QByteArray>{"out\xe9.xml"});

        const CliRun info =
            cli(QStringLiteral("exec \"$0\" packet info \"$(printf 'out\\351.xml')\""));
        EXPECT_EQ(info.status, 0) << info.err.toStdString();
        EXPECT_TRUE(info.out.endsWith(QStringLiteral("rows: 2\n"))) << info.out.toStdString();
        EXPECT_EQ(info.err, QString());

        // A name that is not there is not there, under its own bytes.
        const CliRun missing =
            cli(QStringLiteral("exec \"$0\" packet info \"$(printf 'other\\351.xml')\""));
        EXPECT_EQ(missing.status, 1);
        EXPECT_TRUE(missing.err.endsWith(QStringLiteral("No such file or directory\n")))
            << missing.err.toStdString();
        EXPECT_EQ(rawNames(dir.path()), QList<QByteArray>{"out\xe9.xml"});
    }
}

// A project folder whose name is not UTF-8 is that folder.
TEST(CliFiles, AProjectFolderWhoseNameIsNotUtf8IsThatFolder)
{
    QTemporaryDir dir;
    // QTemporaryDir cannot remove names that are not UTF-8.
    const auto removeAll = qScopeGuard(
        [&] { std::filesystem::remove_all(QFile::encodeName(dir.path()).toStdString()); });
    ASSERT_TRUE(dir.isValid());
    ProjectData data;
    ProjectStore::resetForNewProject(data);
    const QString made = ProjectStore::createProject(dir.path(), QStringLiteral("P"), data);
    data.cdsErrors.appendRecord({QStringLiteral("http://b.example/")});
    ProjectStore::saveProject(made, data);
    ASSERT_EQ(::rename(QFile::encodeName(dir.filePath(QStringLiteral("P"))).constData(),
                       QByteArray(QFile::encodeName(dir.path()) + "/P\xe9").constData()),
              0);

    const CliRun stats =
        runProgram(QStringLiteral("/bin/sh"),
                   {QStringLiteral("-c"),
                    QStringLiteral("cd \"$1\" && exec \"$0\" project stats \"$(printf 'P\\351')\""),
                    testfiles::cliProgram(), dir.path()},
                   QProcessEnvironment::systemEnvironment());
    EXPECT_EQ(stats.status, 0) << stats.err.toStdString();
    EXPECT_EQ(stats.out, QStringLiteral(" Submitted: 0  Listed: 0  Bad: 1  Total processed: 1\n"));
}

// An installed copy (bin folder read-only, shipped data in ../share/quorvane) with a shipped
// file missing: "paths" still names the folder, says which file is missing and fails.
TEST(CliFiles, PathsFailsWhenTheProgramFolderLacksAFile)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString bin = root.filePath(QStringLiteral("usr/bin"));
    const QString shipped = root.filePath(QStringLiteral("usr/share/quorvane"));
    const QString home = root.filePath(QStringLiteral("home"));
    ASSERT_TRUE(QDir().mkpath(bin) && QDir().mkpath(shipped) && QDir().mkpath(home));
    const QString cli = bin + QStringLiteral("/quorvane-cli");
    // A link of the program itself, so that it finds the folders beside it; a copy where the
    // temporary folder is on another file system.
    if (::link(QFile::encodeName(testfiles::cliProgram()).constData(),
               QFile::encodeName(cli).constData()) != 0)
        ASSERT_TRUE(QFile::copy(testfiles::cliProgram(), cli));
    ASSERT_TRUE(testfiles::writeAll(shipped + QStringLiteral("/dBase.xml"), "shipped db"));
    QFile::setPermissions(bin, QFile::ReadOwner | QFile::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.remove(QStringLiteral("XDG_DATA_HOME"));
    const QString data = home + QStringLiteral("/.local/share/Quorvane/");

    const CliRun lacking = runProgram(cli, {QStringLiteral("paths")}, environment);
    EXPECT_EQ(lacking.status, 1);
    EXPECT_TRUE(lacking.out.contains(QStringLiteral("seeded: dBase.xml\n")))
        << lacking.out.toStdString();
    EXPECT_FALSE(lacking.out.contains(QStringLiteral("seeded: welcome.html")));
    EXPECT_EQ(lacking.err, QStringLiteral("The file \"%1welcome.html\" is missing: there is no "
                                          "\"%2/welcome.html\" to copy.\n")
                               .arg(data, shipped));

    // Once the shipped page is there, it is seeded and all is well.
    ASSERT_TRUE(testfiles::writeAll(shipped + QStringLiteral("/welcome.html"), "page"));
    const CliRun seeded = runProgram(cli, {QStringLiteral("paths")}, environment);
    EXPECT_EQ(seeded.status, 0) << seeded.err.toStdString();
    EXPECT_TRUE(seeded.out.contains(QStringLiteral("seeded: welcome.html\n")));
    EXPECT_EQ(seeded.err, QString());
    QFile::setPermissions(bin, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
