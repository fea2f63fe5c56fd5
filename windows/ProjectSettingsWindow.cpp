#include "ProjectSettingsWindow.h"

#include "DialogButtons.h"
#include "InfoText.h"
#include "PlainTextFile.h"
#include "StandardErrorBox.h"
#include "TextLines.h"
#include "VerificationPage.h"
#include "WindowMessages.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

ProjectValuePages::Look settingsLook()
{
    ProjectValuePages::Look look;
    look.url = QStringLiteral(" URL");
    look.name = QStringLiteral(" Name");
    look.email = QStringLiteral("Emails");
    look.title = QStringLiteral(" Title");
    look.description = QStringLiteral(" Description");
    look.longDesc = QStringLiteral(" Long Desc");
    look.keywords = QStringLiteral("Keywords");
    look.namesNote = {QStringLiteral("Main Project Settings"), 1};
    look.longDescNote = {QStringLiteral("Additional Fields"), 1};
    look.urlInNamesRow = true;
    look.importButtons = true;
    return look;
}

} // namespace

TProject::TProject(ProgramState &state, TfieldEditor *fieldEditor, QWidget *parent)
    : QDialog(parent), m_state(state), m_values(state.project(), settingsLook(), fieldEditor, this),
      m_chooseFile([](QWidget *p) { return TextLines::askOpenFile(p); })
{
    setModal(true);
    resize(760, 600);
    PageControl = new QTabWidget(this);
    PageControl->addTab(buildMainFieldsPage(), QStringLiteral("1) Main Fields"));
    PageControl->addTab(buildAdditionalFieldsPage(), QStringLiteral("2) Additional Fields"));
    PageControl->addTab(buildProgressPage(), QStringLiteral("3) Current Progress"));

    Memo4 = new QPlainTextEdit(this);
    Memo4->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo4->hide();

    QWidget *buttons = DialogButtons::make(
        this, {{btnOK, QStringLiteral("OK"), QDialogButtonBox::ActionRole},
               {btnCancel, QStringLiteral("Cancel"), QDialogButtonBox::RejectRole}});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl, 1);
    layout->addWidget(buttons);

    connect(btnOK, &QPushButton::clicked, this, guarded([this] { btnNextClick(); }));
    // However the project was opened, the text boxes show its meta texts.
    connect(&m_state, &ProgramState::projectOpened, this, guarded([this] { memosFromData(); }));
}

QWidget *TProject::buildMainFieldsPage()
{
    QWidget *page = m_values.buildValuesPage();
    connect(m_values.btnTitleImport, &QPushButton::clicked, this,
            guarded([this] { askAndImport([this](const QString &p) { importTitles(p); }); }));
    connect(m_values.btnDescImport, &QPushButton::clicked, this,
            guarded([this] { askAndImport([this](const QString &p) { importDescriptions(p); }); }));
    return page;
}

QWidget *TProject::buildAdditionalFieldsPage()
{
    QWidget *page = m_values.buildLongValuesPage();
    memoKW = m_values.memoKW;
    MemoDESC = m_values.MemoDESC;
    // The boxes are the project's meta texts: the main window reads them from the tables at
    // any time, so every edit reaches them at once (also when the window is cancelled).
    connect(memoKW, &QPlainTextEdit::textChanged, this, guarded([this] { memosToData(); }));
    connect(MemoDESC, &QPlainTextEdit::textChanged, this, guarded([this] { memosToData(); }));
    return page;
}

QWidget *TProject::buildProgressPage()
{
    auto *page = new QWidget;
    const TableBoxOptions results{DBNavigator::Moves, true, true, {}, true};
    ProgressPages = new QTabWidget(page);

    auto *submittedPage = new QWidget;
    submittedBox =
        makeTableBox(QStringLiteral(" Submitted"), &cdsSubmittted, submittedPage, results);
    btnSubmittedImport =
        submittedBox.addButton(QStringLiteral("Import TXT File"), QStringLiteral("Import URLs"));
    btnSubmittedDelete =
        submittedBox.addButton(QStringLiteral("Delete"), QStringLiteral("Delete selected"));
    (new QVBoxLayout(submittedPage))->addWidget(submittedBox.group);

    auto *listedPage = new QWidget;
    listedBox = makeTableBox(QStringLiteral(" Listed "), &cdsListed, listedPage, results);
    btnListedDelete =
        listedBox.addButton(QStringLiteral("Delete"), QStringLiteral("Delete selected"));
    btnListedImport =
        listedBox.addButton(QStringLiteral("Import TXT File"), QStringLiteral("Import URLs"));
    (new QVBoxLayout(listedPage))->addWidget(listedBox.group);

    auto *errorsPage = new QWidget;
    errorsBox = makeTableBox(QStringLiteral(" Failed"), &cdsErrors, errorsPage, results);
    btnErrorsDelete =
        errorsBox.addButton(QStringLiteral("Delete"), QStringLiteral("Delete selected"));
    (new QVBoxLayout(errorsPage))->addWidget(errorsBox.group);

    ProgressPages->addTab(submittedPage, QStringLiteral("a) Submitted"));
    ProgressPages->addTab(listedPage, QStringLiteral("b) Listed"));
    ProgressPages->addTab(errorsPage, QStringLiteral("c) Bad URLs"));
    verificationPage = new VerificationPage(m_state);
    ProgressPages->addTab(verificationPage, QStringLiteral("d) Verification"));
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(makeInfoText(QStringLiteral("Current progress reports..."), page, 1));
    layout->addWidget(ProgressPages, 1);

    connect(btnSubmittedImport, &QPushButton::clicked, this, guarded([this] {
                askAndImport([this](const QString &p) { importResults(cdsSubmittted, p); });
            }));
    connect(btnListedImport, &QPushButton::clicked, this, guarded([this] {
                askAndImport([this](const QString &p) { importResults(cdsListed, p); });
            }));
    connect(btnSubmittedDelete, &QPushButton::clicked, this,
            guarded([this] { deleteResult(cdsSubmittted); }));
    connect(btnListedDelete, &QPushButton::clicked, this,
            guarded([this] { deleteResult(cdsListed); }));
    connect(btnErrorsDelete, &QPushButton::clicked, this,
            guarded([this] { deleteResult(cdsErrors); }));
    return page;
}

