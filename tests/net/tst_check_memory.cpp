// A page without end costs a bounded amount: quorvane-cli health, run as a child process
// against directories whose answers never end, stays under 100 MB at its peak and ends within
// its time-out. The peak is what the kernel counted for the children of this executable
// (getrusage): the largest of the runs so far, so a bound on each of them.
#include "CheckTestData.h"
#include "EndlessBodyServer.h"
#include "TestFiles.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>
#include <sys/resource.h>

using namespace testfiles;

namespace {

constexpr int kDirectories = 6;

// Under AddressSanitizer freed memory is held back in quarantine and every byte has a shadow:
// the peak then says nothing about the program, so only the normal build measures it.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPeakIsMeaningful = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPeakIsMeaningful = false;
#else
constexpr bool kPeakIsMeaningful = true;
#endif
#else
constexpr bool kPeakIsMeaningful = true;
#endif

struct ChildRun
{
    int status = -1;
    QList<QJsonObject> lines;
    QString err;
    qint64 elapsedMs = 0;
};

class EndlessPages : public ::testing::Test
{
protected:
    // Runs health over kDirectories directories, each on a host of its own that leads to the
    // server, with these extra options.
    ChildRun runHealth(quint16 port, const QStringList &options)
    {
        QByteArray hosts = "127.0.0.1";
        QList<checkdata::Directory> directories;
        for (int i = 0; i < kDirectories; ++i) {
            const QString host = QStringLiteral("endless%1.test").arg(i);
            hosts += ' ' + host.toLatin1();
            directories.append({QStringLiteral("http://%1:%2/").arg(host).arg(port),
                                QStringLiteral("http://%1:%2/submit").arg(host).arg(port)});
        }
        EXPECT_TRUE(writeAll(folder.filePath("hosts"), hosts + '\n'));
        EXPECT_TRUE(checkdata::writeDatabase(folder.filePath("dBase.xml"), directories));

        ChildRun run;
        QProcess process;
        QElapsedTimer clock;
        clock.start();
        process.start(QStringLiteral(QUORVANE_CLI_PROGRAM),
                      QStringList{"health", folder.filePath("dBase.xml"), "--hosts",
                                  folder.filePath("hosts")} +
                          options);
        if (!process.waitForFinished(120000)) {
            process.kill();
            process.waitForFinished();
            return run;
        }
        run.elapsedMs = clock.elapsed();
        run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.err = QString::fromUtf8(process.readAllStandardError());
        for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
            if (!line.isEmpty())
                run.lines.append(QJsonDocument::fromJson(line).object());
        }
        return run;
    }

    // The largest resident size of any child this process waited for, in bytes.
    static qint64 childrenPeakBytes()
    {
        rusage usage{};
        getrusage(RUSAGE_CHILDREN, &usage);
        return qint64(usage.ru_maxrss) * 1024;
    }

    TempProgramFolder folder{false};
};

TEST_F(EndlessPages, AnEndlessBodyIsCutAtTheByteCapAndTheMemoryStaysBounded)
{
    nettest::EndlessBodyServer server(nettest::EndlessBodyServer::Pace::Flood);
    // The default cap (2 MiB) and time-out (20 s).
    const ChildRun run = runHealth(server.port(), {});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    ASSERT_EQ(run.lines.size(), kDirectories);
    for (const QJsonObject &line : run.lines) {
        SCOPED_TRACE(line.value("directory").toString().toStdString());
        EXPECT_EQ(line.value("state").toString(), "tooLarge");
        EXPECT_TRUE(line.value("truncated").toBool());
        EXPECT_FALSE(line.value("dead").toBool());
    }
    if (kPeakIsMeaningful)
        EXPECT_LT(childrenPeakBytes(), 100 * 1024 * 1024);
    // The cap ends them, well before the time-out would (with some room for a slow machine).
    EXPECT_LT(run.elapsedMs, 20000);
}

TEST_F(EndlessPages, ATricklingBodyEndsAtTheTimeOut)
{
    nettest::EndlessBodyServer server(nettest::EndlessBodyServer::Pace::Drip);
    const ChildRun run = runHealth(server.port(), {"--timeout", "1"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    ASSERT_EQ(run.lines.size(), kDirectories);
    for (const QJsonObject &line : run.lines) {
        SCOPED_TRACE(line.value("directory").toString().toStdString());
        EXPECT_EQ(line.value("state").toString(), "timeout");
        EXPECT_FALSE(line.value("dead").toBool());
    }
    // All six run at once: the whole run takes about one time-out, not one per chunk or more.
    EXPECT_LT(run.elapsedMs, 15000);
}

} // namespace
