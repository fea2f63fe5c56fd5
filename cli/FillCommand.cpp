// "fill": runs the Auto Fill of the main window on a page loaded headless, for one directory of a
// database and the values of one project, and prints every form element after the fill. A user
// checks a directory's mapping against its live page with it.
#include "CliCommand.h"
#include "HeadlessPage.h"

#ifdef QUORVANE_CLI_WITH_BROWSER
#include "CandidateLists.h"
#include "DirectoryDatabase.h"
#include "FillReport.h"
#include "FormFilling.h"
#include "ProjectStore.h"
#include "ProjectValues.h"
#include "QuorvaneError.h"
#include "TWebbrowser.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <cstring>
#endif

#ifdef QUORVANE_CLI_WITH_BROWSER
namespace {

// Adds to each element the role that filled it, its source and the confidence.
void addFillSources(QJsonArray &elements, const QList<FilledRole> &report)
{
    // The elements are listed form by form in document order, as the report places them.
    QHash<QPair<int, int>, qsizetype> position;
    // Counts the elements met so far per form, starting from 0. Elements of the forms 0, 0, 1, 0
    // get the keys (0,0), (0,1), (1,0), (0,2) for the array positions 0 to 3.
    QHash<int, int> seenInForm;
    for (qsizetype i = 0; i < elements.size(); ++i) {
        const int form = elements[i].toObject().value(QLatin1String("form")).toInt();
        position.insert({form, seenInForm[form]++}, i);
    }
    for (const FilledRole &role : report) {
        const QString source = FillReport::sourceOf(role);
        if (source.isEmpty())
            continue;
        for (const FilledElement &element : role.elements) {
            // An element of the report that is not in the list has no position and is passed over.
            const qsizetype at = position.value({element.form, element.index}, -1);
            if (at < 0)
                continue;
            // toObject() returns a copy, so the changed object has to be written back to the
            // array. If two roles name the same element, the later one in the report overwrites
            // the three entries.
            QJsonObject object = elements[at].toObject();
            object.insert(QStringLiteral("role"), role.role);
            object.insert(QStringLiteral("source"), source);
            object.insert(QStringLiteral("confidence"), role.confidence);
            elements[at] = object;
        }
    }
}

// Options may stand anywhere among the arguments: they are taken out of a copy of the list first,
// and what remains must be exactly the four plain arguments. The fill then runs in a fixed order:
// load the data, load the page, plan the steps, run them and read the form back.
int fill(const QStringList &args, QTextStream &out, QTextStream &err)
{
    QStringList positional = args;
    std::optional<quint32> seed;
    const qsizetype seedAt = positional.indexOf(QStringLiteral("--seed"));
    if (seedAt >= 0) {
        bool ok = false;
        // value() gives an empty string past the end of the list, so a trailing "--seed" fails
        // here like "-3" or a number above 4294967295.
        const quint32 value = positional.value(seedAt + 1).toUInt(&ok);
        if (!ok) {
            err << "quorvane-cli fill: --seed needs a non-negative number\n";
            return kCliUsageError;
        }
        seed = value;
        // Removes the option together with its number. A second "--seed" stays in the list and
        // makes the count below wrong, as an unknown option does, so both end in the usage text.
        positional.remove(seedAt, 2);
    }
    const bool withReport = positional.removeAll(QStringLiteral("--report")) > 0;
    const bool guessOnly = positional.removeAll(QStringLiteral("--guess-only")) > 0;
    if (positional.size() != 4) {
        err << "usage: quorvane-cli fill DBASE PROJECT-FOLDER DIRECTORY-URL PAGE-URL "
               "[--seed N] [--report] [--guess-only]\n";
        return kCliUsageError;
    }
    const QString &directoryUrl = positional[2];
    try {
        RecordTable directories;
        DirectoryDatabase::loadForMainWindow(directories, positional[0]);
        ProjectData project;
        ProjectStore::loadProject(positional[1], project);
        CandidateLists lists;
        lists.Refresh_Input_Names(directories);
        // Checked before the browser is created, so a mistyped address is refused without waiting
        // for a page to load.
        if (!DirectoryDatabase::findByAddress(directories, directoryUrl)) {
            err << "No directory has the address \"" << directoryUrl << "\".\n";
            return 1;
        }
        const SiteInfoValues values = Refresh_Values(project, seed);

        const QUrl page =
            QUrl::fromUserInput(positional[3], QDir::currentPath(), QUrl::AssumeLocalFile);
        TWebbrowser browser;
        browser.resize(1024, 768);
        if (!loadPageHeadless(browser, page)) {
            err << "The page \"" << positional[3] << "\" could not be loaded.\n";
            return 1;
        }
        // The plan is made from the database, the values and the candidate names. With
        // --guess-only it is narrowed to the guessing steps, and the run below gets no candidate
        // lists either, so neither source can take part.
        QList<FillStep> steps = FormFilling::autoFillPlan(directories, values, lists, true);
        if (guessOnly)
            steps = FormFilling::guessOnly(steps);
        const QList<FilledRole> report = FormFilling::runFillPlan(
            &browser, steps, guessOnly ? nullptr : &lists, PlanOptions{true, false});
        // Read after the plan has run, so the JSON shows the elements as the fill left them.
        QJsonArray elements = FormFilling::formElements(&browser);
        if (withReport)
            addFillSources(elements, report);
        QJsonObject result{{QStringLiteral("directory"), directoryUrl},
                           {QStringLiteral("page"), page.toString()},
                           {QStringLiteral("elements"), elements}};
        // The extra entry appears only when the report yields a script; otherwise the key is
        // absent, not empty.
        if (withReport && !FillReport::recognisedScript(report).isEmpty())
            result.insert(QStringLiteral("recognised"), FillReport::recognisedScript(report));
        out << QJsonDocument(result).toJson(QJsonDocument::Indented);
        return 0;
    } catch (const QuorvaneError &error) {
        err << error.message() << '\n';
        return 1;
    }
}

const CliRegistrar fillRegistrar(
    {QStringLiteral("fill"),
     QStringLiteral("DBASE PROJECT-FOLDER DIRECTORY-URL PAGE-URL [--seed N] [--report] "
                    "[--guess-only]"),
     QStringLiteral("Auto Fill a page headless and print its form elements as JSON; --report adds "
                    "each filled element's role, source and confidence, --guess-only ignores the "
                    "database's mappings and candidate names"),
     &fill});

} // namespace
#endif
