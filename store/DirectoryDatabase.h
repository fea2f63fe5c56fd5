#pragma once
// The directory database dBase.xml: one row per web directory with its address, rank, flags and
// field mapping. Most columns are reached by name; the ones below are also reached by position,
// so the shipped file keeps them there.
#include "RecordTable.h"

#include <QString>
#include <QStringList>

namespace DirectoryDatabase {

inline const QString fileName = QStringLiteral("dBase.xml");

// 0-based column positions fixed in the shipped file.
enum Position : int {
    posURL = 0,
    posTitle = 1,
    posPR = 2,
    posScriptMapped = 5,
    posSearchPostField = 7,
    posSubmitOnHome = 8,
    posSubmitLink = 9,
    posURLField = 12, // _URL
    posTitleField = 13,
    posDescriptionField = 14,
    posDescriptionLongField = 15,
    posNameField = 16,
    posFamily = 17,
    posKeywordsField = 18,
    posEmailField = 21,
    posScriptHome = 24,
};

// The boolean flags a directory row carries.
inline const QString loginRequired = QStringLiteral("LoginRequired");
inline const QString badSite = QStringLiteral("ReciprocialRequired"); // the "BAD" mark

// The role columns, in the order the setup-mode role menu lists them.
QStringList roleColumns();

// dBase.xml in the program folder (which ends in a separator).
QString filePath(const QString &programFolder);

// The main window's load: the file's columns and rows replace the table's, change logging goes
// off, and ranks are normalised. Throws the record table's message when the file cannot be read.
void loadForMainWindow(RecordTable &table, const QString &path);

// The database manager's load: the file as it is, change logging kept, nothing normalised.
void loadForManager(RecordTable &table, const QString &path);

// Sets every null or negative PR to 0, in memory only (the next save writes it).
void normaliseRanks(RecordTable &table);

// Writes the whole table to the file, replacing it.
void save(const RecordTable &table, const QString &path);

// Makes the row whose URL equals `url` (exact, case-sensitive) current; false when none does.
bool findByAddress(RecordTable &table, const QString &url);

// The address a tab opens for the current row: its SubmitLink unless that is blank (codes 0 to
// 32 only), else its URL.
QString addressToOpen(RecordTable &table);

// Sets a flag column of the current row to true and posts it.
void setFlag(RecordTable &table, const QString &flagColumn);

// How many rows a table has, how many have each boolean column set, and how many have each
// role column mapped to an input name, in column order and role-menu order.
struct Counts
{
    int rows = 0;
    QList<QPair<QString, int>> flags;
    QList<QPair<QString, int>> mappedRoles; // only the roles the table has a column for
};
Counts count(const RecordTable &table);

} // namespace DirectoryDatabase
