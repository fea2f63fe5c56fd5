// The one table of field roles and the orders the program reads from it.
#include "CandidateLists.h"
#include "DirectoryDatabase.h"
#include "FieldRoles.h"
#include "ProjectValues.h"

#include <QSet>
#include <gtest/gtest.h>

// Checks that the role table has no duplicate keys and that the role lists the program works with
// match it. The first test counts distinct names, lists and positions, the second writes through
// each role's member pointer and reads back by role name, and the last pins the orders literally.
// Adding, removing or moving a role means changing the counts and lists here as well.
TEST(FieldRoles, EveryRoleHasOneListAndEveryValueRoleOneSiteInfoValue)
{
    QSet<QString> names, lists;
    QSet<int> positions;
    int withValue = 0;
    for (const FieldRole &role : FieldRoles::all()) {
        names.insert(role.name);
        lists.insert(role.listName);
        positions.insert(role.fillPosition);
        if (role.value) {
            ++withValue;
            EXPECT_FALSE(role.label.isEmpty()) << qPrintable(role.name);
        }
    }
    EXPECT_EQ(names.size(), 10);
    EXPECT_EQ(lists.size(), 10);
    EXPECT_EQ(positions.size(), 10) << "no two roles share a place in the fill order";
    EXPECT_EQ(withValue, 9);                                        // all but the search input
    EXPECT_EQ(FieldRoles::find(QStringLiteral("_title")), nullptr); // names are exact
}

// Each value a role fills is the Site Info value of that role, never another one.
TEST(FieldRoles, AValueRoleFillsItsOwnSiteInfoValue)
{
    SiteInfoValues values;
    // Numbering gives each role its own text, v1 to v9. If two roles pointed at one member, the
    // later write would replace the earlier and the set below would hold fewer than nine.
    int n = 0;
    for (const FieldRole &role : FieldRoles::all()) {
        if (role.value)
            values.*(role.value) = QStringLiteral("v%1").arg(++n);
    }
    QSet<QString> seen;
    for (const QString &role : autoFillRoles())
        seen.insert(values.valueForRole(role));
    EXPECT_EQ(seen.size(), 9);
    EXPECT_EQ(values.valueForRole(FieldRoles::search), QString());
}

TEST(FieldRoles, TheOrdersTheProgramUses)
{
    EXPECT_EQ(DirectoryDatabase::roleColumns(),
              QStringList({"_SearchPostField", "_URL", "_Title", "_Description", "_DescriptionLONG",
                           "_Name", "_Email", "_Keywords", "_META_Keywords", "_META_Description"}));
    // This order is not the one above: _URL comes third instead of second, and _Email last instead
    // of seventh.
    EXPECT_EQ(CandidateLists::roles(),
              QStringList({"_SearchPostField", "_Title", "_URL", "_Description", "_DescriptionLONG",
                           "_Name", "_Keywords", "_META_Keywords", "_META_Description", "_Email"}));
    EXPECT_EQ(CandidateLists::listName(QStringLiteral("_DescriptionLONG")),
              QStringLiteral("eLongDescription"));
    EXPECT_EQ(autoFillRoles().first(), QStringLiteral("_Title"));
    EXPECT_FALSE(autoFillRoles().contains(FieldRoles::search));
}
