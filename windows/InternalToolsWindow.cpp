// The tools window itself, its "Extras" and "Design" pages, and what it does on its own: turning
// to "Design" when shown, and showing the element panel with its check box.
#include "InternalToolsWindow.h"

#include "DocInfoPages.h"
#include "RecordViewDelegate.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QLineEdit *addElementField(QFormLayout *form, QWidget *parent, const QString &label,
                           const QString &objectName)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(objectName);
    field->setReadOnly(true);
    form->addRow(label, field);
    return field;
}

} // namespace

TspecialForm::TspecialForm(QWidget *parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("specialForm"));
    setWindowTitle(initialCaption());
    setFont(QFont(QStringLiteral("Tahoma")));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1);

    createExtrasPage();
    createDesignPage();
    DocInfo = new DocInfoPages(PageControl1);
    PageControl1->addTab(DocInfo, QStringLiteral("Doc Info"));
    createAddonsPage();
    createKnownSitesPage();
    createSavePage();

    resize(398, 544);
    if (QScreen *screen = this->screen())
        move(screen->availableGeometry().topLeft());
}

QString TspecialForm::initialCaption()
{
    return QStringLiteral("Special Form -- INTERNAL VELKOR VERSION ONLY");
}

void TspecialForm::createExtrasPage()
{
    Extras = new QWidget(PageControl1);
    Extras->setObjectName(QStringLiteral("Extras"));
    PageControl1->addTab(Extras, QStringLiteral("Extras"));
    auto *extrasLayout = new QVBoxLayout(Extras);
    SearchAndHighlightGroup = new QGroupBox(QStringLiteral("Search && Highlight"), Extras);
    auto *searchRow = new QHBoxLayout(SearchAndHighlightGroup);
    edSearchAndHighlight = new QLineEdit(SearchAndHighlightGroup);
    edSearchAndHighlight->setObjectName(QStringLiteral("edSearchAndHighlight"));
    edSearchAndHighlight->setToolTip(QStringLiteral("Search && Highlight Text in Webbrowser"));
    searchRow->addWidget(edSearchAndHighlight);
    btnSearchAndHighlight = new QToolButton(SearchAndHighlightGroup);
    btnSearchAndHighlight->setObjectName(QStringLiteral("btnSearchAndHighlight"));
    btnSearchAndHighlight->setText(QStringLiteral("Go"));
    btnSearchAndHighlight->setToolTip(QStringLiteral("Perform Search & Highlight"));
    searchRow->addWidget(btnSearchAndHighlight);
    extrasLayout->addWidget(SearchAndHighlightGroup);

    chkShowElementInfo = new QCheckBox(QStringLiteral("Show Element under Mouse Cursor:"), Extras);
    chkShowElementInfo->setObjectName(QStringLiteral("chkShowElementInfo"));
    extrasLayout->addWidget(chkShowElementInfo);
    PnlElementInfo1 = new QWidget(Extras);
    PnlElementInfo1->setObjectName(QStringLiteral("PnlElementInfo1"));
    auto *form = new QFormLayout(PnlElementInfo1);
    form->setContentsMargins(0, 0, 0, 0);
    edElementTag = addElementField(form, PnlElementInfo1, QStringLiteral("tagName"),
                                   QStringLiteral("edElementTag"));
    edElementId =
        addElementField(form, PnlElementInfo1, QStringLiteral("id"), QStringLiteral("edElementId"));
    edElementinnerHTML = addElementField(form, PnlElementInfo1, QStringLiteral("innerHTML"),
                                         QStringLiteral("edElementinnerHTML"));
    edElementclassName = addElementField(form, PnlElementInfo1, QStringLiteral("className"),
                                         QStringLiteral("edElementclassName"));
    edElementinnerText = addElementField(form, PnlElementInfo1, QStringLiteral("innerText"),
                                         QStringLiteral("edElementinnerText"));
    edElementhref = addElementField(form, PnlElementInfo1, QStringLiteral("href:"),
                                    QStringLiteral("edElementhref"));
    edElementSrc = addElementField(form, PnlElementInfo1, QStringLiteral("N/A"),
                                   QStringLiteral("edElementSrc"));
    edElementName = addElementField(form, PnlElementInfo1, QStringLiteral("Name"),
                                    QStringLiteral("edElementName"));
    PnlElementInfo1->hide();
    extrasLayout->addWidget(PnlElementInfo1);
    connect(chkShowElementInfo, &QCheckBox::toggled, PnlElementInfo1, &QWidget::setVisible);

    EventLogHeader = new QLabel(QStringLiteral("Event log"), Extras);
    extrasLayout->addWidget(EventLogHeader);
    lvEventLog = new QListWidget(Extras);
    lvEventLog->setObjectName(QStringLiteral("lvEventLog"));
    extrasLayout->addWidget(lvEventLog, 1);
}

