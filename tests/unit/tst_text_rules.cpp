// The shared text rules: trimming and blankness by character codes 0 to 32 (not by Unicode
// white space), and how folder paths end.
#include "TextRules.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct TrimCase
{
    const char *label;
    QString text;
    QString trimmed;
};

struct FolderCase
{
    QString folder;
    QString withSlash;
    QString fileInFolder; // filePathIn(folder, "f.xml")
};

} // namespace

TEST(TextRules, TrimmingAndBlanknessGoByCodesZeroTo32)
{
    const QString controls = QString(QChar(0)) + QChar(1) + QChar(31) + QChar(32);
    const std::vector<TrimCase> cases = {
        {"empty", QString(), QString()},
        {"only codes 0 to 32", u"\t\r\n "_s + controls, QString()},
        {"ends trimmed, inside kept", controls + u" a \t b "_s + controls, u"a \t b"_s},
        {"nothing to trim", u"abc"_s, u"abc"_s},
        {"code 127 is not trimmed", u"\x7f x"_s, u"\x7f x"_s},
        {"no-break space is not trimmed", u"\u00a0x\u00a0"_s, u"\u00a0x\u00a0"_s},
        {"Unicode line separator is not trimmed", u"\u2028"_s, u"\u2028"_s},
        {"one character left", u" \x01x\x02 "_s, u"x"_s},
    };
    for (const TrimCase &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(TextRules::trimmed0To32(c.text), c.trimmed);
        EXPECT_EQ(TextRules::isBlank(c.text), c.trimmed.isEmpty());
    }
}

TEST(TextRules, FolderPathsEndInOneSlash)
{
    const std::vector<FolderCase> cases = {
        {u"/data/PROJECTS"_s, u"/data/PROJECTS/"_s, u"/data/PROJECTS/f.xml"_s},
        {u"/data/PROJECTS/"_s, u"/data/PROJECTS/"_s, u"/data/PROJECTS/f.xml"_s},
        {u"rel"_s, u"rel/"_s, u"rel/f.xml"_s},
        {u"/"_s, u"/"_s, u"/f.xml"_s},
        // An empty folder is the working folder for a file, but a folder path still ends in "/".
        {QString(), u"/"_s, u"f.xml"_s},
    };
    for (const FolderCase &c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        EXPECT_EQ(TextRules::withTrailingSlash(c.folder), c.withSlash);
        EXPECT_EQ(TextRules::filePathIn(c.folder, u"f.xml"_s), c.fileInFolder);
    }
}
