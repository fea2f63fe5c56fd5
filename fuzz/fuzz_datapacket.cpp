// The data-packet loader given any bytes: it either loads a table or throws QuorvaneError with
// a message, and never crashes, hangs or grows without bound. A packet that loads must also
// survive what the program does next with it: reading every value, saving it (the saved bytes
// must load again and save to the same bytes), editing a row and merging the change log.
#include "FuzzChecks.h"
#include "QuorvaneError.h"
#include "RecordTable.h"

#include <cstddef>
#include <cstdint>

namespace {

void readEveryValue(RecordTable &table)
{
    for (table.first(); !table.eof(); table.next()) {
        for (int c = 0; c < table.columnCount(); ++c) {
            Field field = table.field(c);
            (void)field.asString();
            (void)field.value();
            (void)field.asInteger();
        }
    }
}

QByteArray savedAndReloaded(const RecordTable &table)
{
    const QByteArray saved = table.saveToBytes();
    RecordTable again;
    try {
        again.loadFromBytes(saved, QStringLiteral("saved.xml"));
    } catch (const QuorvaneError &error) {
        fuzzchecks::fail("a saved packet does not load:", error.message());
    }
    fuzzchecks::require(again.recordCount() == table.recordCount(), "row count changed");
    fuzzchecks::require(again.saveToBytes() == saved, "saving twice gives other bytes");
    return saved;
}

// Writes each value of the first row back as read; the typed reads must give values the
// column takes again.
void rewriteFirstRow(RecordTable &table)
{
    if (table.isEmpty())
        return;
    table.first();
    table.edit();
    for (int c = 0; c < table.columnCount(); ++c) {
        Field field = table.field(c);
        try {
            field.setValue(field.value());
        } catch (const QuorvaneError &error) {
            fuzzchecks::fail("a value read from the table is refused by it:", error.message());
        }
    }
    table.post();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    RecordTable table;
    try {
        table.loadFromBytes(bytes, QStringLiteral("input.xml"));
    } catch (const QuorvaneError &error) {
        fuzzchecks::require(!error.message().isEmpty(), "a failure without a message");
        return 0;
    }
    readEveryValue(table);
    savedAndReloaded(table);
    rewriteFirstRow(table);
    savedAndReloaded(table);
    table.setLogChanges(false);
    readEveryValue(table);
    savedAndReloaded(table);
    return 0;
}
