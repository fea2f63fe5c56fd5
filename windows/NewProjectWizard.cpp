#include "NewProjectWizard.h"

#include "DialogButtons.h"
#include "InfoText.h"
#include "PlainTextFile.h"
#include "ProgramState.h"
#include "ProjectOpening.h"
#include "QuorvaneError.h"
#include "StandardErrorBox.h"
#include "TWebbrowser.h"
#include "TextLines.h"
#include "TextRules.h"
#include "ValueEditing.h"
#include "WindowMessages.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString urlInfo = QStringLiteral(
    "Enter URL(s) including the starting \"http://\". If you want to add different (alternate) "
    "versions -- click \"+\"; To delete variant, click \"-\". For quick preview -- select "
    "desired variant and click \"Check URL\".");
const QString namesInfo = QStringLiteral(
    "Enter Name(s) and email address(es)-- (will be used to fill respective \"Name\" and "
    "\"email\" fields during the submission process. Please, enter secondary, "
    "\"spam-friendly\" email addresses only.");
const QString titleInfo = QStringLiteral(
    "Enter TITLE here. Please, note that if you add multiple versions for site title, it will "
    "be harder to find your site in the search results of some directories. However, many SEO "
    "specialists offer to use different titles and descriptions for different directories.");
const QString descriptionInfo = QStringLiteral(
    "Enter DESCRIPTION(S) below. The max.size is 1024 characters, but most of the directories "
    "will not accept such description. Try to fit between 100-200 characters. (There is "
    "\"long description\" field available on the next page. ");
const QString longInfo = QStringLiteral(
    "LONG DESCRIPTION: This will be used where long description is required. The long "
    "description should be at least 200 characters long. The max.length for the field is 2048, "
    "but no site will accept such a long description. Something between 300-5000 characters "
    "should be acceptable");
const QString keywordsInfo = QStringLiteral(
    "Keywords: some directories require such list of keywords. Usually you don't need to enter "
    "variants here. The keywords must be comma-separated.");
const QString metaInfo = QStringLiteral("META - Keywords / META - Description: you may fill the "
                                        "meta-tag keywords/description here. (Optional)");
const QString nameInfo = QStringLiteral(
    "Project Name: short name of the project for internal use. Please, use only letters and "
    "numbers here (the project name will be used as folder name for the project data files)");

constexpr int lastPage = 3;

ProjectValuePages::Look wizardLook()
{
    ProjectValuePages::Look look;
    look.name = QStringLiteral("Name");
    look.email = QStringLiteral("Email");
    look.title = QStringLiteral("Title");
    look.description = QStringLiteral("Description");
    look.longDesc = QStringLiteral("Long description");
    look.keywords = QStringLiteral("Keywords");
    look.namesNote = {namesInfo, 2};
    look.titlesNote = {titleInfo, 2};
    look.descriptionsNote = {descriptionInfo, 2};
    look.longDescNote = {longInfo, 2};
    look.keywordsNote = {keywordsInfo, 2};
    look.metaNote = {metaInfo, 1};
    return look; // the URL list, untitled, goes on the wizard's first page
}

} // namespace

TnewProject::TnewProject(ProgramState &state, TfieldEditor *fieldEditor, QWidget *parent)
    : QDialog(parent), m_state(state), m_values(m_data, wizardLook(), fieldEditor, this)
{
    setWindowTitle(QStringLiteral("New Project..."));
    setModal(true);
    resize(760, 600);
    PageControl = new QTabWidget(this);
    PageControl->addTab(buildUrlPage(), QStringLiteral("1) URL"));
    PageControl->addTab(m_values.buildValuesPage(),
                        QStringLiteral("2) Name, Email, Title && Description"));
    PageControl->addTab(m_values.buildLongValuesPage(),
                        QStringLiteral("3) Long description, Keywords"));
    memoKW = m_values.memoKW;
    MemoDESC = m_values.MemoDESC;
    PageControl->addTab(buildNamePage(), QStringLiteral("4) Project Name "));

    using DialogButtons::Side;
    QWidget *buttons = DialogButtons::make(
        this, {{btnCancel, QStringLiteral("Cancel"), QDialogButtonBox::RejectRole, Side::Left},
               {btnPrev, QStringLiteral("Prev"), QDialogButtonBox::ActionRole},
               {btnNext, QStringLiteral("Next"), QDialogButtonBox::ActionRole}});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl, 1);
    layout->addWidget(buttons);

    connect(btnPrev, &QPushButton::clicked, this, guarded([this] { btnPrevClick(); }));
    connect(btnNext, &QPushButton::clicked, this, guarded([this] { btnNextClick(); }));
    connect(PageControl, &QTabWidget::currentChanged, this,
            guarded([this] { PageControlChange(); }));
}

