// Saves that fail or are cut off: whatever goes wrong while a data packet, a plain text file or
// the queue's list.csv is written (a file or folder that cannot be changed, a file-size limit hit
// part way, the process killed at any moment), the file on disk afterwards holds either the
// complete old or the complete new content, and a failure reports "Cannot create file "<path>".
// <reason>".
#include "PlainTextFile.h"
#include "ProjectStore.h"
#include "QueueRules.h"
#include "QuorvaneError.h"
#include "RecordTable.h"
#include "TestErrors.h"
#include "TestFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <array>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

using testfiles::readAll;

namespace {
using testfiles::errorOf;

// chattr +i for the lifetime of the object: not even root may change, replace or add to the
// path. Needs a file system and privileges that allow it; `isSet` says whether it worked.
class Immutable
{
public:
    explicit Immutable(const QString &path) : m_path(path)
    {
        m_set = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path}) == 0;
    }
    ~Immutable()
    {
        if (m_set)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), m_path});
    }
    bool isSet() const { return m_set; }

private:
    QString m_path;
    bool m_set = false;
};

QString cannotCreatePrefix(const QString &path)
{
    return QStringLiteral("Cannot create file \"%1\". ").arg(QDir::toNativeSeparators(path));
}

// One kind of file the program saves: how to write content number `version` (0 = old, 1 = new)
// and which version, if any, a file on disk holds completely.
struct SavedKind
{
    const char *label;
    std::function<void(const QString &path, int version)> save;
    std::function<int(const QString &path)> versionOnDisk; // -1: neither, or unreadable
};

// Big enough that a write takes many system calls, so limits and kills land inside it.
RecordTable &packetVersion(int version)
{
    static RecordTable tables[2];
    RecordTable &table = tables[version];
    if (table.columnCount() == 0) {
        table.setColumns({FieldDef(QStringLiteral("URL"), FieldType::String, 2048),
                          FieldDef(QStringLiteral("PR"), FieldType::Integer)});
        for (int row = 0; row < 1500; ++row)
            table.appendRecord({QString(1000, QChar(version ? u'n' : u'o')), row});
    }
    return table;
}

const QByteArray &packetBytes(int version)
{
    static const std::array<QByteArray, 2> bytes = {packetVersion(0).saveToBytes(),
                                                    packetVersion(1).saveToBytes()};
    return bytes[size_t(version)];
}

const QString &textVersion(int version)
{
    static const std::array<QString, 2> texts = [] {
        std::array<QString, 2> made;
        for (int v : {0, 1}) {
            const QString prefix = v ? u"new line "_s : u"old line "_s;
            for (int line = 0; line < 60000; ++line)
                made[v] += prefix + QString::number(line) + u"\r\n"_s;
            made[v] += v ? u"new end"_s : u"old end"_s;
        }
        return made;
    }();
    return texts[size_t(version)];
}

// A queue of directories whose export takes many writes; version 1 has other addresses and ranks.
RecordTable &queueVersion(int version)
{
    static RecordTable queues[2];
    RecordTable &queue = queues[version];
    if (queue.columnCount() == 0) {
        queue.setColumns({FieldDef(QStringLiteral("URL"), FieldType::String, 1024),
                          FieldDef(QStringLiteral("Title"), FieldType::String, 256),
                          FieldDef(QStringLiteral("PR"), FieldType::Integer)});
        const QString host =
            version ? u"new-directory-%1.example.com"_s : u"old-directory-%1.example.org"_s;
        for (int row = 0; row < 40000; ++row)
            queue.appendRecord({host.arg(row), QVariant(), version ? row % 10 : row});
    }
    return queue;
}

const QByteArray &listBytes(int version)
{
    static const std::array<QByteArray, 2> bytes = {QueueRules::exportListBytes(queueVersion(0)),
                                                    QueueRules::exportListBytes(queueVersion(1))};
    return bytes[size_t(version)];
}

const std::vector<SavedKind> &savedKinds()
{
    static const std::vector<SavedKind> kinds = {
        {"data packet", [](const QString &path, int v) { packetVersion(v).saveToFile(path); },
         [](const QString &path) {
             RecordTable loaded;
             try {
                 loaded.loadFromFile(path);
             } catch (const QuorvaneError &) {
                 return -1;
             }
             const QByteArray bytes = loaded.saveToBytes();
             for (int v : {0, 1}) {
                 if (bytes == packetBytes(v))
                     return v;
             }
             return -1;
         }},
        {"plain text",
         [](const QString &path, int v) { PlainTextFile::write(path, textVersion(v)); },
         [](const QString &path) {
             QString text;
             try {
                 text = PlainTextFile::read(path);
             } catch (const QuorvaneError &) {
                 return -1;
             }
             for (int v : {0, 1}) {
                 if (text == textVersion(v))
                     return v;
             }
             return -1;
         }},
        // The export always writes list.csv in the given program folder.
        {"list.csv export",
         [](const QString &path, int v) {
             QueueRules::ExportDirList(queueVersion(v), QFileInfo(path).absolutePath());
         },
         [](const QString &path) {
             QFile file(path);
             if (!file.open(QIODevice::ReadOnly))
                 return -1;
             const QByteArray bytes = file.readAll();
             for (int v : {0, 1}) {
                 if (bytes == listBytes(v))
                     return v;
             }
             return -1;
         }},
    };
    return kinds;
}

class FaultSaves : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The name the queue export writes; the other kinds take any name.
        target = dir.filePath(QueueRules::exportFileName);
    }
    QTemporaryDir dir;
    QString target;
};

} // namespace

