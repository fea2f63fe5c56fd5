// Project listing: what the project manager offers from the projects folder.
#include "File_Tools.h"
#include "TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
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
