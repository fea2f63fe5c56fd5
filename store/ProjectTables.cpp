#include "ProjectTables.h"

namespace ProjectTables {

namespace {

QList<FieldDef> oneText(const char *column, int width)
{
    return {FieldDef(QString::fromLatin1(column), FieldType::String, width)};
}

// submitted.xml and listed.xml differ only in the prefix of three columns.
QList<FieldDef> outcome(const QString &prefix)
{
    return {
        FieldDef(QStringLiteral("directory_url"), FieldType::String, 1024),
        FieldDef(QStringLiteral("directory_PR"), FieldType::Integer),
        FieldDef(QStringLiteral("directory_title"), FieldType::String, 1024),
        FieldDef(prefix + QStringLiteral("_title"), FieldType::String, 1024),
        FieldDef(prefix + QStringLiteral("_description"), FieldType::String, 2048),
        FieldDef(prefix + QStringLiteral("_on_url"), FieldType::String, 1024),
        FieldDef(QStringLiteral("date"), FieldType::Date),
    };
}

} // namespace

QList<FieldDef> url()
{
    return oneText("URL", 512);
}
QList<FieldDef> title()
{
    return oneText("title", 512);
}
QList<FieldDef> email()
{
    return oneText("email", 128);
}
QList<FieldDef> name()
{
    return oneText("name", 128);
}
QList<FieldDef> description()
{
    return oneText("description", 1024);
}
QList<FieldDef> keywords()
{
    return oneText("keywords", 1024);
}
QList<FieldDef> longDescription()
{
    return oneText("longdesc", 2048);
}
QList<FieldDef> submitted()
{
    return outcome(QStringLiteral("submitted"));
}
QList<FieldDef> listed()
{
    return outcome(QStringLiteral("listed"));
}

QList<FieldDef> errors()
{
    return {
        FieldDef(QStringLiteral("wrong_url"), FieldType::String, 1024),
        FieldDef(QStringLiteral("date"), FieldType::Date),
        FieldDef(QStringLiteral("error_comments"), FieldType::String, 1024),
    };
}

} // namespace ProjectTables
