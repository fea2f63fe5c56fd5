#include "InternalToolsWindow.h"

#include "DocInfoPages.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

TspecialForm::TspecialForm(QWidget *parent) : QWidget(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("specialForm"));
    setWindowTitle(QStringLiteral("Internal Tools"));
    auto *layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    layout->addWidget(PageControl1);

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
    EventLogHeader = new QLabel(QStringLiteral("Event log"), Extras);
    extrasLayout->addWidget(EventLogHeader);
    lvEventLog = new QListWidget(Extras);
    lvEventLog->setObjectName(QStringLiteral("lvEventLog"));
    extrasLayout->addWidget(lvEventLog);

    Design = new QWidget(PageControl1);
    Design->setObjectName(QStringLiteral("Design"));
    PageControl1->addTab(Design, QStringLiteral("Design"));
    auto *designLayout = new QVBoxLayout(Design);
    OptionsGroup = new QGroupBox(QStringLiteral("Options"), Design);
    auto *optionsLayout = new QVBoxLayout(OptionsGroup);
    chk3DBorderStyle = new QCheckBox(QStringLiteral("no border"), OptionsGroup);
    chk3DBorderStyle->setObjectName(QStringLiteral("chk3DBorderStyle"));
    optionsLayout->addWidget(chk3DBorderStyle);
    chkNoScrollBars = new QCheckBox(QStringLiteral("no scrollbars"), OptionsGroup);
    chkNoScrollBars->setObjectName(QStringLiteral("chkNoScrollBars"));
    optionsLayout->addWidget(chkNoScrollBars);
    designLayout->addWidget(OptionsGroup);
    designLayout->addStretch();

    DocInfo = new DocInfoPages(PageControl1);
    PageControl1->addTab(DocInfo, QStringLiteral("Doc Info"));
    resize(420, 360);
}
