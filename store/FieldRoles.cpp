#include "FieldRoles.h"

#include <algorithm>

namespace FieldRoles {

const QList<FieldRole> &all()
{
    static const QList<FieldRole> roles = {
        {search, QStringLiteral("eSearch"), QString(), nullptr, 0},
        {QStringLiteral("_URL"), QStringLiteral("eURL"), QStringLiteral(" URL"),
         &SiteInfoValues::url, 2},
        {QStringLiteral("_Title"), QStringLiteral("eTitle"), QStringLiteral(" Title"),
         &SiteInfoValues::title, 1},
        {QStringLiteral("_Description"), QStringLiteral("eDescription"),
         QStringLiteral(" Description"), &SiteInfoValues::description, 3},
        {QStringLiteral("_DescriptionLONG"), QStringLiteral("eLongDescription"),
         QStringLiteral(" Long Desc"), &SiteInfoValues::longDescription, 4},
        {QStringLiteral("_Name"), QStringLiteral("eName"), QStringLiteral(" Name:"),
         &SiteInfoValues::name, 5},
        {QStringLiteral("_Email"), QStringLiteral("eEmail"), QStringLiteral(" E-mail:"),
         &SiteInfoValues::email, 9},
        {QStringLiteral("_Keywords"), QStringLiteral("eKeywords"), QStringLiteral(" Keywords"),
         &SiteInfoValues::keywords, 6},
        {QStringLiteral("_META_Keywords"), QStringLiteral("eMetaKeywords"),
         QStringLiteral(" meta keyw."), &SiteInfoValues::metaKeywords, 7},
        {QStringLiteral("_META_Description"), QStringLiteral("eMetaDescription"),
         QStringLiteral(" meta descr."), &SiteInfoValues::metaDescription, 8},
    };
    return roles;
}

const FieldRole *find(const QString &name)
{
    for (const FieldRole &role : all()) {
        if (role.name == name)
            return &role;
    }
    return nullptr;
}

QStringList namesInMenuOrder()
{
    QStringList names;
    for (const FieldRole &role : all())
        names.append(role.name);
    return names;
}

QStringList namesInFillOrder()
{
    QList<FieldRole> roles = all();
    std::sort(roles.begin(), roles.end(), [](const FieldRole &a, const FieldRole &b) {
        return a.fillPosition < b.fillPosition;
    });
    QStringList names;
    for (const FieldRole &role : roles)
        names.append(role.name);
    return names;
}

} // namespace FieldRoles