QWidget *TnewProject::buildUrlPage()
{
    auto *page = new QWidget;
    TableBox &urlBox = m_values.buildUrlBox(page);
    btnCheckURL = urlBox.addButton(QStringLiteral("Check URL"),
                                   QStringLiteral("Populate all fields from site"));
    auto *previewGroup = new QGroupBox(QStringLiteral(" Preview: "), page);
    Preview = new TWebbrowser(previewGroup);
    (new QVBoxLayout(previewGroup))->addWidget(Preview);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(makeInfoText(urlInfo, page));
    layout->addWidget(urlBox.group);
    layout->addWidget(previewGroup, 2);
    connect(btnCheckURL, &QPushButton::clicked, this, guarded([this] { btnCheckURLClick(); }));
    return page;
}

QWidget *TnewProject::buildNamePage()
{
    auto *page = new QWidget;
    Edit1 = new QLineEdit(page);
    lblFolder = new QLabel(page);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(makeInfoText(nameInfo, page, 2));
    layout->addWidget(new QLabel(QStringLiteral(" Project Name:"), page));
    layout->addWidget(Edit1);
    layout->addWidget(lblFolder);
    layout->addStretch();
    connect(Edit1, &QLineEdit::textChanged, this, guarded([this] { Edit1Change(); }));
    return page;
}

int TnewProject::showModalWizard()
{
    return exec(); // showing resets the wizard
}

void TnewProject::showEvent(QShowEvent *event)
{
    // A window restored from the task bar is shown again by the system: that must not wipe
    // what the user typed so far.
    if (!event->spontaneous())
        resetForShowing();
    QDialog::showEvent(event);
}

// Every showing starts a fresh project: one URL row "http://", empty lists, texts and name.
void TnewProject::resetForShowing()
{
    ProjectStore::resetForNewProject(m_data);
    memoKW->clear();
    MemoDESC->clear();
    Edit1->clear();
    PageControl->setCurrentIndex(0);
    PageControlChange();
}

void TnewProject::PageControlChange()
{
    btnNext->setText(PageControl->currentIndex() == lastPage ? QStringLiteral("Finish")
                                                             : QStringLiteral("Next"));
}

void TnewProject::btnNextClick()
{
    const int page = PageControl->currentIndex();
    if (page < lastPage)
        PageControl->setCurrentIndex(page + 1);
    else
        SaveNewProject();
}

void TnewProject::btnPrevClick()
{
    const int page = PageControl->currentIndex();
    if (page > 0)
        PageControl->setCurrentIndex(page - 1);
}

void TnewProject::btnCheckURLClick()
{
    Preview->Navigate(ValueEditing::currentValue(cdsURL));
}

void TnewProject::Edit1Change()
{
    const QString name = Edit1->text();
    const QString &projects = m_state.projectsFolder();
    lblFolder->setText(TextRules::isBlank(name) ? QString()
                                                : QStringLiteral("Project Folder: ") + projects +
                                                      QLatin1Char('/') + name);
}

void TnewProject::refuse(const QString &message)
{
    showPlainMessage(this, message);
    PageControl->setCurrentIndex(lastPage);
    Edit1->setFocus();
}

void TnewProject::SaveNewProject()
{
    const QString name = Edit1->text();
    const QString &projects = m_state.projectsFolder();
    m_data.memoKW = PlainTextFile::withCrLfBreaks(memoKW->toPlainText());
    m_data.MemoDESC = PlainTextFile::withCrLfBreaks(MemoDESC->toPlainText());
    QString folder;
    try {
        folder = ProjectStore::createProject(projects, name, m_data);
    } catch (const InputRefused &refusal) {
        // A name to correct; a file that could not be written goes on to the error box.
        refuse(refusal.message());
        return;
    }
    openProjectAs(m_state, m_openProject, folder, name);
    accept();
}
