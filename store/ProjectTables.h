#pragma once
// Column declarations of the project tables. The new project wizard and the project settings
// window both build their tables from these, so a file written by one loads into the other.
#include "RecordTable.h"

#include <QList>

namespace ProjectTables {

QList<FieldDef> url();             // cdsURL: URL text 512
QList<FieldDef> title();           // cdsTitle: title text 512
QList<FieldDef> email();           // cdsEmail: email text 128
QList<FieldDef> name();            // cdsName: name text 128
QList<FieldDef> description();     // cdsDescription: description text 1024
QList<FieldDef> keywords();        // cdsKW: keywords text 1024
QList<FieldDef> longDescription(); // cdsLONGDESC: longdesc text 2048
QList<FieldDef> submitted();       // cdsSubmittted: one row per directory submitted to
QList<FieldDef> listed();          // cdsListed: one row per directory listing the site
QList<FieldDef> errors();          // cdsErrors: one row per bad directory

} // namespace ProjectTables
