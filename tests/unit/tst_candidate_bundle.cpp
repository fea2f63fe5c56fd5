// The candidate lists as the JSON bundle pages hold, and its cache: rebuilt when the lists
// change, never confused with other lists.
#include "CandidateBundle.h"
#include "TestFiles.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A directory table whose records give the _Title role the given names.
void loadTitles(RecordTable &db, const QStringList &titles)
{
    db.loadFromFile(testfiles::fixturePath(QStringLiteral("forms/directories.xml")));
    db.setLogChanges(false);
    for (const QString &title : titles) {
        db.append();
        db.field(0).setValue(QStringLiteral("dir"));
        db.fieldByName(QStringLiteral("_Title")).setValue(title);
        db.post();
    }
}

// Appends a record with that title and rebuilds the lists.
void addTitle(RecordTable &db, CandidateLists &lists, const QString &title)
{
    db.append();
    db.field(0).setValue(QStringLiteral("dir"));
    db.fieldByName(QStringLiteral("_Title")).setValue(title);
    db.post();
    lists.Refresh_Input_Names(db);
}

QJsonArray titlesIn(const CandidateBundle &bundle)
{
    return QJsonDocument::fromJson(bundle.json)
        .object()
        .value("lists")
        .toObject()
        .value("_Title")
        .toArray();
}

} // namespace

TEST(CandidateBundle, HoldsEveryRoleListAndATableOverThem)
{
    RecordTable db;
    loadTitles(db, {"a\"b", "😀", "c"});
    CandidateLists lists;
    lists.Refresh_Input_Names(db);
    const CandidateBundle bundle = buildCandidateBundle(lists);
    const QJsonObject object = QJsonDocument::fromJson(bundle.json).object();
    EXPECT_EQ(object.value("version").toString(), QString::fromLatin1(bundle.version));
    EXPECT_EQ(titlesIn(bundle), QJsonArray({"a\"b", "😀", "c"}));
    EXPECT_EQ(object.value("roles").toArray().size(), CandidateLists::roles().size());
    EXPECT_FALSE(object.value("table").toString().isEmpty());
    EXPECT_EQ(bundle.listJson.value(QStringLiteral("_Title")), R"(["a\"b","\ud83d\ude00","c"])");
}

TEST(CandidateBundleCache, FollowsTheListsItIsGiven)
{
    CandidateBundleCache cache;
    RecordTable db;
    loadTitles(db, {"one"});
    auto lists = std::make_unique<CandidateLists>();
    lists->Refresh_Input_Names(db);
    const QByteArray first = cache.bundleFor(*lists).version;
    EXPECT_EQ(titlesIn(cache.bundleFor(*lists)), QJsonArray({"one"}));

    // The same lists again give the same text without building it anew.
    const char *text = cache.bundleFor(*lists).json.constData();
    EXPECT_EQ(cache.bundleFor(*lists).json.constData(), text);

    // A change of the lists shows at once.
    addTitle(db, *lists, QStringLiteral("two"));
    EXPECT_EQ(titlesIn(cache.bundleFor(*lists)), QJsonArray({"one", "two"}));
    EXPECT_NE(cache.bundleFor(*lists).version, first);

    // Other lists, even at the same revision (and possibly the same address), are other lists.
    const quint64 revision = lists->revision();
    lists.reset();
    RecordTable other;
    loadTitles(other, {"three"});
    lists = std::make_unique<CandidateLists>();
    lists->Refresh_Input_Names(other);
    addTitle(other, *lists, QStringLiteral("four"));
    ASSERT_EQ(lists->revision(), revision) << "the fixture must reach the same revision";
    EXPECT_EQ(titlesIn(cache.bundleFor(*lists)), QJsonArray({"three", "four"}));
}
