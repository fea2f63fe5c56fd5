#pragma once
// The Site Info values: one value per role, picked at random from the open project's tables.
// What the panel shows is exactly what filling writes into a page.
#include "ProjectStore.h"

#include <QString>
#include <QStringList>
#include <optional>

struct SiteInfoValues
{
    // The texts a panel shows before the first pick.
    static SiteInfoValues initial();

    QString url;
    QString title;
    QString description;
    QString longDescription;
    QString name;
    QString email;
    QString keywords;
    QString metaKeywords;
    QString metaDescription;

    // The value filled for a role ("_Title", "_URL" ...); empty for "_SearchPostField" and
    // unknown roles (the search input takes the URL or the title, as chosen).
    QString valueForRole(const QString &role) const;
};

// The roles Auto Fill fills, in its order (the search input comes first, separately).
const QStringList &autoFillRoles();

// Refresh_Values: for title, URL, description, long description, name and keywords, then the
// two meta texts, then e-mail: picks a record uniformly at random, makes it its table's current
// record and takes its first column (an empty table gives an empty value). The generator is
// re-seeded from the clock on every call, or from `seed` for repeatable runs.
SiteInfoValues Refresh_Values(ProjectData &project, std::optional<quint32> seed = std::nullopt);