void TspecialForm::createDesignPage()
{
    Design = new QWidget(PageControl1);
    Design->setObjectName(QStringLiteral("Design"));
    PageControl1->addTab(Design, QStringLiteral("Design"));
    auto *designLayout = new QVBoxLayout(Design);

    DesignOptionsGroup = new QGroupBox(QStringLiteral("Design Options"), Design);
    auto *designOptions = new QVBoxLayout(DesignOptionsGroup);
    chkLiveResize = new QCheckBox(QStringLiteral("Live Resize"), DesignOptionsGroup);
    chkLiveResize->setObjectName(QStringLiteral("chkLiveResize"));
    chkLiveResize->setToolTip(QStringLiteral("Resize elements live while designing"));
    designOptions->addWidget(chkLiveResize);
    chkMultipleSelection = new QCheckBox(QStringLiteral("Multiple Selection"), DesignOptionsGroup);
    chkMultipleSelection->setObjectName(QStringLiteral("chkMultipleSelection"));
    chkMultipleSelection->setToolTip(QStringLiteral("Select several elements while designing"));
    designOptions->addWidget(chkMultipleSelection);
    designLayout->addWidget(DesignOptionsGroup);

    OptionsGroup = new QGroupBox(QStringLiteral("Options"), Design);
    auto *optionsLayout = new QVBoxLayout(OptionsGroup);
    chk3DBorderStyle = new QCheckBox(QStringLiteral("no border"), OptionsGroup);
    chk3DBorderStyle->setObjectName(QStringLiteral("chk3DBorderStyle"));
    optionsLayout->addWidget(chk3DBorderStyle);
    chkNoScrollBars = new QCheckBox(QStringLiteral("no scrollbars"), OptionsGroup);
    chkNoScrollBars->setObjectName(QStringLiteral("chkNoScrollBars"));
    optionsLayout->addWidget(chkNoScrollBars);
    chkDisablePopupMenu = new QCheckBox(QStringLiteral("SETUP SITES MODE"), OptionsGroup);
    chkDisablePopupMenu->setObjectName(QStringLiteral("chkDisablePopupMenu"));
    optionsLayout->addWidget(chkDisablePopupMenu);
    designLayout->addWidget(OptionsGroup);

    auto *labels = new QHBoxLayout;
    Label1 = new QLabel(QStringLiteral("Search:"), Design);
    Label2 = new QLabel(QStringLiteral("Search:"), Design);
    labels->addWidget(Label1);
    labels->addWidget(Label2);
    labels->addStretch();
    designLayout->addLayout(labels);

    ListBox1 = new QListWidget(Design);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setItemDelegate(new RecordViewDelegate(ListBox1));
    ListBox1->setUniformItemSizes(true);
    designLayout->addWidget(ListBox1, 1);
    Button1 = new QPushButton(QStringLiteral("get curr record"), Design);
    Button1->setObjectName(QStringLiteral("Button1"));
    designLayout->addWidget(Button1);
}

void TspecialForm::showRecordLines(const QStringList &lines)
{
    ListBox1->clear();
    ListBox1->addItems(lines);
}

void TspecialForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous()) // shown by the program, not restored by the window system
        PageControl1->setCurrentWidget(Design);
}
