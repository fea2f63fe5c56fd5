#pragma once
// What an Auto Fill did, told to the user: the source of each filled role, the status bar's
// summary with the mapped names the page no longer has, and the roles a fill learned that the
// directory's mapping could keep.
#include "FormFilling.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace FillReport {

// "mapped", "candidate", "script", "guessed", or empty for a role nothing filled.
QString sourceOf(const FilledRole &role);

// "form changed: <role> <name> not found" for each mapped name that set nothing.
QStringList driftMessages(const QList<FilledRole> &report);

// "Auto Fill: 4 fields filled (2 mapped, 2 guessed)" or "Auto Fill: nothing matched", then the
// drift messages.
QString statusText(const QList<FilledRole> &report);

// The element a role went to, as a user reads it: its name, else "#id", else its tag.
QString elementText(const FilledRole &role);

// Role and input name of every role filled by a script's mapping or a guess whose element has
// a name (a mapping can only name an element by its name).
QList<QPair<QString, QString>> learnedMapping(const QList<FilledRole> &report);

// The directory script the page was recognised as; empty when none.
QString recognisedScript(const QList<FilledRole> &report);

} // namespace FillReport
