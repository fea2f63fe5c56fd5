#pragma once
// The script that writes values into a page's forms. It runs in the isolated world and takes
// one JSON argument; see FormFilling.h for what each operation does.
#include <QString>

namespace FormFillingScript {

// A function expression taking {op: "plan" | "byName" | "byCandidates" | "elements", ...}.
const QString &source();

// The function can live in a page's isolated world under this global name, so that calls name
// it instead of sending it: residentFunctionSource() is the script that puts it there (run when
// a document is created), installingSource() a function expression that puts it there and runs
// it on its argument (for a page created before that script was installed).
const QString &residentName();
QString residentFunctionSource();
QString installingSource();

// A script that leaves the candidate lists (their JSON bundle) where plans find them.
QString residentListsSource(const QString &bundleJson);

} // namespace FormFillingScript
