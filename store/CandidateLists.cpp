#include "CandidateLists.h"

#include "FieldRoles.h"

#include "PacketEscaping.h"
#include "TextRules.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <utility>

CandidateLists::CandidateLists()
{
    for (const QString &role : roles()) {
        auto list = std::make_unique<RoleList>();
        list->role = role;
        list->model = std::make_unique<QStringListModel>();
        list->model->setObjectName(listName(role));
        // Every change of a list goes through its model, whoever makes it.
        QStringListModel *model = list->model.get();
        const auto changed = [this] { ++m_revision; };
        QObject::connect(model, &QAbstractItemModel::rowsInserted, changed);
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, changed);
        QObject::connect(model, &QAbstractItemModel::rowsMoved, changed);
        QObject::connect(model, &QAbstractItemModel::dataChanged, changed);
        QObject::connect(model, &QAbstractItemModel::modelReset, changed);
        m_lists.push_back(std::move(list));
    }
}

CandidateLists::~CandidateLists() = default;

const QStringList &CandidateLists::roles()
{
    static const QStringList order = FieldRoles::namesInFillOrder();
    return order;
}

QString CandidateLists::listName(const QString &role)
{
    const FieldRole *known = FieldRoles::find(role);
    return known ? known->listName : QString();
}

CandidateLists::RoleList *CandidateLists::find(const QString &role) const
{
    for (const auto &list : m_lists) {
        if (list->role == role)
            return list.get();
    }
    return nullptr;
}

QStringListModel *CandidateLists::model(const QString &role) const
{
    RoleList *list = find(role);
    return list ? list->model.get() : nullptr;
}

QStringList CandidateLists::names(const QString &role) const
{
    RoleList *list = find(role);
    return list ? list->model->stringList() : QStringList();
}

QList<int> CandidateLists::uses(const QString &role) const
{
    QList<int> counts;
    RoleList *list = find(role);
    if (!list)
        return counts;
    for (const QString &name : list->model->stringList())
        counts.append(std::max(1, list->uses.value(TextRules::trimmed0To32(name))));
    return counts;
}

void CandidateLists::countUse(RoleList &list, const QString &stored, int times)
{
    const QString trimmed = TextRules::trimmed0To32(stored);
    if (!trimmed.isEmpty())
        list.uses[trimmed] += times;
}

void CandidateLists::consider(RoleList &list, const QString &stored)
{
    const QString trimmed = TextRules::trimmed0To32(stored);
    if (trimmed.isEmpty() || list.present.contains(trimmed))
        return;
    list.present.insert(stored);
    list.pending.append(stored);
}

void CandidateLists::publish(RoleList &list)
{
    if (list.pending.isEmpty())
        return;
    QStringListModel &model = *list.model;
    const int first = model.rowCount();
    model.insertRows(first, int(list.pending.size()));
    for (int i = 0; i < list.pending.size(); ++i)
        model.setData(model.index(first + i), list.pending[i]);
    list.pending.clear();
}

void CandidateLists::scandata(RecordTable &table, const QString &role)
{
    RoleList *list = find(role);
    if (!list || table.isEmpty() || table.columnIndex(role) < 0)
        return;
    // The counts are the rebuild's: one record looked at again is not one more directory.
    consider(*list, table.fieldByName(role).asString());
    publish(*list);
}

void CandidateLists::Refresh_Input_Names(RecordTable &table)
{
    std::vector<std::pair<RoleList *, int>> columns;
    std::vector<QHash<QString, int>> previousUses;
    for (const QString &role : roles()) {
        columns.emplace_back(find(role), table.columnIndex(role));
        previousUses.push_back(std::exchange(columns.back().first->uses, {}));
    }
    // In natural order with every row visible, the stored rows are walked directly and each
    // distinct stored value is decoded once (most directories share their input names).
    const bool natural = table.indexName().isEmpty() &&
                         table.state() == RecordTable::State::Browse &&
                         int(table.chains().size()) == table.recordCount();
    if (natural) {
        // A value without surrounding blanks changes nothing the second time. One with them
        // is compared trimmed but kept as stored, so it is appended again each time its
        // trimmed text is still on no list: such values are considered at every occurrence.
        struct Seen
        {
            QString kept; // the stored text, when it has surrounding blanks
            QString text;
            int occurrences = 0;
        };
        std::vector<std::unordered_map<std::string_view, Seen>> seen(columns.size());
        for (const RecordTable::Chain &chain : table.chains()) {
            const PackedRow &row = chain.latest.row;
            for (size_t r = 0; r < columns.size(); ++r) {
                const int column = columns[r].second;
                if (column < 0 || row.isNull(column))
                    continue;
                const QByteArrayView raw = row.raw(column);
                const auto [known, first] =
                    seen[r].try_emplace(std::string_view(raw.data(), size_t(raw.size())));
                ++known->second.occurrences;
                if (first) {
                    const QString text = datapacket::decodeStored(raw);
                    known->second.text = text;
                    if (TextRules::trimmed0To32(text) != text)
                        known->second.kept = text;
                    consider(*columns[r].first, text);
                } else if (!known->second.kept.isNull()) {
                    consider(*columns[r].first, known->second.kept);
                }
            }
        }
        for (size_t r = 0; r < columns.size(); ++r) {
            for (const auto &[raw, value] : seen[r])
                countUse(*columns[r].first, value.text, value.occurrences);
        }
    } else {
        for (int row = 0; row < table.recordCount(); ++row) {
            for (auto &[list, column] : columns) {
                if (column >= 0 && !table.isNullAt(row, column)) {
                    const QString stored = table.rawTextAt(row, column);
                    countUse(*list, stored);
                    consider(*list, stored);
                }
            }
        }
    }
    for (size_t r = 0; r < columns.size(); ++r) {
        RoleList &list = *columns[r].first;
        // Counts alone may change: text built from the lists must still be built again.
        if (list.pending.isEmpty() && list.uses != previousUses[r])
            ++m_revision;
        publish(list);
    }
    if (!table.isEmpty())
        table.last();
}
