#include "RecordTable.h"

#include "PacketEscaping.h"
#include "QuorvaneError.h"

#include <algorithm>
#include <numeric>

namespace {

QString trueText()
{
    return QStringLiteral("TRUE");
}
QString falseText()
{
    return QStringLiteral("FALSE");
}

QString dateText(const QDate &date)
{
    return date.toString(QStringLiteral("yyyyMMdd"));
}

QDate dateFromText(const QString &text)
{
    return QDate::fromString(text, QStringLiteral("yyyyMMdd"));
}

bool isNullVariant(const QVariant &value)
{
    return !value.isValid() || value.isNull();
}

bool isTextVariant(const QVariant &value)
{
    return value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray;
}

// The stored text form of a value for a column type, without cutting to the width.
// Returns a null cell for a null value; empty text on a typed column is null too.
RecordTable::Cell convert(const FieldDef &def, const QVariant &value)
{
    RecordTable::Cell cell;
    if (isNullVariant(value))
        return cell;
    switch (def.type) {
    case FieldType::String:
    case FieldType::Other:
        cell.text = value.toString();
        cell.null = false;
        if (cell.text.isNull())
            cell.text = QStringLiteral("");
        return cell;
    case FieldType::Integer: {
        bool ok = false;
        qlonglong number = 0;
        if (isTextVariant(value)) {
            const QString text = value.toString().trimmed();
            if (text.isEmpty())
                return cell;
            number = text.toLongLong(&ok);
        } else if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
            const double d = value.toDouble();
            ok = d == double(qlonglong(d));
            number = qlonglong(d);
        } else {
            number = value.toLongLong(&ok);
        }
        if (!ok || number < INT32_MIN || number > INT32_MAX) {
            throw QuorvaneError(
                QStringLiteral("'%1' is not a valid integer value").arg(value.toString()));
        }
        cell.text = QString::number(number);
        cell.null = false;
        return cell;
    }
    case FieldType::Date: {
        QDate date;
        if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime) {
            date = value.toDate();
        } else {
            const QString text = value.toString().trimmed();
            if (text.isEmpty())
                return cell;
            date = dateFromText(text);
            if (!date.isValid())
                date = QDate::fromString(text, Qt::ISODate);
        }
        if (!date.isValid())
            throw QuorvaneError(QStringLiteral("'%1' is not a valid date").arg(value.toString()));
        cell.text = dateText(date);
        cell.null = false;
        return cell;
    }
    case FieldType::Boolean: {
        bool flag = false;
        if (isTextVariant(value)) {
            const QString text = value.toString().trimmed();
            if (text.isEmpty())
                return cell;
            if (text.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0 ||
                text == QStringLiteral("1"))
                flag = true;
            else if (text.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0 ||
                     text == QStringLiteral("0"))
                flag = false;
            else
                throw QuorvaneError(QStringLiteral("'%1' is not a valid boolean value").arg(text));
        } else {
            flag = value.toBool();
        }
        cell.text = flag ? trueText() : falseText();
        cell.null = false;
        return cell;
    }
    }
    return cell;
}

// Sort key of one value for an index: nulls first, integers by number, the rest as text
// (dates as yyyyMMdd and FALSE < TRUE both sort correctly as text).
struct SortKey
{
    bool null = true;
    qlonglong number = 0;
    QString text;
};

int compareKeys(const SortKey &a, const SortKey &b)
{
    if (a.null || b.null)
        return int(!a.null) - int(!b.null);
    if (a.number != b.number)
        return a.number < b.number ? -1 : 1;
    return a.text.compare(b.text, Qt::CaseSensitive);
}

} // namespace

QString FieldDef::packetTypeName() const
{
    if (!typeName.isEmpty())
        return typeName;
    switch (type) {
    case FieldType::String:
        return QStringLiteral("string");
    case FieldType::Integer:
        return QStringLiteral("i4");
    case FieldType::Date:
        return QStringLiteral("date");
    case FieldType::Boolean:
        return QStringLiteral("boolean");
    case FieldType::Other:
        break;
    }
    return QStringLiteral("string");
}

