// "packet info" and "packet copy": look into and rewrite data-packet files.
#include "CliCommand.h"
#include "QuorvaneError.h"
#include "RecordTable.h"

namespace {

int wrongArguments(const QString &command, const QString &arguments, QTextStream &err)
{
    err << "usage: quorvane-cli " << command << ' ' << arguments << '\n';
    return kCliUsageError;
}

// One line per column: name, packet type and width (0 when the type has none), tab-separated;
// then the number of visible rows.
int packetInfo(const QStringList &args, QTextStream &out, QTextStream &err)
{
    if (args.size() != 1)
        return wrongArguments(QStringLiteral("packet info"), QStringLiteral("FILE"), err);
    try {
        RecordTable table;
        table.loadFromFile(args[0]);
        for (const FieldDef &column : table.columns())
            out << column.name << '\t' << column.packetTypeName() << '\t' << column.width << '\n';
        out << "rows: " << table.recordCount() << '\n';
        return 0;
    } catch (const QuorvaneError &error) {
        err << error.message() << '\n';
        return 1;
    }
}

int packetCopy(const QStringList &args, QTextStream &, QTextStream &err)
{
    if (args.size() != 2)
        return wrongArguments(QStringLiteral("packet copy"), QStringLiteral("IN OUT"), err);
    try {
        RecordTable table;
        table.loadFromFile(args[0]);
        table.saveToFile(args[1]);
        return 0;
    } catch (const QuorvaneError &error) {
        err << error.message() << '\n';
        return 1;
    }
}

const CliRegistrar infoRegistrar({QStringLiteral("packet info"), QStringLiteral("FILE"),
                                  QStringLiteral("columns (name, type, width) and visible rows"),
                                  &packetInfo});
const CliRegistrar copyRegistrar({QStringLiteral("packet copy"), QStringLiteral("IN OUT"),
                                  QStringLiteral("load a data packet and save it in XML form"),
                                  &packetCopy});

} // namespace