bool TProject::LoadProject(const QString &folder, const QString &name)
{
    if (folder.isEmpty()) {
        showPlainMessage(parentWidget(), ProjectStore::noProjectMessage);
        return false;
    }
    m_state.openProject(folder, name, m_progress);
    return true;
}

bool TProject::showModalSettings()
{
    if (!m_state.hasOpenProject())
        return false;
    exec();
    return true;
}

bool TProject::showModalVerification()
{
    if (!m_state.hasOpenProject())
        return false;
    // Once shown: showing starts over at the first pages.
    QTimer::singleShot(0, verificationPage, guarded([this] {
                           PageControl->setCurrentWidget(ProgressPages->parentWidget());
                           ProgressPages->setCurrentWidget(verificationPage);
                           verificationPage->startVerification();
                       }));
    exec();
    return true;
}

void TProject::btnNextClick()
{
    memosToData();
    ProjectStore::saveProject(m_state.projectFolder(), m_state.project(), m_progress);
    accept();
}

void TProject::showEvent(QShowEvent *event)
{
    // Only a showing asked for by the program starts over; a restore by the system does not.
    if (!event->spontaneous()) {
        setWindowTitle(QStringLiteral("Project: ") + m_state.projectName());
        PageControl->setCurrentIndex(0);
        ProgressPages->setCurrentIndex(0);
    }
    QDialog::showEvent(event);
}

void TProject::memosFromData()
{
    // Filling one box writes both boxes back to the data: take both texts first.
    const QString keywords = m_state.project().memoKW;
    const QString description = m_state.project().MemoDESC;
    memoKW->setPlainText(keywords);
    MemoDESC->setPlainText(description);
}

void TProject::memosToData()
{
    m_state.project().memoKW = PlainTextFile::withCrLfBreaks(memoKW->toPlainText());
    m_state.project().MemoDESC = PlainTextFile::withCrLfBreaks(MemoDESC->toPlainText());
}

void TProject::askAndImport(const std::function<void(const QString &)> &import)
{
    const QString path = m_chooseFile ? m_chooseFile(this) : QString();
    if (!path.isEmpty())
        import(path);
}

// The file goes through the hidden line buffer; a file that cannot be read changes nothing.
QStringList TProject::loadIntoMemo4(const QString &path)
{
    const QStringList lines = TextLines::readLines(path);
    Memo4->setPlainText(lines.join(QLatin1Char('\n')));
    return lines;
}

// Look-ups use the value as the column stores it, so a line longer than the column matches the
// row an earlier import made from it instead of adding it again.
void TProject::importTitles(const QString &path)
{
    for (const QString &line : loadIntoMemo4(path)) {
        const QString value = TextLines::cutToColumn(cdsTitle, QStringLiteral("title"), line);
        if (!cdsTitle.locate(QStringLiteral("title"), value))
            cdsTitle.insertRecord({value});
    }
}

void TProject::importDescriptions(const QString &path)
{
    const QString column = QStringLiteral("description");
    for (const QString &line : loadIntoMemo4(path)) {
        const QString value = TextLines::cutToColumn(cdsDescription, column, line);
        if (!cdsDescription.locate(column, value))
            cdsDescription.appendRecord({value});
    }
}

void TProject::importResults(RecordTable &results, const QString &path)
{
    const QString column = QStringLiteral("directory_url");
    for (const QString &line : loadIntoMemo4(path)) {
        const QString value = TextLines::cutToColumn(results, column, line);
        if (results.locate(column, value))
            continue; // already recorded: the row stays as it is
        results.insert();
        results.fieldByName(column).setValue(value);
        results.post();
    }
}

void TProject::deleteResult(RecordTable &results)
{
    if (confirmDeleteRecord(this))
        results.remove();
}
