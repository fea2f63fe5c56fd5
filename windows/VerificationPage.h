#pragma once
// The project window's "Verification" page: the project's listing checks (verification.xml),
// "Verify Listings" to check again, and the move of the Live ones to "Listed".
#include "CheckOptions.h"
#include "NameResolver.h"
#include "RecordTable.h"
#include "TableBox.h"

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
    // when asked) without blocking. Each result is kept as it comes; when the run ends or is
    // cancelled the results are saved and the Live ones offered for "Listed".
    void startVerification();
    // Asks once to move the Live directories that are not listed yet to "Listed"; on Yes records
    // them as the "Listed" button does.
    void offerMoveToListed();

    bool isRunning() const { return m_run != nullptr; }
    TCheckProgress *progressWindow() const { return m_progress; }

    RecordTable results; // verification.xml of the open project
    TableBox resultsBox;
    QCheckBox *chkIncludeListed = nullptr;
    QPushButton *btnVerify = nullptr;
    QPushButton *btnMoveToListed = nullptr;

Q_SIGNALS:
    void verificationFinished(bool cancelled);

private:
    void loadResults();
    void runEnded();

    ProgramState &m_state;
    CheckOptions m_options;
    std::shared_ptr<const NameResolver> m_resolver;
    RecordTable m_directories;
    ListingVerifier *m_run = nullptr;
    QString m_runFolder; // the project folder the run was started on
    TCheckProgress *m_progress = nullptr;
};
