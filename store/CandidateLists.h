#pragma once
// The candidate input names: for each field role, every input name that any directory of the
// database uses for it, in order of first appearance. Filling falls back to them when a
// directory has no name for a role. One list model per role, so the tools window can show them;
// the lists exist (and are filled) whether or not that window does.
#include "RecordTable.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringListModel>
#include <memory>
#include <vector>

class CandidateLists
{
public:
    CandidateLists();
    ~CandidateLists();

    // The roles in the order a rebuild scans them, and the name of each role's list.
    static const QStringList &roles();
    static QString listName(const QString &role); // "eTitle", "eSearch" ...

    // The role's list model; nullptr for an unknown role.
    QStringListModel *model(const QString &role) const;
    QStringList names(const QString &role) const;
    // How many directories of the last rebuild use each of the role's names (in list order):
    // how sure a name is to mean that role. Names added by hand count as used once.
    QList<int> uses(const QString &role) const;

    // A number that changes whenever any list changes (a rebuild that appends names, or an edit
    // through a list model) and only then, so that text built from the lists can be kept
    // until it does.
    quint64 revision() const { return m_revision; }

    // Reads the role column of the table's current record; appends the text as stored when,
    // trimmed of characters 0 to 32, it is not blank and no entry equals the trimmed text.
    // A column without a value (or a table without the column) reads as empty.
    void scandata(RecordTable &table, const QString &role);

    // Walks every record of the table (leaving the last one current) and runs scandata for each
    // role. Names only get appended; nothing is ever removed.
    void Refresh_Input_Names(RecordTable &table);

private:
    struct RoleList
    {
        QString role;
        std::unique_ptr<QStringListModel> model;
        QStringList pending; // appended by a rebuild, published at its end
        QSet<QString> present;
        QHash<QString, int> uses; // trimmed name -> directories that use it
    };
    RoleList *find(const QString &role) const;
    void consider(RoleList &list, const QString &stored);
    static void countUse(RoleList &list, const QString &stored, int times = 1);
    void publish(RoleList &list);

    std::vector<std::unique_ptr<RoleList>> m_lists;
    quint64 m_revision = 0;
};
