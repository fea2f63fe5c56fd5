// "db info": what a directory database holds, at a glance.
#include "CliCommand.h"
#include "DirectoryDatabase.h"
#include "QuorvaneError.h"

namespace {

// "rows: n", then "flag <column>: n" per boolean column and "mapped <role>: n" per role column.
int dbInfo(const QStringList &args, QTextStream &out, QTextStream &err)
{
    if (args.size() != 1) {
        err << "usage: quorvane-cli db info FILE\n";
        return kCliUsageError;
    }
    try {
        RecordTable table;
        DirectoryDatabase::loadForManager(table, args[0]);
        const DirectoryDatabase::Counts counts = DirectoryDatabase::count(table);
        out << "rows: " << counts.rows << '\n';
        for (const auto &[column, n] : counts.flags)
            out << "flag " << column << ": " << n << '\n';
        for (const auto &[role, n] : counts.mappedRoles)
            out << "mapped " << role << ": " << n << '\n';
        return 0;
    } catch (const QuorvaneError &error) {
        err << error.message() << '\n';
        return 1;
    }
}

const CliRegistrar infoRegistrar({QStringLiteral("db info"), QStringLiteral("FILE"),
                                  QStringLiteral("rows, rows per flag and rows per mapped role "
                                                 "of a directory database"),
                                  &dbInfo});

} // namespace
