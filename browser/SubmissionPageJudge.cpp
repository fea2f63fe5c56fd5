#include "SubmissionPageJudge.h"

#include "FieldRoles.h"
#include "FillStep.h"
#include "FormFilling.h"
#include "QuorvaneError.h"
#include "SafeScript.h"
#include "TWebbrowser.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTimer>
#include <QWebEnginePage>
#include <algorithm>

namespace {

const QString urlRole = QStringLiteral("_URL");

bool confident(const FilledRole &role)
{
    if (role.count <= 0 || role.elements.isEmpty())
        return false;
    return role.via == QLatin1String("script") ||
           (role.via == QLatin1String("guess") &&
            role.confidence >= SubmissionPageJudge::highConfidence);
}

// The roles that make a form one a site is submitted with, beside the address.
bool describesSite(const QString &role)
{
    return role == QLatin1String("_Title") || role == QLatin1String("_Description") ||
           role == QLatin1String("_DescriptionLONG");
}

} // namespace

SubmissionPageJudge::SubmissionPageJudge(int browsers, int loadTimeoutMs, QObject *parent)
    : QObject(parent), m_loadTimeoutMs(loadTimeoutMs), m_slots(size_t(std::max(1, browsers))),
      m_jobs(size_t(std::max(1, browsers)))
{
    for (size_t i = 0; i < m_slots.size(); ++i) {
        QTimer *timer = new QTimer(this);
        timer->setSingleShot(true);
        const int slot = int(i);
        connect(timer, &QTimer::timeout, this, [this, slot] { timedOut(slot, m_slots[slot].job); });
        m_slots[i].timer = timer;
    }
}

SubmissionPageJudge::~SubmissionPageJudge()
{
    for (Slot &slot : m_slots)
        retire(slot);
    // Those not deleted yet go with the judge: no page of the profile outlives the run.
    for (const QPointer<TWebbrowser> &browser : std::as_const(m_retired))
        delete browser.data();
}

void SubmissionPageJudge::retire(Slot &slot)
{
    if (!slot.browser)
        return;
    slot.browser->deleteLater();
    m_retired.erase(std::remove_if(m_retired.begin(), m_retired.end(),
                                   [](const QPointer<TWebbrowser> &gone) { return !gone; }),
                    m_retired.end());
    m_retired.push_back(slot.browser);
    slot.browser = nullptr;
}

void SubmissionPageJudge::judge(const QUrl &page, Done done)
{
    Job job;
    job.id = m_nextId++;
    job.page = page;
    job.done = std::move(done);
    m_waiting.push_back(std::move(job));
    startWaiting();
}

TWebbrowser *SubmissionPageJudge::browserOf(int slot)
{
    Slot &s = m_slots[size_t(slot)];
    if (!s.browser) {
        // Parentless and never shown: a hidden browser of the program's profile.
        auto *browser = new TWebbrowser();
        browser->setSilent(true); // a page's alert() must not wait for a user
        browser->resize(1024, 768);
        // Shown, though never on screen: the engine does not reliably run scripts in a page
        // whose view was never shown.
        browser->setAttribute(Qt::WA_DontShowOnScreen);
        browser->setAttribute(Qt::WA_QuitOnClose, false); // never the program's last window
        browser->show();
        // DocumentComplete is the end of the load asked for (a load the browser stopped to
        // start ours ends without it); the engine's own signal, which comes right after it,
        // says whether it succeeded.
        // Only the slot's current browser speaks for its job: one replaced may still report.
        const auto current = [this, slot, browser] {
            return m_slots[size_t(slot)].browser == browser;
        };
        connect(browser->page(), &QWebEnginePage::loadFinished, this,
                [this, slot, current](bool ok) {
                    if (current())
                        m_slots[size_t(slot)].lastLoadOk = ok;
                });
        connect(browser, &TWebbrowser::DocumentComplete, this, [this, slot, current] {
            if (!current())
                return;
            const quint64 job = m_slots[size_t(slot)].job;
            QTimer::singleShot(0, this, [this, slot, job] {
                loaded(slot, job, m_slots[size_t(slot)].lastLoadOk);
            });
        });
        s.browser = browser;
    }
    return s.browser;
}

void SubmissionPageJudge::startWaiting()
{
    for (size_t i = 0; i < m_slots.size() && !m_waiting.empty(); ++i) {
        Slot &slot = m_slots[i];
        if (slot.job != 0)
            continue;
        Job job = std::move(m_waiting.front());
        m_waiting.pop_front();
        job.clock.start();
        slot.job = job.id;
        slot.loaded = false;
        slot.lastLoadOk = false;
        const QString address = job.page.toString();
        m_jobs[i] = std::move(job);
        slot.timer->start(m_loadTimeoutMs);
        browserOf(int(i))->Navigate(address);
    }
}

void SubmissionPageJudge::loaded(int slot, quint64 job, bool ok)
{
    Slot &s = m_slots[size_t(slot)];
    if (job == 0 || s.job != job || s.loaded)
        return;
    s.loaded = true;
    s.timer->stop();
    if (!ok) {
        PageVerdict verdict;
        verdict.reason = QStringLiteral("the page could not be loaded");
        finish(slot, verdict);
        return;
    }
    m_ready.push_back(slot);
    readReady();
}

