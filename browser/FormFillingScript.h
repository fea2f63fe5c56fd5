#pragma once
// The script that writes values into a page's forms. It runs in the isolated world and takes
// one JSON argument; see FormFilling.h for what each operation does.
#include <QString>

namespace FormFillingScript {

// A function expression taking {op: "plan" | "byName" | "byCandidates" | "elements", ...}.
const QString &source();

// A script that leaves the candidate lists (their JSON bundle) where plans find them.
QString residentListsSource(const QString &bundleJson);

} // namespace FormFillingScript