// ---------------------------------------------------------------- Field

const QString &Field::name() const
{
    return m_table->m_columns.at(m_column).name;
}

FieldType Field::type() const
{
    return m_table->m_columns.at(m_column).type;
}

bool Field::isNull() const
{
    return m_table->currentCell(m_column).null;
}

QString Field::rawText() const
{
    const auto &cell = m_table->currentCell(m_column);
    return cell.null ? QString() : cell.text;
}

QString Field::asString() const
{
    const auto &cell = m_table->currentCell(m_column);
    if (cell.null)
        return QString();
    switch (type()) {
    case FieldType::Date: {
        const QDate date = dateFromText(cell.text);
        return date.isValid() ? date.toString(Qt::ISODate) : cell.text;
    }
    case FieldType::Boolean:
        return cell.text == trueText() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return cell.text;
    }
}

int Field::asInteger() const
{
    const auto &cell = m_table->currentCell(m_column);
    return cell.null ? 0 : cell.text.trimmed().toInt();
}

bool Field::asBoolean() const
{
    const auto &cell = m_table->currentCell(m_column);
    return !cell.null && cell.text.compare(trueText(), Qt::CaseInsensitive) == 0;
}

QDate Field::asDate() const
{
    const auto &cell = m_table->currentCell(m_column);
    return cell.null ? QDate() : dateFromText(cell.text);
}

QVariant Field::value() const
{
    if (isNull())
        return QVariant();
    switch (type()) {
    case FieldType::Integer:
        return asInteger();
    case FieldType::Date:
        return asDate();
    case FieldType::Boolean:
        return asBoolean();
    default:
        return rawText();
    }
}

void Field::setValue(const QVariant &value)
{
    RecordTable::Cell cell = m_table->cellFromVariant(m_column, value);
    RecordTable::Cell &target = m_table->bufferCell(m_column);
    if (target.null != cell.null || target.text != cell.text) {
        target = std::move(cell);
        m_table->m_bufferChanged = true;
    }
}

void Field::clear()
{
    setValue(QVariant());
}

// ---------------------------------------------------------------- RecordTable

RecordTable::RecordTable(QObject *parent) : QObject(parent) {}

RecordTable::RecordTable(const QList<FieldDef> &columns, QObject *parent) : QObject(parent)
{
    setColumns(columns);
}

RecordTable::~RecordTable() = default;

void RecordTable::setColumns(const QList<FieldDef> &columns)
{
    setContent(columns, {}, {}, {});
}

int RecordTable::columnIndex(const QString &name) const
{
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].name == name)
            return i;
    }
    return -1;
}

void RecordTable::checkColumn(int column) const
{
    if (column < 0 || column >= m_columns.size())
        throw QuorvaneError(QStringLiteral("Field index out of range"));
}

Field RecordTable::fieldByName(const QString &name)
{
    const int column = columnIndex(name);
    if (column < 0)
        throw QuorvaneError(QStringLiteral("Field '%1' not found").arg(name));
    return Field(this, column);
}

Field RecordTable::field(int column)
{
    checkColumn(column);
    return Field(this, column);
}

RecordTable::Cell RecordTable::storedCell(int chain, int column) const
{
    const PackedRow &row = m_chains[size_t(chain)].latest.row;
    Cell cell;
    if (!row.isNull(column)) {
        cell.text = datapacket::decodeStored(row.raw(column));
        cell.null = false;
    }
    return cell;
}

RecordTable::Cell RecordTable::currentCell(int column) const
{
    if (m_state != State::Browse)
        return m_buffer[size_t(column)];
    if (m_view.empty() || m_current < 0)
        return Cell();
    return storedCell(m_view[size_t(m_current)], column);
}

