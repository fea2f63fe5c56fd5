#pragma once
// Judging a candidate page in a hidden browser of the program's profile: does it hold a
// submission form (a site-address input plus a title or description input in the same form)?
// The page is read by Auto Fill's own means: a fill plan with no mapped names runs smart
// filling, which recognises a known directory script (its mapping) or classifies the fields;
// only the script's mapping and the classifier's confident answers count. Forms a script
// builds after load count as well, since the page is judged as the browser shows it.
//
// A few browsers load pages at once; the pages are read one after the other (a read waits for
// the page's script answers). Every load has a time-out; a page that does not load ends as
// Failed. The fill writes role names into the hidden page's fields; nothing is ever submitted.
#include <QElapsedTimer>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <deque>
#include <functional>
#include <vector>

class TWebbrowser;
class QTimer;

struct PageVerdict
{
    enum class Kind {
        SubmissionForm,
        LoginPage, // no submission form, and a form with a password input
        NoForm,
        Failed, // the page did not load or could not be read: `reason`
    };
    Kind kind = Kind::Failed;
    QUrl page; // as loaded, after redirects
    QString reason;
    QString script;                 // the directory script the page was recognised as
    bool scriptMapping = false;     // the mapping is that script's
    QMap<QString, QString> mapping; // role -> input name, the submission form's roles only
    QString searchField;            // the search form's input
    QUrl searchLink;                // where the search form sends (GET forms only)
    bool password = false;          // the submission form asks for a password
    bool reciprocal = false;        // the submission form demands a reciprocal link
    QString language;
    QString title;
};

class SubmissionPageJudge : public QObject
{
    Q_OBJECT
public:
    using Done = std::function<void(const PageVerdict &)>;

    // `browsers`: pages loading at once; `loadTimeoutMs`: the longest wait for one page.
    SubmissionPageJudge(int browsers, int loadTimeoutMs, QObject *parent = nullptr);
    ~SubmissionPageJudge() override;

    // Queues the page; `done` runs once with its verdict, unless cancel() comes first.
    void judge(const QUrl &page, Done done);
    // Drops queued and loading pages; no `done` runs for them.
    void cancel();

    // Reads the page a browser shows now. Throws QuorvaneError when the page's scripts fail.
    static PageVerdict read(TWebbrowser *browser);

    // Pages judged and the time from the start of their load to their verdict.
    int judgedCount() const { return m_judged; }
    qint64 judgingMs() const { return m_judgingMs; }

    // The lowest smart-filling score taken as a mapping.
    static constexpr double highConfidence = 0.75;

private:
    struct Job
    {
        quint64 id = 0;
        QUrl page;
        Done done;
        QElapsedTimer clock;
    };
    struct Slot
    {
        QPointer<TWebbrowser> browser;
        QTimer *timer = nullptr;
        quint64 job = 0; // the job it loads, 0 when free
        bool loaded = false;
        bool lastLoadOk = false;
    };

    void startWaiting();
    void loaded(int slot, quint64 job, bool ok);
    void timedOut(int slot, quint64 job);
    void readReady();
    void finish(int slot, const PageVerdict &verdict);
    TWebbrowser *browserOf(int slot);
    void retire(Slot &slot); // its browser goes, later; the slot gets a new one when next used

    int m_loadTimeoutMs;
    std::vector<Slot> m_slots;
    std::vector<Job> m_jobs; // running, by slot
    std::deque<Job> m_waiting;
    std::vector<QPointer<TWebbrowser>> m_retired;
    std::deque<int> m_ready; // slots whose page loaded and waits to be read
    bool m_reading = false;
    quint64 m_nextId = 1;
    int m_judged = 0;
    qint64 m_judgingMs = 0;
};
