#pragma once
// The project window's "Verification" page: the project's listing checks (verification.xml),
// "Verify Listings" to check again, and the move of the Live ones to "Listed".
#include "CheckOptions.h"
#include "NameResolver.h"
#include "RecordTable.h"
#include "TableBox.h"

#include "VerificationResults.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class ListingVerifier;
class ProgramState;
class QCheckBox;
class QPushButton;
class TCheckProgress;

class VerificationPage : public QWidget
{
    Q_OBJECT
public:
    explicit VerificationPage(ProgramState &state, QWidget *parent = nullptr);
    ~VerificationPage() override;

    // Limits and name resolution of the next runs (tests point names at a loopback server).
    void setCheckSetup(const CheckOptions &options, std::shared_ptr<const NameResolver> resolver);

    // "Verify Listings": checks every directory the project was submitted to (and listed in,
    // when asked) without blocking. The run belongs to the project it was started on: each
    // result is kept as it comes, and when the run ends or is cancelled its results go into
    // that project's verification.xml (merged with what the file holds then) and the Live ones
    // are offered for "Listed". Closing that project, opening another one or closing the
    // project window cancels the run.
    void startVerification();
    // Asks once to move the Live directories that are not listed yet to "Listed"; on Yes records
    // them as the "Listed" button does.
    void offerMoveToListed();

    bool isRunning() const { return m_run != nullptr; }
    // Cancels the run, if any; what it found so far is kept in its own project.
    void stopVerification();
    TCheckProgress *progressWindow() const { return m_progress; }

    RecordTable results; // verification.xml of the open project
    TableBox resultsBox;
    QCheckBox *chkIncludeListed = nullptr;
    QPushButton *btnVerify = nullptr;
    QPushButton *btnMoveToListed = nullptr;

Q_SIGNALS:
    void verificationFinished(bool cancelled);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadResults();
    void runEnded();
    bool showsRunProject() const;

    ProgramState &m_state;
    CheckOptions m_options;
    std::shared_ptr<const NameResolver> m_resolver;
    RecordTable m_directories;
    ListingVerifier *m_run = nullptr;
    QString m_runFolder;                     // the project folder the run was started on
    QList<VerificationResults::Row> m_found; // what the run found, for its own project
    QPointer<QWidget> m_runWindow;           // the window the run was started from
    TCheckProgress *m_progress = nullptr;
};