PackedRow RecordTable::packBuffer() const
{
    std::vector<QByteArray> encoded(m_buffer.size());
    std::vector<PackedRow::Span> spans(m_buffer.size());
    for (size_t c = 0; c < m_buffer.size(); ++c) {
        if (m_buffer[c].null)
            continue;
        encoded[c] = datapacket::escaped(m_buffer[c].text);
        spans[c] = PackedRow::Span{encoded[c].constData(), encoded[c].size(), false};
    }
    return PackedRow(spans);
}

RecordTable::Cell &RecordTable::bufferCell(int column)
{
    if (m_state == State::Browse)
        throw QuorvaneError(QStringLiteral("Dataset not in edit or insert mode"));
    return m_buffer[size_t(column)];
}

QString FieldDef::cutToWidth(const QString &text) const
{
    if (type != FieldType::String || width <= 0 || text.size() <= width)
        return text;
    qsizetype keep = width;
    if (text.at(keep - 1).isHighSurrogate() && text.at(keep).isLowSurrogate())
        --keep; // half a character would be stored as a broken one
    return text.left(keep);
}

RecordTable::Cell RecordTable::cellFromVariant(int column, const QVariant &value) const
{
    const FieldDef &def = m_columns.at(column);
    Cell cell = convert(def, value);
    cell.text = def.cutToWidth(cell.text);
    return cell;
}

// ---------------------------------------------------------------- navigation

void RecordTable::setCurrent(int pos, bool notify)
{
    const int old = m_current;
    m_current = m_view.empty() ? -1 : std::clamp(pos, 0, int(m_view.size()) - 1);
    if (notify && old != m_current)
        Q_EMIT currentRowChanged(m_current);
}

void RecordTable::first()
{
    postIfEditing();
    setCurrent(0);
    m_bof = true;
    m_eof = false;
}

void RecordTable::last()
{
    postIfEditing();
    setCurrent(int(m_view.size()) - 1);
    m_eof = true;
    m_bof = false;
}

void RecordTable::next()
{
    postIfEditing();
    if (m_current + 1 < int(m_view.size())) {
        setCurrent(m_current + 1);
        m_bof = false;
    } else {
        m_eof = true;
    }
}

void RecordTable::prior()
{
    postIfEditing();
    if (m_current > 0) {
        setCurrent(m_current - 1);
        m_eof = false;
    } else {
        m_bof = true;
    }
}

int RecordTable::recNo() const
{
    return m_view.empty() ? 0 : m_current + 1;
}

void RecordTable::setRecNo(int recNo)
{
    postIfEditing();
    if (recNo < 1 || recNo > int(m_view.size()))
        return;
    setCurrent(recNo - 1);
    m_eof = m_bof = false;
}

