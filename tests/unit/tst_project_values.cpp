// Site Info values: a uniform pick per table, repeatable with a seed, re-seeded otherwise;
// empty tables give empty values; the meta texts are taken whole.
#include "ProjectValues.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

void addRows(RecordTable &table, const QString &prefix, int count)
{
    for (int i = 0; i < count; ++i)
        table.appendRecord({prefix + QString::number(i)});
}

} // namespace

TEST(RefreshValues, PicksARecordOfEveryTableAndMakesItCurrent)
{
    ProjectData project;
    addRows(project.cdsTitle, QStringLiteral("title"), 5);
    addRows(project.cdsURL, QStringLiteral("http://site/"), 3);
    addRows(project.cdsEmail, QStringLiteral("mail"), 2);
    addRows(project.cdsKW, QStringLiteral("kw"), 1);
    // cdsName, cdsDescription and cdsLONGDESC stay empty.
    project.memoKW = QStringLiteral("one\r\ntwo");
    project.MemoDESC = QString();

    const SiteInfoValues v = Refresh_Values(project, 7u);
    EXPECT_TRUE(v.title.startsWith(u"title"));
    EXPECT_EQ(project.cdsTitle.fieldByName(QStringLiteral("title")).asString(), v.title);
    EXPECT_EQ(project.cdsURL.fieldByName(QStringLiteral("URL")).asString(), v.url);
    EXPECT_EQ(project.cdsEmail.fieldByName(QStringLiteral("email")).asString(), v.email);
    EXPECT_EQ(v.keywords, QStringLiteral("kw0"));
    EXPECT_EQ(v.name, QString());
    EXPECT_EQ(v.description, QString());
    EXPECT_EQ(v.longDescription, QString());
    EXPECT_EQ(v.metaKeywords, QStringLiteral("one\r\ntwo"));
    EXPECT_EQ(v.valueForRole(QStringLiteral("_META_Keywords")), QStringLiteral("one\r\ntwo"));
    EXPECT_EQ(v.valueForRole(QStringLiteral("_Email")), v.email);

    // The same seed gives the same picks.
    const SiteInfoValues again = Refresh_Values(project, 7u);
    EXPECT_EQ(again.title, v.title);
    EXPECT_EQ(again.url, v.url);
    EXPECT_EQ(again.email, v.email);
}

TEST(RefreshValues, PicksAreUniformAndUnseededCallsVary)
{
    ProjectData project;
    addRows(project.cdsTitle, QStringLiteral("t"), 4);
    QMap<QString, int> counts;
    for (quint32 seed = 0; seed < 4000; ++seed)
        ++counts[Refresh_Values(project, seed).title];
    ASSERT_EQ(counts.size(), 4);
    for (auto it = counts.begin(); it != counts.end(); ++it) {
        EXPECT_GT(it.value(), 850) << qPrintable(it.key());
        EXPECT_LT(it.value(), 1150) << qPrintable(it.key());
    }

    QSet<QString> seen;
    for (int i = 0; i < 40; ++i)
        seen.insert(Refresh_Values(project).title);
    EXPECT_GT(seen.size(), 1);
}

TEST(RefreshValues, InitialPanelTexts)
{
    const SiteInfoValues v = SiteInfoValues::initial();
    EXPECT_EQ(v.url, QStringLiteral("http://"));
    EXPECT_EQ(v.title, QStringLiteral("[Site Title]"));
    EXPECT_EQ(v.metaDescription, QStringLiteral("[Meta Desc]"));
    EXPECT_EQ(autoFillRoles().first(), QStringLiteral("_Title"));
    EXPECT_EQ(autoFillRoles().last(), QStringLiteral("_Email"));
}
