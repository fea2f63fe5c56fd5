// "db info": what a directory database holds, at a glance. "db add" and "db mark": changes of
// single directories, each made to the file as it is on disk at that moment under the file's
// lock, so that the program and other runs writing the same file at the same time lose nothing.
#include "CliCommand.h"
#include "DirectoryDatabase.h"
#include "DirectoryDatabaseUpdates.h"
#include "QuorvaneError.h"

#include <QHash>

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

// Adds each address the file does not hold yet as a directory with rank 0.
int dbAdd(const QStringList &args, QTextStream &out, QTextStream &err)
{
    if (args.size() < 2) {
        err << "usage: quorvane-cli db add FILE URL...\n";
        return kCliUsageError;
    }
    const QString path = args[0];
    try {
        RecordTable table;
        DirectoryDatabase::loadForMainWindow(table, path);
        int added = 0;
        for (const QString &url : args.mid(1)) {
            DirectoryDatabase::updateFile(path, table, [&](RecordTable &onDisk) {
                if (DirectoryDatabase::findByAddress(onDisk, url))
                    return;
                onDisk.append();
                onDisk.fieldByName(QStringLiteral("URL")).setValue(url);
                onDisk.field(DirectoryDatabase::posPR).setValue(0);
                onDisk.post();
                ++added;
            });
        }
        out << "added: " << added << '\n';
        return 0;
    } catch (const QuorvaneError &error) {
        err << error.message() << '\n';
        return 1;
    }
}

// Sets the "BAD" or "Login Required" flag of each directory named.
int dbMark(const QStringList &args, QTextStream &out, QTextStream &err)
{
    const QHash<QString, QString> flags = {
        {QStringLiteral("bad"), DirectoryDatabase::badSite},
        {QStringLiteral("login"), DirectoryDatabase::loginRequired}};
    if (args.size() < 3 || !flags.contains(args[1])) {
        err << "usage: quorvane-cli db mark FILE bad|login URL...\n";
        return kCliUsageError;
    }
    const QString path = args[0];
    try {
        RecordTable table;
        DirectoryDatabase::loadForMainWindow(table, path);
        for (const QString &url : args.mid(2))
            DirectoryDatabase::setFlagOf(path, table, url, flags.value(args[1]));
        out << "marked: " << args.size() - 2 << '\n';
        return 0;
    } catch (const QuorvaneError &error) {
        err << error.message() << '\n';
        return 1;
    }
}

const CliRegistrar addRegistrar({QStringLiteral("db add"), QStringLiteral("FILE URL..."),
                                 QStringLiteral("add directories (rank 0) that the database does "
                                                "not hold yet"),
                                 &dbAdd});

const CliRegistrar
    markRegistrar({QStringLiteral("db mark"), QStringLiteral("FILE bad|login URL..."),
                   QStringLiteral("mark directories BAD or as requiring a log-in"), &dbMark});

const CliRegistrar infoRegistrar({QStringLiteral("db info"), QStringLiteral("FILE"),
                                  QStringLiteral("rows, rows per flag and rows per mapped role "
                                                 "of a directory database"),
                                  &dbInfo});

} // namespace