bool RecordTable::locate(const QString &columnName, const QVariant &value)
{
    const int column = fieldByName(columnName).index();
    postIfEditing();
    Cell wanted;
    try {
        wanted = convert(m_columns.at(column), value);
    } catch (const QuorvaneError &) {
        return false; // a value the column cannot hold matches no row
    }
    const QByteArray wantedRaw = datapacket::escaped(wanted.text);
    for (size_t pos = 0; pos < m_view.size(); ++pos) {
        const PackedRow &row = m_chains[size_t(m_view[pos])].latest.row;
        const bool null = row.isNull(column);
        if (null == wanted.null && (null || row.raw(column) == wantedRaw)) {
            setCurrent(int(pos));
            m_eof = m_bof = false;
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- editing

void RecordTable::setState(State s)
{
    if (m_state == s)
        return;
    m_state = s;
    Q_EMIT stateChanged(s);
}

void RecordTable::postIfEditing()
{
    if (m_state != State::Browse)
        post();
}

void RecordTable::edit()
{
    if (m_state != State::Browse)
        return;
    if (m_view.empty()) {
        insert();
        return;
    }
    m_buffer.resize(size_t(m_columns.size()));
    for (int c = 0; c < m_columns.size(); ++c)
        m_buffer[size_t(c)] = storedCell(m_view[size_t(m_current)], c);
    m_bufferChanged = false;
    setState(State::Edit);
}

void RecordTable::startNewRow(bool atEnd)
{
    postIfEditing();
    m_insertAtEnd = atEnd || m_view.empty();
    m_insertAt = m_insertAtEnd ? int(m_chains.size()) : m_view[size_t(m_current)];
    m_buffer.assign(size_t(m_columns.size()), Cell());
    m_bufferChanged = false;
    setState(State::Insert);
}

void RecordTable::insert()
{
    startNewRow(false);
}

void RecordTable::append()
{
    startNewRow(true);
}

void RecordTable::post()
{
    if (m_state == State::Browse)
        return;
    if (m_state == State::Edit) {
        const int chainIndex = m_view[size_t(m_current)];
        if (!m_bufferChanged) {
            setState(State::Browse);
            return;
        }
        Chain &chain = m_chains[size_t(chainIndex)];
        if (m_logChanges) {
            const RowState inserted = chain.version(0).rowState & RowStateFlag::Inserted;
            chain.latest.rowState |= RowStateFlag::Replaced;
            chain.earlier.push_back(std::move(chain.latest));
            chain.latest = Version{packBuffer(), RowStateFlag::Modified | inserted};
            m_log.push_back({chainIndex, chain.versionCount() - 1, LogModify});
        } else {
            chain.latest.row = packBuffer();
        }
        m_buffer.clear();
        setState(State::Browse);
        if (m_activeIndex.isEmpty()) {
            Q_EMIT rowChanged(m_current);
        } else {
            Q_EMIT aboutToReset();
            rebuildView(chainIndex);
            Q_EMIT reset();
            Q_EMIT currentRowChanged(m_current);
        }
        return;
    }

    // Insert: the new row goes before the row that was current (or at the end).
    const int at = m_insertAtEnd ? int(m_chains.size()) : m_insertAt;
    const int viewPos = m_insertAtEnd ? int(m_view.size()) : std::max(m_current, 0);
    const bool sorted = !m_activeIndex.isEmpty();
    if (sorted)
        Q_EMIT aboutToReset();
    else
        Q_EMIT rowsAboutToBeInserted(viewPos, viewPos);
    Chain chain;
    chain.latest = Version{packBuffer(), m_logChanges ? RowStateFlag::Inserted : RowState()};
    m_buffer.clear();
    m_chains.insert(m_chains.begin() + at, std::move(chain));
    for (LogEntry &entry : m_log) {
        if (entry.chain >= at)
            ++entry.chain;
    }
    if (m_logChanges)
        m_log.push_back({at, 0, LogInsert});
    m_state = State::Browse;
    if (sorted) {
        rebuildView(at);
    } else {
        if (at + 1 < int(m_chains.size())) {
            for (int &c : m_view) {
                if (c >= at)
                    ++c;
            }
        }
        m_view.insert(m_view.begin() + viewPos, at);
        m_current = viewPos;
    }
    m_eof = m_bof = false;
    if (sorted)
        Q_EMIT reset();
    else
        Q_EMIT rowsInserted(viewPos, viewPos);
    Q_EMIT stateChanged(m_state);
    Q_EMIT currentRowChanged(m_current);
}

void RecordTable::cancel()
{
    if (m_state == State::Browse)
        return;
    m_buffer.clear();
    setState(State::Browse);
}

void RecordTable::remove()
{
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    cancel();
    if (m_view.empty())
        throw QuorvaneError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    const int pos = m_current;
    const int chainIndex = m_view[size_t(pos)];
    Q_EMIT rowsAboutToBeRemoved(pos, pos);
    if (m_logChanges) {
        Chain &chain = m_chains[size_t(chainIndex)];
        chain.latest.rowState |= RowStateFlag::Deleted;
        m_log.push_back({chainIndex, chain.versionCount() - 1, LogDelete});
        m_view.erase(m_view.begin() + pos);
    } else {
        m_chains.erase(m_chains.begin() + chainIndex);
        m_view.erase(m_view.begin() + pos);
        for (int &c : m_view) {
            if (c > chainIndex)
                --c;
        }
    }
    m_current = m_view.empty() ? -1 : std::min(pos, int(m_view.size()) - 1);
    m_eof = m_bof = false;
    Q_EMIT rowsRemoved(pos, pos);
    Q_EMIT currentRowChanged(m_current);
}

void RecordTable::insertRecord(const QVariantList &values)
{
    insert();
    setNewRecordValues(values);
}

void RecordTable::appendRecord(const QVariantList &values)
{
    append();
    setNewRecordValues(values);
}

void RecordTable::setNewRecordValues(const QVariantList &values)
{
    // A value the column refuses drops the whole new row: no half row is ever posted.
    try {
        for (int i = 0; i < values.size() && i < m_columns.size(); ++i)
            field(i).setValue(values[i]);
    } catch (...) {
        cancel();
        throw;
    }
    m_bufferChanged = true;
    post();
}

void RecordTable::emptyTable()
{
    setContent(m_columns, {}, {}, m_params);
}

void RecordTable::copyFrom(const RecordTable &other)
{
    if (&other == this)
        return;
    setContent(other.m_columns, other.m_chains, other.m_log, other.m_params);
}

void RecordTable::setContent(const QList<FieldDef> &columns, std::vector<Chain> chains,
                             std::vector<LogEntry> log,
                             const QList<QPair<QString, QString>> &params)
{
    Q_EMIT aboutToReset();
    m_buffer.clear();
    m_state = State::Browse;
    m_columns = columns;
    m_params = params;
    m_chains = std::move(chains);
    m_log = std::move(log);
    // Keep the indexes whose column still exists, by column name.
    QList<IndexDef> kept;
    for (IndexDef index : m_indexes) {
        index.column = columnIndex(index.columnName);
        if (index.column >= 0)
            kept.append(index);
    }
    m_indexes = kept;
    if (!m_activeIndex.isEmpty() &&
        std::none_of(m_indexes.begin(), m_indexes.end(),
                     [&](const IndexDef &i) { return i.name == m_activeIndex; }))
        m_activeIndex.clear();
    if (!m_logChanges)
        mergeLog();
    rebuildView(-1);
    m_current = m_view.empty() ? -1 : 0;
    m_eof = m_bof = false;
    Q_EMIT reset();
    Q_EMIT stateChanged(m_state);
    Q_EMIT currentRowChanged(m_current);
}

// ---------------------------------------------------------------- order

void RecordTable::sortView()
{
    const IndexDef *index = nullptr;
    for (const IndexDef &candidate : m_indexes) {
        if (candidate.name == m_activeIndex)
            index = &candidate;
    }
    if (!index)
        return;
    // Decode every key once, then sort positions; ties keep the natural order.
    const bool numeric = m_columns[index->column].type == FieldType::Integer;
    std::vector<SortKey> keys(m_view.size());
    for (size_t i = 0; i < m_view.size(); ++i) {
        const Cell cell = storedCell(m_view[i], index->column);
        keys[i].null = cell.null;
        if (numeric)
            keys[i].number = cell.text.trimmed().toLongLong();
        else
            keys[i].text = cell.text;
    }
    std::vector<int> order(m_view.size());
    std::iota(order.begin(), order.end(), 0);
    const bool descending = index->descending;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int cmp = compareKeys(keys[size_t(a)], keys[size_t(b)]);
        return descending ? cmp > 0 : cmp < 0;
    });
    std::vector<int> sorted(m_view.size());
    for (size_t i = 0; i < order.size(); ++i)
        sorted[i] = m_view[size_t(order[i])];
    m_view = std::move(sorted);
}

void RecordTable::rebuildView(int keepChain)
{
    m_view.clear();
    m_view.reserve(m_chains.size());
    for (size_t i = 0; i < m_chains.size(); ++i) {
        if (!m_chains[i].hidden())
            m_view.push_back(int(i));
    }
    if (!m_activeIndex.isEmpty())
        sortView();
    const int pos = viewPosOfChain(keepChain);
    if (pos >= 0)
        m_current = pos;
    else
        m_current = m_view.empty() ? -1 : std::clamp(m_current, 0, int(m_view.size()) - 1);
}

int RecordTable::viewPosOfChain(int chain) const
{
    if (chain < 0)
        return -1;
    const auto it = std::find(m_view.begin(), m_view.end(), chain);
    return it == m_view.end() ? -1 : int(it - m_view.begin());
}

void RecordTable::addIndex(const QString &name, const QString &columnName, bool descending)
{
    const int column = fieldByName(columnName).index();
    deleteIndex(name);
    m_indexes.append(IndexDef{name, columnName, column, descending});
}

void RecordTable::deleteIndex(const QString &name)
{
    for (int i = 0; i < m_indexes.size(); ++i) {
        if (m_indexes[i].name == name) {
            m_indexes.removeAt(i);
            if (m_activeIndex == name)
                setIndexName(QString());
            return;
        }
    }
}

void RecordTable::setIndexName(const QString &name)
{
    if (!name.isEmpty() && std::none_of(m_indexes.begin(), m_indexes.end(),
                                        [&](const IndexDef &i) { return i.name == name; }))
        throw QuorvaneError(QStringLiteral("Index '%1' not found").arg(name));
    postIfEditing();
    const int keep = m_view.empty() ? -1 : m_view[size_t(m_current)];
    Q_EMIT aboutToReset();
    m_activeIndex = name;
    rebuildView(keep);
    Q_EMIT reset();
    Q_EMIT currentRowChanged(m_current);
}

// ---------------------------------------------------------------- change log

void RecordTable::setLogChanges(bool on)
{
    if (!on)
        mergeChangeLog();
    m_logChanges = on;
}

void RecordTable::mergeLog()
{
    std::vector<Chain> merged;
    merged.reserve(m_chains.size());
    for (Chain &chain : m_chains) {
        if (chain.hidden())
            continue; // deleted, or an orphaned old version
        Chain single;
        single.latest = Version{std::move(chain.latest.row), RowState()};
        merged.push_back(std::move(single));
    }
    m_chains = std::move(merged);
    m_log.clear();
}

void RecordTable::mergeChangeLog()
{
    postIfEditing();
    // Visible rows and their order do not change; only chain numbers do.
    const int pos = m_current;
    mergeLog();
    rebuildView(-1);
    m_current = m_view.empty() ? -1 : std::clamp(pos, 0, int(m_view.size()) - 1);
}

// ---------------------------------------------------------------- access by position

bool RecordTable::isNullAt(int row, int column) const
{
    checkColumn(column);
    return m_chains[size_t(m_view.at(size_t(row)))].latest.row.isNull(column);
}

QString RecordTable::rawTextAt(int row, int column) const
{
    checkColumn(column);
    return storedCell(m_view.at(size_t(row)), column).text;
}

QVariant RecordTable::valueAt(int row, int column) const
{
    checkColumn(column);
    const Cell cell = storedCell(m_view.at(size_t(row)), column);
    if (cell.null)
        return QVariant();
    switch (m_columns[column].type) {
    case FieldType::Integer:
        return cell.text.trimmed().toInt();
    case FieldType::Date:
        return dateFromText(cell.text);
    case FieldType::Boolean:
        return cell.text.compare(trueText(), Qt::CaseInsensitive) == 0;
    default:
        return cell.text;
    }
}
