#pragma once
// The field roles: the kinds of project value a directory's submission form takes. This one
// table holds what the program needs of each role: the directory column that names the form's
// input for it, its candidate list, its Site Info label and value, and where it comes when the
// lists are rebuilt and the page is filled.
#include "ProjectValues.h"

#include <QList>
#include <QString>
#include <QStringList>

struct FieldRole
{
    QString name;     // "_Title": also the directory column holding the form input's name
    QString listName; // its candidate list, "eTitle"
    QString label;    // its Site Info field's label; empty for the search input
    QString SiteInfoValues::*value; // the Site Info value filled for it; none for the search
    int fillPosition;               // its place in the rebuild and fill order
};

namespace FieldRoles {

inline const QString search = QStringLiteral("_SearchPostField");

// Every role in the order of the setup-mode role menu (the search input first, then the Site
// Info panel's order).
const QList<FieldRole> &all();
// The role of that name, or none.
const FieldRole *find(const QString &name);

QStringList namesInMenuOrder();
// The order in which the candidate lists are rebuilt and Auto Fill fills (search first).
QStringList namesInFillOrder();

} // namespace FieldRoles
