// Data-packet throughput on a table shaped like the directory database (25 columns,
// 100,000 rows): save and load in MB/s, and our load time against a bare pugixml parse of the
// same bytes measured in the same run. Goals: load at most 2x the bare parse; save faster
// than load.
#include "RecordTable.h"

#include <QCoreApplication>
#include <QDate>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <pugixml.hpp>

namespace {

constexpr int kRows = 100000;
constexpr int kRepeats = 5;

QList<FieldDef> directoryColumns()
{
    QList<FieldDef> columns = {
        {QStringLiteral("URL"), FieldType::String, 1024},
        {QStringLiteral("Title"), FieldType::String, 256},
        {QStringLiteral("PR"), FieldType::Integer},
        {QStringLiteral("SearchLink"), FieldType::String, 1024},
        {QStringLiteral("LoginRequired"), FieldType::Boolean},
        {QStringLiteral("ScriptMapped"), FieldType::Boolean},
        {QStringLiteral("ReciprocialRequired"), FieldType::Boolean},
        {QStringLiteral("SubmitOnHome"), FieldType::Boolean},
        {QStringLiteral("SubmitLink"), FieldType::String, 1024},
        {QStringLiteral("Category"), FieldType::String, 256},
        {QStringLiteral("Notes"), FieldType::String, 1024},
        {QStringLiteral("Language"), FieldType::String, 32},
        {QStringLiteral("AddedOn"), FieldType::Date},
        {QStringLiteral("Bad"), FieldType::Boolean},
    };
    for (const char *role :
         {"_URL", "_Title", "_Description", "_DescriptionLONG", "_Name", "_Email", "_Keywords",
          "_META_Keywords", "_META_Description", "_SearchPostField", "Family"})
        columns.append({QString::fromLatin1(role), FieldType::String, 128});
    return columns;
}

void fill(RecordTable &table)
{
    table.setColumns(directoryColumns());
    table.setLogChanges(false);
    for (int i = 0; i < kRows; ++i) {
        const QString site = QStringLiteral("http://www.directory-%1.com/").arg(i);
        table.appendRecord({site,
                            QStringLiteral("Directory %1 – Links & Café").arg(i),
                            i % 11,
                            site + QStringLiteral("search.php?q="),
                            i % 3 == 0,
                            i % 2 == 0,
                            false,
                            i % 5 == 0,
                            site + QStringLiteral("submit.php?c=1&amp;x=2"),
                            QStringLiteral("General"),
                            QStringLiteral("Notes line one\r\nline \"two\" for %1").arg(i),
                            QStringLiteral("en"),
                            QDate(2008, 1, 1).addDays(i % 3000),
                            false,
                            QStringLiteral("url"),
                            QStringLiteral("title"),
                            QStringLiteral("description"),
                            QStringLiteral("long_desc"),
                            QStringLiteral("name"),
                            QStringLiteral("email"),
                            QStringLiteral("keywords"),
                            QVariant(),
                            QVariant(),
                            QStringLiteral("q"),
                            QStringLiteral("phpLD")});
    }
}

template <typename F> double bestSeconds(int repeats, F &&action)
{
    double best = 1e9;
    for (int i = 0; i < repeats; ++i) {
        const auto start = std::chrono::steady_clock::now();
        action();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    RecordTable table;
    fill(table);

    QByteArray bytes;
    const double save = bestSeconds(kRepeats, [&] { bytes = table.saveToBytes(); });
    const double megabytes = double(bytes.size()) / (1024.0 * 1024.0);

    // Load and the bare parses take turns, so that a busy machine slows all of them alike.
    double load = 1e9, bareDefault = 1e9, bareMinimal = 1e9;
    for (int round = 0; round < kRepeats; ++round) {
        bareDefault = std::min(bareDefault, bestSeconds(1, [&] {
                                   pugi::xml_document doc;
                                   doc.load_buffer(bytes.constData(), size_t(bytes.size()));
                               }));
        load = std::min(load, bestSeconds(1, [&] {
                            RecordTable loaded;
                            loaded.loadFromBytes(bytes);
                            if (loaded.recordCount() != kRows)
                                std::fprintf(stderr, "wrong row count %d\n", loaded.recordCount());
                        }));
        bareMinimal = std::min(bareMinimal, bestSeconds(1, [&] {
                                   pugi::xml_document doc;
                                   doc.load_buffer(bytes.constData(), size_t(bytes.size()),
                                                   pugi::parse_minimal);
                               }));
    }

    std::printf("packet: %d rows x %d columns, %.1f MB (best of %d runs)\n", kRows,
                table.columnCount(), megabytes, kRepeats);
    std::printf("save:  %7.1f ms  %7.1f MB/s\n", save * 1e3, megabytes / save);
    std::printf("load:  %7.1f ms  %7.1f MB/s\n", load * 1e3, megabytes / load);
    std::printf("bare pugixml parse (default flags): %7.1f ms\n", bareDefault * 1e3);
    std::printf("bare pugixml parse (minimal flags): %7.1f ms\n", bareMinimal * 1e3);
    std::printf("ratio load / bare parse (default): %.2f  (goal <= 2.00)\n", load / bareDefault);
    std::printf("ratio load / bare parse (minimal): %.2f\n", load / bareMinimal);
    std::printf("save faster than load: %s (save/load %.2f)\n", save < load ? "yes" : "no",
                save / load);
    return 0;
}