TEST_F(FaultSaves, UnchangeableFileOrFolderKeepsTheOldContent)
{
    for (const SavedKind &kind : savedKinds()) {
        for (const bool lockFolder : {false, true}) {
            SCOPED_TRACE(std::string(kind.label) + (lockFolder ? ", folder" : ", file"));
            kind.save(target, 0);
            QString message;
            {
                const Immutable lock(lockFolder ? dir.path() : target);
                if (!lock.isSet())
                    GTEST_SKIP() << "chattr +i is not available here";
                message = errorOf([&] { kind.save(target, 1); });
            }
            EXPECT_TRUE(message.startsWith(cannotCreatePrefix(target))) << message.toStdString();
            EXPECT_GT(message.size(), cannotCreatePrefix(target).size()) << "no reason given";
            EXPECT_EQ(kind.versionOnDisk(target), 0);
        }
    }
}

TEST_F(FaultSaves, FolderThatIsAFileRefusesTheSave)
{
    const QString blocker = dir.filePath(QStringLiteral("PROJECTS"));
    ASSERT_TRUE(testfiles::writeAll(blocker, "a file where a folder should be"));
    const QString path = blocker + QLatin1Char('/') + QueueRules::exportFileName;
    for (const SavedKind &kind : savedKinds()) {
        SCOPED_TRACE(kind.label);
        const QString message = errorOf([&] { kind.save(path, 1); });
        EXPECT_TRUE(message.startsWith(cannotCreatePrefix(path))) << message.toStdString();
        EXPECT_EQ(readAll(blocker), "a file where a folder should be");
    }
}

TEST_F(FaultSaves, FileSizeLimitHitPartWayKeepsTheOldContent)
{
    for (const SavedKind &kind : savedKinds()) {
        SCOPED_TRACE(kind.label);
        kind.save(target, 0);
        // The limit lets the write start and stops it part way; it binds root as well.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{64 * 1024, 64 * 1024};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            const QString message = errorOf([&] { kind.save(target, 1); });
            ::_exit(message.startsWith(cannotCreatePrefix(target)) ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the cut-off save did not report its failure";
        EXPECT_EQ(kind.versionOnDisk(target), 0);
    }
}

TEST_F(FaultSaves, ProcessKilledAtRandomMomentsLeavesOneCompleteVersion)
{
    std::mt19937 random(20261214);
    for (const SavedKind &kind : savedKinds()) {
        SCOPED_TRACE(kind.label);
        // Kill moments spread over a few saves' time, however fast this machine (or build) is.
        QElapsedTimer timer;
        timer.start();
        kind.save(target, 1);
        kind.save(target, 0);
        const int saveMicroseconds = int(timer.nsecsElapsed() / 2000) + 1;
        ASSERT_EQ(kind.versionOnDisk(target), 0);
        // A forked child starts slower (its pages are copied as it touches them): give it room.
        std::uniform_int_distribution<int> killAfter(0, 10 * saveMicroseconds + 50000);
        int completedSaves = 0;
        for (int round = 0; round < 20; ++round) {
            // The child reports on a pipe when it starts and after every finished save.
            int progress[2];
            ASSERT_EQ(::pipe(progress), 0);
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                ::close(progress[0]);
                try {
                    ::write(progress[1], "r", 1);
                    for (int i = 1;; ++i) {
                        kind.save(target, i % 2);
                        ::write(progress[1], "s", 1);
                    }
                } catch (...) {
                    ::_exit(3);
                }
            }
            ::close(progress[1]);
            char byte = 0;
            ASSERT_EQ(::read(progress[0], &byte, 1), 1);
            ::usleep(useconds_t(killAfter(random)));
            ::kill(child, SIGKILL);
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            while (::read(progress[0], &byte, 1) == 1)
                ++completedSaves;
            ::close(progress[0]);
            ASSERT_NE(kind.versionOnDisk(target), -1)
                << "round " << round << ": the file is neither version";
        }
        // The kills must have hit a loop that was saving, not one still starting up.
        EXPECT_GT(completedSaves, 0);
    }
}

TEST_F(FaultSaves, ProjectSaveStopsAtTheFileThatCannotBeWritten)
{
    ProjectData data;
    ProjectStore::resetForNewProject(data);
    const QString folder = ProjectStore::createProject(dir.path(), u"Site1"_s, data);
    const QByteArray oldUrls = readAll(folder + u"url.xml"_s);
    const QByteArray oldTitles = readAll(folder + u"title.xml"_s);
    const QByteArray oldErrors = readAll(folder + u"errors.xml"_s);

    data.cdsURL.appendRecord({u"http://www.example.com"_s});
    data.cdsTitle.appendRecord({u"Example"_s});
    data.cdsErrors.appendRecord({u"dir.example.org"_s});
    QString message;
    {
        const Immutable lock(folder + u"title.xml"_s);
        if (!lock.isSet())
            GTEST_SKIP() << "chattr +i is not available here";
        message = errorOf([&] { ProjectStore::saveProject(folder, data); });
    }
    EXPECT_TRUE(message.startsWith(cannotCreatePrefix(folder + u"title.xml"_s)))
        << message.toStdString();
    EXPECT_NE(readAll(folder + u"url.xml"_s), oldUrls) << "the file before it stays written";
    EXPECT_EQ(readAll(folder + u"title.xml"_s), oldTitles);
    EXPECT_EQ(readAll(folder + u"errors.xml"_s), oldErrors) << "the sequence went on";
    ProjectData reloaded;
    ProjectStore::loadProject(folder, reloaded);
    EXPECT_EQ(reloaded.cdsURL.recordCount(), 2);
    EXPECT_EQ(reloaded.cdsTitle.recordCount(), 0);
}
