// The two ways of reading a data packet's rows given the same bytes: the fast row scanner (with
// the full parse behind it for what it does not take) and the full XML parse alone. They must
// agree: the same table, shown by equal saved bytes (columns, rows, values, row states and
// change log), or the same refusal with the same message.
#include "DataPacket.h"
#include "FuzzChecks.h"
#include "QuorvaneError.h"
#include "RecordTable.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace {} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const datapacket::ReadOutcome fast =
        datapacket::readOutcome(bytes, datapacket::ReadMode::ScanPlainRows);
    const datapacket::ReadOutcome full =
        datapacket::readOutcome(bytes, datapacket::ReadMode::FullXmlOnly);
    if (fast.saved.has_value() != full.saved.has_value()) {
        fuzzchecks::fail(fast.saved ? "only the full parse refuses the packet:"
                                    : "only the row scanner refuses the packet:",
                         fast.refusal + full.refusal);
    }
    if (fast.saved) {
        fuzzchecks::require(*fast.saved == *full.saved, "the two readers give other tables",
                            QString::fromLatin1(*fast.saved) + QStringLiteral("\n----\n") +
                                QString::fromLatin1(*full.saved));
    } else {
        fuzzchecks::require(fast.refusal == full.refusal, "the two readers refuse differently:",
                            fast.refusal + QStringLiteral(" | ") + full.refusal);
    }
    return 0;
}
