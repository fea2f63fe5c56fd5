// The two meta text files of a project: CR LF between lines, nothing after the last line, any
// line-break style read back as CR LF, and text that survives the code-page decision.
#include "PlainTextFile.h"
#include "QuorvaneError.h"
#include "TestFiles.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(PlainTextFile, LineBreaksBecomeCrLf)
{
    const std::pair<const char *, const char *> cases[] = {
        {"", ""},
        {"one line", "one line"},
        {"a\nb", "a\r\nb"},
        {"a\rb", "a\r\nb"},
        {"a\r\nb", "a\r\nb"},
        {"a\n\rb", "a\r\n\r\nb"},   // LF then CR: two breaks
        {"a\r\r\nb", "a\r\n\r\nb"}, // lone CR, then CR LF
        {"a\n\nb\n", "a\r\n\r\nb\r\n"},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(PlainTextFile::withCrLfBreaks(QLatin1String(in)).toLatin1(), QByteArray(out))
            << QByteArray(in).toHex().toStdString();
}

TEST(PlainTextFile, WritesLinesSeparatedByCrLfWithNothingAfterTheLast)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("metakeywords.xml"));
    PlainTextFile::write(path, QStringLiteral("seo, web\ndirectories"));
    EXPECT_EQ(testfiles::readAll(path), QByteArray("seo, web\r\ndirectories"));

    PlainTextFile::write(path, QString());
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(testfiles::readAll(path), QByteArray());
}

TEST(PlainTextFile, ReadsAnyLineBreakStyleAsCrLf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("metadescription.xml"));
    ASSERT_TRUE(testfiles::writeAll(path, "unix\nmac\rwindows\r\nlast"));
    EXPECT_EQ(PlainTextFile::read(path), QStringLiteral("unix\r\nmac\r\nwindows\r\nlast"));
}

TEST(PlainTextFile, TextSurvivesTheCodePageChoice)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("metakeywords.xml"));
    struct Case
    {
        QString text;
        QByteArray bytes; // expected file content
    };
    const Case cases[] = {
        {QStringLiteral(u"caf\u00e9 \u20ac5"), QByteArray("caf\xe9 \x80"
                                                          "5")},     // Windows-1252
        {QStringLiteral(u"\u03a9mega"), QByteArray("\xce\xa9mega")}, // needs UTF-8
        // Fits Windows-1252, but those bytes would read back as UTF-8 "é".
        {QStringLiteral(u"\u00c3\u00a9"), QByteArray("\xc3\x83\xc2\xa9")},
    };
    for (const Case &c : cases) {
        PlainTextFile::write(path, c.text);
        EXPECT_EQ(testfiles::readAll(path), c.bytes) << c.text.toStdString();
        EXPECT_EQ(PlainTextFile::read(path), c.text) << c.text.toStdString();
    }
}

TEST(PlainTextFile, FailuresCarryTheFileMessages)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("gone/metakeywords.xml"));
    try {
        PlainTextFile::read(missing);
        FAIL() << "reading a missing file must fail";
    } catch (const QuorvaneError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Cannot open file \"%1\".").arg(missing)))
            << e.message().toStdString();
    }
    try {
        PlainTextFile::write(missing, QStringLiteral("x"));
        FAIL() << "writing into a missing folder must fail";
    } catch (const QuorvaneError &e) {
        EXPECT_TRUE(
            e.message().startsWith(QStringLiteral("Cannot create file \"%1\".").arg(missing)))
            << e.message().toStdString();
    }
}

// The file a write replaces decides with the text: one that was UTF-8 (or marked Unicode)
// stays UTF-8 even where Windows-1252 could hold every character, so that whatever wrote it so
// reads it back; one that was Windows-1252 or plain ASCII follows the code-page choice.
TEST(PlainTextFile, AFileThatWasUtf8StaysUtf8)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("metadescription.xml"));
    const QString text = QStringLiteral(u"caf\u00e9 \u20ac5");
    const struct
    {
        QByteArray was;
        QByteArray written;
    } cases[] = {
        {"na\xc3\xafve", "caf\xc3\xa9 \xe2\x82\xac"
                         "5"},
        {"\xef\xbb\xbfplain", "caf\xc3\xa9 \xe2\x82\xac"
                              "5"},
        {QByteArray("\xff\xfep\0", 4), "caf\xc3\xa9 \xe2\x82\xac"
                                       "5"},
        {"na\xefve", "caf\xe9 \x80"
                     "5"},
        {"plain", "caf\xe9 \x80"
                  "5"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.was.toHex().toStdString());
        ASSERT_TRUE(testfiles::writeAll(path, c.was));
        PlainTextFile::write(path, text);
        EXPECT_EQ(testfiles::readAll(path), c.written);
        EXPECT_EQ(PlainTextFile::read(path), text);
    }
}
