#pragma once
// Writing the project's values into the submission form of a page, following the current
// directory record's field mapping. Each operation is one script call on the page (values
// travel as JSON data) and keeps the outcome of filling element by element:
//
// - SetInputByName: every element of every form of the top document whose name equals the name
//   (exact, case-sensitive) gets the value; no FORM element -> nothing, false; an element that
//   cannot be set ends that scan.
// - SetInputByCandidates: the names in order until one sets something.
// - Auto Fill: the search input first, then each role; a role whose column holds no value
//   falls back to its candidate list, an empty text is a mapping to the empty name, "*" fills
//   nothing. No browser or no document: nothing is written and nothing is reported.
#include "CandidateLists.h"
#include "FillStep.h"
#include "ProjectValues.h"
#include "RecordTable.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QWebEngineProfile;
class TWebbrowser;

// One element a fill set: its place (form and element index in document order) and what names it.
struct FilledElement
{
    int form = -1;
    int index = -1;
    QString name;
    QString id;
    QString tag;
    QString type;
};

// What a fill did for one role: "name" (the mapped name was used), "candidates", "script" (the
// mapping of a recognised directory script), "guess" (smart filling's classifier) or "none";
// the name that set something and how many elements it set.
struct FilledRole
{
    QString role;
    QString via;
    QString name;
    int count = 0;
    QString value;         // what the step wrote
    double confidence = 0; // of a guess: its score, 0 to 1
    QString script;        // the directory script whose mapping filled the role
    QString recognised;    // the directory script the page was recognised as, if any
    QList<FilledElement> elements;
};

namespace FormFilling {

// The role column of the directory table's current record as text; none when the record's
// value is null, the table is empty or it has no such column.
std::optional<QString> mappedInputName(RecordTable &directories, const QString &role);

// The steps of Auto Fill: the search input (URL or title value, by the Fill Search choice),
// then the roles from _Title to _Email with the panel's values.
QList<FillStep> autoFillPlan(RecordTable &directories, const SiteInfoValues &values,
                             const CandidateLists &lists, bool searchByUrl);
// The steps of Test Fill: each mapped role gets its own role name; no candidates.
QList<FillStep> testFillPlan(RecordTable &directories);

// The steps without mapped names and candidate names, each falling back: smart filling alone
// decides (quorvane-cli fill --guess-only).
QList<FillStep> guessOnly(QList<FillStep> steps);

// Runs the steps in one round trip. Without a browser or a document nothing is written and the
// result is empty; a failing page call throws QuorvaneError.
// With `lists`, steps whose candidates are that role's list name it instead of carrying it:
// the page already holds the lists when they were published before it loaded (or sent to it
// by an earlier fill). A page that holds other lists writes nothing and answers so; the plan
// then goes again with the lists in it, so the outcome is always that of the whole plan.
QList<FilledRole> runFillPlan(TWebbrowser *browser, const QList<FillStep> &steps,
                              const CandidateLists *lists = nullptr,
                              const PlanOptions &options = {});

// Makes every page of the profile loaded from now on hold the lists (in the isolated world),
// so that fills there need not carry them. Call it whenever the lists were rebuilt.
void publishCandidateLists(QWebEngineProfile *profile, const CandidateLists &lists);

// Every element of every form of the top document, in order: {form, name, type, value}.
QJsonArray formElements(TWebbrowser *browser);

} // namespace FormFilling

// Throws QuorvaneError without a browser or a document.
bool SetInputByName(TWebbrowser *browser, const QString &name, const QString &value);
// True when a name set something or the list is empty; false when a name failed (as every
// name does without a browser or document) and none set anything.
bool SetInputByCandidates(TWebbrowser *browser, const QStringList &names, const QString &value);

namespace FormFilling {

// Fill Search with the URL field or with the Title field.
void fillSearchWithUrl(TWebbrowser *browser, RecordTable &directories, const SiteInfoValues &shown,
                       const CandidateLists &lists);
void fillSearchWithTitle(TWebbrowser *browser, RecordTable &directories,
                         const SiteInfoValues &shown, const CandidateLists &lists);

// Auto Fill: fills the page from the shown values, then picks new values from the project
// (Refresh_Values, seeded when `seed` is given) and returns them for the panel. Swallows page
// failures: filling never stops the user.
// With `report`, it receives what the fill did for each role; smart filling covers the roles
// neither the mapping nor the candidates filled, and the page outlines what was set.
SiteInfoValues autoFill(TWebbrowser *browser, RecordTable &directories, ProjectData &project,
                        const SiteInfoValues &shown, const CandidateLists &lists, bool searchByUrl,
                        std::optional<quint32> seed = std::nullopt,
                        QList<FilledRole> *report = nullptr);

// Test Fill: every mapped input receives its role's name ("_Title" ...). Never throws.
void testFill(TWebbrowser *browser, RecordTable &directories);

} // namespace FormFilling