void SubmissionPageJudge::timedOut(int slot, quint64 job)
{
    Slot &s = m_slots[size_t(slot)];
    if (job == 0 || s.job != job || s.loaded)
        return;
    // A page still loading may finish later: its browser goes, so that nothing it reports is
    // taken for the next page's.
    retire(s);
    PageVerdict verdict;
    verdict.reason =
        QStringLiteral("the page did not load within %1 s").arg(m_loadTimeoutMs / 1000.0);
    finish(slot, verdict);
}

void SubmissionPageJudge::readReady()
{
    if (m_reading)
        return; // the read under way takes this page next
    m_reading = true;
    QPointer<SubmissionPageJudge> self(this);
    while (!m_ready.empty()) {
        const int slot = m_ready.front();
        m_ready.pop_front();
        const quint64 job = m_slots[size_t(slot)].job;
        if (job == 0)
            continue;
        PageVerdict verdict;
        try {
            verdict = read(m_slots[size_t(slot)].browser);
        } catch (const QuorvaneError &error) {
            verdict = PageVerdict();
            verdict.reason = error.message();
        }
        if (!self)
            return;
        if (m_slots[size_t(slot)].job != job)
            continue; // cancelled while it was read
        finish(slot, verdict);
    }
    m_reading = false;
}

void SubmissionPageJudge::finish(int slot, const PageVerdict &verdict)
{
    Slot &s = m_slots[size_t(slot)];
    Job job = std::move(m_jobs[size_t(slot)]);
    m_jobs[size_t(slot)] = Job();
    s.job = 0;
    s.loaded = false;
    s.timer->stop();
    // Each page gets a browser of its own: nothing of one site's page (a late load, a script
    // still running) can pass for the next one's.
    retire(s);
    ++m_judged;
    m_judgingMs += job.clock.elapsed();
    PageVerdict result = verdict;
    if (!result.page.isValid())
        result.page = job.page;
    startWaiting();
    if (job.done)
        job.done(result);
}

void SubmissionPageJudge::cancel()
{
    m_waiting.clear();
    m_ready.clear();
    for (Slot &slot : m_slots) {
        if (slot.job == 0)
            continue;
        slot.job = 0;
        slot.loaded = false;
        slot.timer->stop();
        retire(slot);
    }
    for (Job &job : m_jobs)
        job = Job();
}

PageVerdict SubmissionPageJudge::read(TWebbrowser *browser)
{
    if (!browser)
        throw QuorvaneError(QStringLiteral("The page's browser is gone"));
    PageVerdict verdict;
    verdict.page = QUrl(browser->LocationURL());
    // Every role, no mapped name, no candidate names: smart filling alone answers.
    QList<FillStep> steps;
    for (const QString &role : FieldRoles::namesInFillOrder()) {
        FillStep step;
        step.role = role;
        step.value = role;
        steps.append(step);
    }
    const QList<FilledRole> filled =
        FormFilling::runFillPlan(browser, steps, nullptr, PlanOptions{true, false});
    int submissionForm = -1;
    for (const FilledRole &role : filled) {
        if (role.role == urlRole && confident(role))
            submissionForm = role.elements.first().form;
        if (!role.recognised.isEmpty())
            verdict.script = role.recognised;
    }
    bool describes = false;
    for (const FilledRole &role : filled) {
        if (submissionForm < 0 || !confident(role) || role.role == FieldRoles::search ||
            role.elements.first().form != submissionForm)
            continue;
        verdict.mapping.insert(role.role, role.name);
        describes = describes || describesSite(role.role);
        if (role.via == QLatin1String("script"))
            verdict.scriptMapping = true;
    }
    const QJsonObject facts =
        SafeScript::callResident(browser, QStringLiteral("discovery.facts"),
                                 QJsonObject{{QStringLiteral("form"), submissionForm}})
            .toObject();
    const QJsonArray forms = facts.value(QLatin1String("forms")).toArray();
    verdict.language = facts.value(QLatin1String("language")).toString();
    verdict.title = facts.value(QLatin1String("title")).toString();
    if (const QString url = facts.value(QLatin1String("url")).toString(); !url.isEmpty())
        verdict.page = QUrl(url);
    for (const FilledRole &role : filled) {
        // Smart filling looks for the search input only inside a search form: anything it
        // filled there is the search field.
        if (role.role != FieldRoles::search || role.count <= 0 || role.elements.isEmpty())
            continue;
        const QJsonObject form = forms.at(role.elements.first().form).toObject();
        // The search is asked with the address in the query, so only a GET form can be.
        if (form.value(QLatin1String("method")).toString() == QLatin1String("get")) {
            verdict.searchField = role.name;
            verdict.searchLink = QUrl(form.value(QLatin1String("action")).toString());
        }
    }
    if (submissionForm >= 0 && describes) {
        verdict.kind = PageVerdict::Kind::SubmissionForm;
        verdict.password =
            forms.at(submissionForm).toObject().value(QLatin1String("password")).toBool();
        verdict.reciprocal = facts.value(QLatin1String("reciprocal")).toBool();
        return verdict;
    }
    verdict.mapping.clear();
    verdict.scriptMapping = false;
    const bool loginForm = std::any_of(forms.begin(), forms.end(), [](const QJsonValue &form) {
        return form.toObject().value(QLatin1String("password")).toBool();
    });
    verdict.kind = loginForm ? PageVerdict::Kind::LoginPage : PageVerdict::Kind::NoForm;
    return verdict;
}
